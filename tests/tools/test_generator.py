# SPDX-License-Identifier: Apache-2.0
"""Rules of the asset generator: note text, crossword data, picture-list order, repeatable output."""
import json
import tempfile
import unittest
from pathlib import Path
from unittest import mock

from assetgen import common, crossword, emoji, pictures, songs, speech
from assetgen.common import GenerationError, Manifest

SONG = """title: Test
tempo: 60
melody:
C4 10  R 10  F#4 5  Bb3 5   # a comment after the notes
bass:
C3 30
"""


class SongTextTests(unittest.TestCase):
    def test_a_song_parses_with_sharps_flats_rests_and_comments(self):
        song = songs.parse(SONG)
        self.assertEqual(song["melody"], [("C4", 10), ("R", 10), ("F#4", 5), ("Bb3", 5)])
        self.assertEqual(song["bass"], [("C3", 30)])
        self.assertAlmostEqual(songs.duration(song), 30)

    def test_note_frequencies(self):
        for name, hz in (("A4", 440.0), ("C4", 261.626), ("F#4", 369.994), ("Bb3", 233.082), ("R", 0)):
            with self.subTest(note=name):
                self.assertAlmostEqual(songs.frequency(name), hz, places=2)

    def test_bad_song_text_is_refused_with_its_reason(self):
        cases = {
            "note": (SONG.replace("F#4 5", "H4 5"), "bad note"),
            "odd tokens": (SONG.replace("Bb3 5", "Bb3"), "pairs"),
            "beats": (SONG.replace("C4 10", "C4 x"), "bad beat"),
            "zero beats": (SONG.replace("C4 10", "C4 0"), "positive"),
            "too short": (SONG.replace("tempo: 60", "tempo: 120"), "lasts"),
            "too long": (SONG.replace("tempo: 60", "tempo: 20"), "lasts"),
            "bass length": (SONG.replace("C3 30", "C3 20"), "differ"),
            "header": (SONG.replace("tempo:", "speed:"), "unknown header"),
            "no tempo": (SONG.replace("tempo: 60\n", ""), "tempo"),
        }
        for name, (text, reason) in cases.items():
            with self.subTest(case=name):
                with self.assertRaisesRegex(GenerationError, reason):
                    songs.parse(text, "test.txt")

    def test_every_shipped_melody_lasts_30_to_60_seconds(self):
        listed = songs.load_all(common.load_data("songs.json")["songs"])
        self.assertGreaterEqual(len(listed), 5)
        for _, stem, song, _ in listed:
            self.assertTrue(30 <= songs.duration(song) <= 60, stem)


class CrosswordTests(unittest.TestCase):
    def data(self):
        return common.load_data("crossword.json")

    def test_shipped_board_is_one_connected_piece_with_enough_cells(self):
        data = self.data()
        cells = crossword.layout(data)
        self.assertGreaterEqual(len(cells), 25)
        self.assertEqual(sorted(w["number"] for w in data["words"]), list(range(1, 10)))
        seen, todo = set(), [next(iter(cells))]
        while todo:
            r, c = todo.pop()
            if (r, c) in seen or (r, c) not in cells:
                continue
            seen.add((r, c))
            todo += [(r + 1, c), (r - 1, c), (r, c + 1), (r, c - 1)]
        self.assertEqual(seen, set(cells), "every word is reachable from every other")

    def test_a_frame_cut_drawn_in_nine_parts_gives_back_the_whole_drawing(self):
        from PIL import Image, ImageChops
        for whole, (w, h) in ((crossword.board(self.data(), crossword.layout(self.data()), with_cells=False), (120, 100)),
                              (crossword.panel(), (120, 160))):
            cut = crossword.frame_cut(whole, w, h)
            self.assertEqual(cut.size, (w, h))
            b = min(w, h) // 2 - 2
            xs = [(0, b, 0, b), (b, w - b, b, whole.width - b), (w - b, w, whole.width - b, whole.width)]
            ys = [(0, b, 0, b), (b, h - b, b, whole.height - b), (h - b, h, whole.height - b, whole.height)]
            redrawn = Image.new("RGBA", whole.size)
            for sx0, sx1, dx0, dx1 in xs:
                for sy0, sy1, dy0, dy1 in ys:
                    part = cut.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.NEAREST)
                    redrawn.paste(part, (dx0, dy0))
            # The blurred shadow varies by a level or two along an edge; a misplaced part by far more.
            worst = max(hi for _, hi in ImageChops.difference(redrawn, whole.convert("RGBA")).getextrema())
            self.assertLessEqual(worst, 2, f"{whole.size}")

    def test_layout_faults_are_refused(self):
        def broken(change):
            data = self.data()
            change(data["words"])
            return data
        cases = {
            "clash": (lambda ws: ws[1].update(column=ws[0]["column"]), "clashes"),
            "off the board": (lambda ws: ws[0].update(row=99), "leaves the board"),
            "number twice": (lambda ws: ws[1].update(number=ws[0]["number"]), "used twice"),
            "direction": (lambda ws: ws[0].update(direction="up"), "direction"),
        }
        for name, (change, reason) in cases.items():
            with self.subTest(case=name):
                with self.assertRaisesRegex(GenerationError, reason):
                    crossword.layout(broken(change))


class PictureListTests(unittest.TestCase):
    def test_a_list_out_of_letter_order_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            data = {"path": "Images/Test", "pictures": [{"word": "apple", "emoji": "1F34E"},
                                                        {"word": "cat", "emoji": "1F431"}]}
            Path(tmp, "bad.json").write_text(json.dumps(data))
            with mock.patch.object(common, "DATA_DIR", Path(tmp)):
                with self.assertRaisesRegex(GenerationError, "must begin with B"):
                    pictures.letter_list(Manifest(tmp), "bad.json")

    def test_an_emoji_the_font_lacks_is_refused(self):
        with self.assertRaisesRegex(GenerationError, "no picture"):
            emoji.render("E000")

    def test_words_that_cannot_name_a_file_are_refused(self):
        for word in ("../up", "a/b", "", ".hidden"):
            with self.subTest(word=word):
                with self.assertRaises(GenerationError):
                    common.safe_name(word)


class SpeechTests(unittest.TestCase):
    def test_label_texts_are_read_without_changing_their_words(self):
        cases = [("Matching:Click on the capital letter and then\nclick on its small letter.",
                  "Matching. Click on the capital letter and then click on its small letter."),
                 ('"O" or "X":Look closely. Pick "O" if the letters match, otherwise "X"',
                  "O or X. Look closely. Pick O if the letters match, otherwise X."),
                 ("the capital letter.Then key in.(Key in each letter four times)",
                  "the capital letter. Then key in. Key in each letter four times.")]
        for shown, said in cases:
            with self.subTest(shown=shown):
                self.assertEqual(speech.spoken_english(shown), said)
        self.assertEqual(speech.spoken_chinese('是非題：相對應的選"○"，否則選"X"'), "是非題：相對應的選圈，否則選叉")

    def test_letters_are_said_by_their_names(self):
        items = [{"path": f"Sounds/{c}", "text": c, "kind": "letter"} for c in "AaZ"]
        self.assertEqual(self.texts_given_to_the_voice(items), ["ay", "ay", "Z"])

    @staticmethod
    def texts_given_to_the_voice(items):
        """What the speech jobs for `items` hand to the voice, in order."""
        said = []
        cache = mock.Mock()
        cache.clip.side_effect = lambda text, *_: said.append(text)
        with tempfile.TemporaryDirectory() as tmp:
            for _, job in speech.speech_jobs(Manifest(Path(tmp)), cache, items):
                job()
        return said

    # The English letter names in the voice's phones: "ay", "bee", "see", ... "zee".
    LETTER_PHONES = {"A": "ey", "B": "b iy", "C": "s iy", "D": "d iy", "E": "iy", "F": "eh f", "G": "jh iy",
                     "H": "ey ch", "I": "ay", "J": "jh ey", "K": "k ey", "L": "eh l", "M": "eh m", "N": "eh n",
                     "O": "ow", "P": "p iy", "Q": "k y uw", "R": "aa r", "S": "eh s", "T": "t iy", "U": "y uw",
                     "V": "v iy", "W": "d ah b ah l y uw", "X": "eh k s", "Y": "w ay", "Z": "z iy"}

    def test_the_voice_says_every_letter_by_its_name(self):
        items = [{"path": f"Sounds/{c}", "text": c, "kind": "letter"} for c in self.LETTER_PHONES]
        items += [{"path": f"Sounds/Letters/{c.lower()}", "text": c.lower(), "kind": "letter"} for c in self.LETTER_PHONES]
        said = self.texts_given_to_the_voice(items)
        with tempfile.TemporaryDirectory() as tmp:
            # The phones the voice makes of each text, one line each, as its text reader takes them.
            script = Path(tmp) / "phones.scm"
            script.write_text("(voice_cmu_us_slt_arctic_hts)\n" + "".join(
                f'(print (mapcar item.name (utt.relation.items (utt.synth (Utterance Text "{t}")) \'Segment)))\n'
                for t in said))
            out = common.run(["festival", "-b", str(script)]).stdout.decode().splitlines()
        phones = [" ".join(p.strip('"') for p in line.strip("()").split() if p != '"pau"')
                  for line in out if line.startswith("(")]
        expected = list(self.LETTER_PHONES.values()) * 2
        self.assertEqual(len(phones), len(expected), out)
        for letter, got, want in zip(list(self.LETTER_PHONES) * 2, phones, expected):
            with self.subTest(letter=letter):
                self.assertEqual(got, want)

    def test_unknown_language_is_refused(self):
        with self.assertRaisesRegex(GenerationError, "unknown language"):
            speech.speech_jobs(Manifest(Path(".")), None, [{"path": "Sounds/x", "text": "x", "language": "fr"}])

    def test_a_cached_clip_is_reused_and_a_changed_text_is_made_anew(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            cache = speech.SpeechCache(tmp / "cache")
            cache.clip("kite", "en", 0.8, tmp / "a.ogg")
            # A clip left by an older generator under the same name is not what is stored now.
            stale = (tmp / "cache" / cache.key("kite", "en", 0.8)).with_suffix(".wav")
            stale.write_bytes(b"RIFF")
            again = speech.SpeechCache(tmp / "cache")
            again.clip("kite", "en", 0.8, tmp / "b.ogg")
            self.assertEqual(again.made, 0)
            self.assertEqual((tmp / "a.ogg").read_bytes(), (tmp / "b.ogg").read_bytes())
            again.clip("kites", "en", 0.8, tmp / "c.ogg")
            self.assertEqual(again.made, 1)
            again.prune()  # keeps what this run used, in the format stored now
            self.assertEqual(sorted(p.suffix for p in (tmp / "cache").iterdir()), [".ogg", ".ogg"])

    def test_trim_keeps_a_quiet_hiss_before_the_vowel_and_a_lead_before_it(self):
        # 0.3 s of the voice's floor (-65 dB under the peak), 0.1 s of hiss rising from just under
        # the threshold (-53 dB) to -45 dB, 0.3 s of vowel at the peak, then floor again: the
        # hiss is the word's first sound, all of it.
        import random
        import wave
        from array import array
        rate, peak = 24000, 20000
        rnd = random.Random(3)
        def noise(seconds, level_db):
            amp = peak * 10 ** (level_db / 20) * 1.7  # uniform noise: RMS is 0.58 of its amplitude
            return [int(rnd.uniform(-amp, amp)) for _ in range(int(rate * seconds))]
        vowel = [int(peak * (1 if (i // 40) % 2 else -1)) for i in range(int(rate * 0.3))]
        samples = array("h", noise(0.3, -65) + noise(0.05, -53) + noise(0.05, -45) + vowel + noise(0.3, -65))
        with tempfile.TemporaryDirectory() as tmp:
            src, out = Path(tmp) / "in.wav", Path(tmp) / "out.wav"
            with wave.open(str(src), "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(rate)
                w.writeframes(samples.tobytes())
            self.assertTrue(speech._trim(src, out))
            _, kept = speech.read_wav(out)
        hiss_at = int(rate * 0.3) - int(rate * speech.LEAD)
        self.assertEqual(list(kept[:100]), list(samples[hiss_at:hiss_at + 100]))
        self.assertAlmostEqual(len(kept) / rate, speech.LEAD + 0.4 + speech.TAIL, delta=0.01)

    def test_a_long_instruction_is_said_faster_to_fit(self):
        text = speech.spoken_english("Fill in the blanks:Key in the small letter for the capital letter.Then key "
                                     "in the capital letter for the small letter.(Key in each letter four times)")
        with tempfile.TemporaryDirectory() as tmp:
            out = Path(tmp) / "long.ogg"
            speech.SpeechCache(Path(tmp) / "cache").clip(text, "en", speech.PACE["sentence"], out)
            self.assertLessEqual(speech._seconds(out), speech.LONGEST + 0.2)
            lufs, peak = speech.loudness(out)  # of the clip as stored, after lossy coding
            self.assertAlmostEqual(lufs, speech.TARGET_LUFS, delta=0.5)
            self.assertLessEqual(peak, speech.PEAK_DBFS)


class RepeatableOutputTests(unittest.TestCase):
    def test_voice_synth_and_pictures_are_byte_identical_on_a_second_run(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = Path(tmp)
            runs = []
            for i in range(2):
                # A fresh cache each time: the clip is made twice.
                speech.SpeechCache(tmp / f"cache{i}").clip("kite", "en", speech.PACE["word"], tmp / f"kite{i}.ogg")
                songs.encode_ogg(songs.render(songs.parse(SONG), tmp, f"song{i}"), tmp / f"song{i}.ogg")
                kite = pictures.card({"word": "kite", "emoji": "1FA81"}, 3, highlight=True)
                kite.save(tmp / f"kite{i}.png")
                runs.append([(tmp / f"{name}{i}.{ext}").read_bytes()
                             for name, ext in (("kite", "ogg"), ("song", "wav"), ("song", "ogg"), ("kite", "png"))])
            self.assertEqual(runs[0], runs[1])


if __name__ == "__main__":
    unittest.main()
