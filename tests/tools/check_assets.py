# SPDX-License-Identifier: Apache-2.0
"""The generated asset tree holds every resource the app loads, in the shapes it expects."""
import functools
import json
import os
import re
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor
from array import array
from pathlib import Path

from PIL import Image, ImageFont, ImageStat

ROOT = Path(os.environ.get("QUORIN_ASSETS", ""))
# The texts the app says beside letters and words (the exercises' instructions), listed by the build.
SPEECH_TEXTS = os.environ.get("QUORIN_SPEECH_TEXTS")
LETTERS = [chr(c) for c in range(65, 91)]

# Crossword sprite positions: word -> (normal, hover).
CROSSWORD = {"monkey": (1, 2), "rabbit": (3, 8), "girl": (4, 9), "dog": (5, 6), "tiger": (7, 12),
             "snake": (10, 11), "flower": (13, 18), "elephant": (14, 19), "lion": (17, 30)}
WORD_HUNT = ["elephant", "Indian", "ox", "nose", "house", "jet", "girl", "snake"]
SINGLE = {"Images/Win": None, "Images/Button": None, "Images/ButtonPressed": None,
          "Images/ButtonDisabled": None, "Images/Menu": None, "Images/Speaker": None, "Images/O": None,
          "Images/X": None, "Images/Mark": None, "Images/CameraOff": None, "Images/RecordLight": None,
          "Images/Background": (1920, 1080), "Images/Panel": None, "Images/Blank": None,
          **{f"Images/Match{c}": (256, 256) for c in "ABCD"},
          **{f"Images/Image{c}": (256, 256) for c in "IJKL"},
          **{f"Images/WordHunt/{w}": (256, 256) for w in WORD_HUNT}}


def entries(folder):
    """A picture list: the .png files of the folder in byte order of their names."""
    return sorted((p for p in (ROOT / folder).iterdir() if p.suffix == ".png"), key=lambda p: p.name.encode())


def word_of(path):
    m = re.match(r"^\d+_(.+?)(_hover)?\.png$", path.name)
    return (m.group(1).replace("_", " "), bool(m.group(2))) if m else (None, False)


def probe(path, *entries_):
    cmd = ["ffprobe", "-v", "error", "-show_entries", ":".join(entries_), "-of", "json", str(path)]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    return json.loads(out)


@functools.lru_cache(maxsize=None)
def decoded(path):
    """(codec, rate, channels, 16-bit samples) of a stored sound, decoded by ffmpeg."""
    info = probe(path, "stream=codec_name,sample_rate,channels")["streams"][0]
    raw = subprocess.run(["ffmpeg", "-nostdin", "-v", "error", "-i", str(path), "-f", "s16le", "-c:a", "pcm_s16le", "-"],
                         capture_output=True, check=True).stdout
    samples = array("h", raw)
    if sys.byteorder == "big":
        samples.byteswap()
    return info["codec_name"], int(info["sample_rate"]), info["channels"], samples


def sound(name):
    """The stored file of a sound resource, as the manifest names it."""
    entry = resources().get(name)
    if entry is None:
        raise AssertionError(f"no resource {name} in the manifest")
    return ROOT / entry["file"]


def speech_texts():
    if not SPEECH_TEXTS:
        raise unittest.SkipTest("QUORIN_SPEECH_TEXTS is not set")
    with open(SPEECH_TEXTS, encoding="utf-8") as f:
        return json.load(f)


class PictureTests(unittest.TestCase):
    def assert_rgba(self, path, size=None, opaque=False):
        """A picture with an alpha channel that shows something, or an opaque one stored as RGB."""
        with Image.open(path) as img:
            self.assertEqual(img.mode, "RGB" if opaque else "RGBA", path)
            if size:
                self.assertEqual(img.size, size, path)
            if not opaque:
                self.assertGreater(img.getextrema()[3][1], 0, f"{path} is fully transparent")
            return img.size

    def test_a_to_z_list_holds_26_pictures_in_letter_order(self):
        files = entries("Images/A-Z pic")
        self.assertEqual(len(files), 26)
        for letter, path in zip(LETTERS, files):
            word, _ = word_of(path)
            self.assertEqual(word[0].upper(), letter, path.name)
            self.assert_rgba(path, (256, 256))

    def test_book1_list_pictures_letter_of_its_position(self):
        files = entries("Images/S_Book1_元件")
        self.assertGreaterEqual(len(files), 16)
        for letter, path in zip(LETTERS[:16], files):
            self.assertEqual(word_of(path)[0][0].upper(), letter, path.name)
            self.assert_rgba(path, (256, 256))

    def test_crossword_sprites_sit_at_their_positions_and_hover_is_highlighted(self):
        files = entries("Images/S_Book1_Lesson6_ex4元件1")
        self.assertGreaterEqual(len(files), 31)
        for word, (normal, hover) in CROSSWORD.items():
            with self.subTest(word=word):
                self.assertEqual(word_of(files[normal]), (word, False))
                self.assertEqual(word_of(files[hover]), (word, True))
                with Image.open(files[normal]) as a, Image.open(files[hover]) as b:
                    self.assertEqual(a.size, b.size)
                    self.assertNotEqual(a.tobytes(), b.tobytes())
                    light = [sum(ImageStat.Stat(i.convert("RGB"), mask=i.getchannel("A")).mean)
                             for i in (a, b)]
                    self.assertGreater(light[1], light[0], "the hover picture is brighter")
        for path in files:
            self.assert_rgba(path)

    def test_named_pictures_exist_with_their_sizes(self):
        for path, size in SINGLE.items():
            with self.subTest(path=path):
                self.assert_rgba(ROOT / f"{path}.png", size, opaque=path == "Images/Background")
        # The background is stored smaller too, each file at the size its name gives.
        smaller = sorted((ROOT / "Images/Background.sizes").glob("*.png"))
        self.assertGreaterEqual(len(smaller), 1)
        for path in smaller:
            with self.subTest(path=path.name):
                w, h = (int(v) for v in path.stem.split("x"))
                self.assertLess(w, 1920)
                self.assert_rgba(path, (w, h), opaque=True)
        w, h = self.assert_rgba(ROOT / "Images/Win.png")
        self.assertTrue(700 <= w <= 1100 and 200 <= h <= 400, (w, h))

    def test_seventeen_word_pictures_for_the_first_letter_fill(self):
        files = entries("Images/Initialization_4_2")
        self.assertEqual(len(files), 17)
        self.assertEqual(len({p.stem[0] for p in files}), 17, "seventeen different first letters")

    def test_every_song_has_a_cover(self):
        for song in sorted((ROOT / "Songs").glob("*.ogg")):
            n = song.name.split("_", 1)[0]
            self.assert_rgba(ROOT / f"Images/Songs/{n}.png")


class SoundTests(unittest.TestCase):
    def assert_clip(self, path, max_seconds=None):
        codec, rate, channels, samples = decoded(path)
        self.assertEqual((codec, channels), ("vorbis", 1), path)
        self.assertGreaterEqual(rate, 22050, path)
        seconds = len(samples) / rate
        self.assertGreater(seconds, 0.05, path)
        if max_seconds:
            self.assertLess(seconds, max_seconds, path)
        self.assertGreater(max(abs(s) for s in samples), 3000, f"{path} is silent")

    def assert_spoken(self, path):
        """A said letter, word or instruction: 0.2 to 8 s long, a short lead before its first sound
        (never cut at the sound itself) and at most 150 ms after its last (the voice's short
        margin, no pause). Sound is what the generator keeps: within 50 dB of the clip's peak."""
        from assetgen.speech import sound_span
        _, rate, _, samples = decoded(path)
        frames = len(samples)
        seconds = frames / rate
        self.assertTrue(0.2 <= seconds <= 8, f"{path} lasts {seconds:.2f} s")
        span = sound_span(samples, rate)
        self.assertIsNotNone(span, f"{path} is silent")
        lead = span[0] * 1000 / rate
        self.assertGreaterEqual(lead, 10, f"{path} starts {lead:.0f} ms before its first sound")
        self.assertLessEqual(lead, 100, f"{path} starts with {lead:.0f} ms of silence")
        tail = (frames - 1 - span[1]) * 1000 / rate
        self.assertLessEqual(tail, 150, f"{path} ends with {tail:.0f} ms of silence")

    @staticmethod
    def onset_pitch(path):
        """Zero crossings a second, halved (a tone's frequency), over the first 40 ms of sound:
        thousands of hertz for hiss (f, s, sh), a few hundred for a voice."""
        from assetgen.speech import sound_span
        _, rate, _, samples = decoded(path)
        first = sound_span(samples, rate)[0]
        seg = samples[first:first + int(rate * 0.04)]
        crossings = sum(1 for a, b in zip(seg, seg[1:]) if (a < 0) != (b < 0))
        return crossings * rate / len(seg) / 2

    def test_english_words_and_sentences_keep_their_first_hiss(self):
        # Letters are said by their names ("ef", "ess"), which begin with a vowel.
        clips = [r for r in manifest()["resources"] if r["kind"] == "sound" and r.get("language", "en") == "en"
                 and len(r.get("text", "")) > 1 and r["text"].lstrip('"(').lower()[:1] in ("f", "s")]
        self.assertGreaterEqual(len(clips), 5, [r["path"] for r in clips])
        for r in clips:
            with self.subTest(clip=r["path"], text=r["text"]):
                self.assertGreater(self.onset_pitch(ROOT / r["file"]), 2500)

    def spoken_clips(self):
        names = [f"Sounds/{c}" for c in LETTERS] + [f"Sounds/Sound{c}" for c in "ABCD"]
        names += [f"Sounds/Letters/{c.lower()}" for c in LETTERS]
        names += [r["path"] for r in manifest()["resources"] if r["path"].startswith("Sounds/Words/")]
        return names + [t["path"] for t in speech_texts()]

    def test_letters_words_and_instructions_are_said_in_time(self):
        for name in self.spoken_clips():
            with self.subTest(name=name):
                self.assert_clip(sound(name))
                self.assert_spoken(sound(name))

    def test_every_instruction_is_said_in_english_and_chinese(self):
        texts = [t for t in speech_texts() if t["path"].startswith("Sounds/Instructions/")]
        kinds = {t["path"].split("/")[3] for t in texts}
        self.assertTrue(kinds)
        self.assertEqual(len(texts), 2 * len(kinds), "every instruction in two languages")
        by_path = {r["path"]: r for r in manifest()["resources"]}
        for t in texts:
            with self.subTest(path=t["path"]):
                self.assertIn(t["path"], by_path)
                self.assertEqual(by_path[t["path"]]["text"], t["text"])
                self.assertEqual(t["path"].split("/")[2], t["language"])

    def test_all_spoken_clips_are_equally_loud(self):
        from assetgen.speech import loudness  # the meter the generator levels with (ffmpeg's)
        names = self.spoken_clips()
        with ThreadPoolExecutor(max_workers=4) as pool:
            levels = dict(zip(names, pool.map(lambda n: loudness(sound(n)), names)))
        lufs = {n: v[0] for n, v in levels.items()}
        quiet, loud = min(lufs, key=lufs.get), max(lufs, key=lufs.get)
        self.assertLessEqual(lufs[loud] - lufs[quiet], 2.0, f"{quiet}: {lufs[quiet]}, {loud}: {lufs[loud]}")
        self.assertLess(abs(sum(lufs.values()) / len(lufs) + 16), 1.0, "about -16 LUFS")
        # Measured on the stored (encoded) clips; the meter reads to a tenth of a decibel.
        for name, (_, peak) in levels.items():
            self.assertLessEqual(peak, -1.0, f"{name} peaks at {peak} dBFS")

    def test_tap_is_short_and_cheer_ends_before_the_reload(self):
        self.assert_clip(sound("Sounds/click"), max_seconds=0.3)
        # A wrong answer's sound: short, and lower than the tap (its zero crossings come slower).
        self.assert_clip(sound("Sounds/oops"), max_seconds=0.5)
        pitch = {}
        for name in ("Sounds/click", "Sounds/oops"):
            _, rate, _, samples = decoded(sound(name))
            crossings = sum(1 for a, b in zip(samples, samples[1:]) if (a < 0) != (b < 0))
            pitch[name] = crossings * rate / len(samples) / 2
        self.assertLess(pitch["Sounds/oops"], pitch["Sounds/click"] * 0.6, pitch)
        # The cheer starts 0.3 s after the banner; the scene reloads 3 s after it.
        self.assert_clip(sound("Sounds/very good"), max_seconds=2.7)

    def test_shutter_is_short_and_screen_hints_are_spoken(self):
        self.assert_clip(sound("Sounds/shutter"), max_seconds=0.5)
        hints = [r for r in manifest()["resources"] if r["path"].startswith("Sounds/Hints/")]
        self.assertIn("Sounds/Hints/voice", [r["path"] for r in hints])
        for hint in hints:
            with self.subTest(hint=hint["path"]):
                self.assertTrue(hint["text"])
                self.assert_clip(ROOT / hint["file"], max_seconds=8)

    def test_every_picture_word_is_spoken(self):
        words = set(WORD_HUNT) | set(CROSSWORD)
        for res in manifest()["resources"]:
            words.update(res.get("words", []))
            if res.get("word"):
                words.add(res["word"])
        for word in sorted(words):
            with self.subTest(word=word):
                self.assert_clip(sound(f"Sounds/Words/{word}"), max_seconds=3)

    def test_every_exercise_name_is_spoken(self):
        names = [t for t in speech_texts() if t["path"].startswith("Sounds/Names/")]
        self.assertTrue(names)
        for t in names:
            with self.subTest(path=t["path"]):
                self.assertTrue(t["text"].strip())
                self.assert_clip(sound(t["path"]), max_seconds=8)

    def test_every_sound_is_stored_as_ogg_vorbis_and_none_clips(self):
        # Stored as WAV the sounds alone would outgrow the installed app's size budget.
        sounds = [r for r in manifest()["resources"] if r["kind"] == "sound"]
        self.assertGreaterEqual(len(sounds), 140)
        self.assertEqual([r["file"] for r in sounds if not r["file"].endswith(".ogg")], [])
        self.assertEqual(sorted(p.name for p in (ROOT / "Sounds").rglob("*.wav")), [])
        with ThreadPoolExecutor(max_workers=4) as pool:
            clips = dict(zip((r["path"] for r in sounds), pool.map(lambda r: decoded(ROOT / r["file"]), sounds)))
        for name, (codec, _, channels, samples) in clips.items():
            with self.subTest(name=name):
                self.assertEqual((codec, channels), ("vorbis", 1))
                self.assertLess(max(abs(v) for v in samples), 32767, "decoded samples reach full scale")


class MediaTests(unittest.TestCase):
    def test_songs(self):
        songs = sorted((ROOT / "Songs").glob("*.ogg"), key=lambda p: int(p.name.split("_")[0]))
        self.assertGreaterEqual(len(songs), 5)
        self.assertEqual([int(p.name.split("_")[0]) for p in songs], list(range(len(songs))))
        for song in songs:
            with self.subTest(song=song.name):
                info = probe(song, "stream=codec_name,sample_rate", "format=duration")
                self.assertEqual(info["streams"][0]["codec_name"], "vorbis")
                self.assertTrue(30 <= float(info["format"]["duration"]) <= 61)

    def test_videos(self):
        videos = sorted((ROOT / "Videos").glob("*.mp4"))
        self.assertGreaterEqual(len(videos), 3)
        for video in videos:
            with self.subTest(video=video.name):
                self.assertRegex(video.name, r"^\d+_\w+\.mp4$")
                info = probe(video, "stream=codec_type,codec_name,width,height,avg_frame_rate,nb_frames",
                             "format=duration")
                kinds = {s["codec_type"]: s for s in info["streams"]}
                self.assertEqual(kinds["video"]["codec_name"], "h264")
                self.assertEqual(kinds["audio"]["codec_name"], "aac")
                v = kinds["video"]
                self.assertLessEqual((v["width"], v["height"]), (1280, 720))
                self.assertEqual(v["avg_frame_rate"], "30/1")
                seconds = float(info["format"]["duration"])
                self.assertTrue(5 <= seconds <= 10.1, seconds)
                self.assertEqual(int(v["nb_frames"]), round(seconds * 30))

    def test_every_video_has_a_poster_showing_one_of_its_frames(self):
        videos = sorted((ROOT / "Videos").glob("*.mp4"))
        for video in videos:
            index = video.name.split("_")[0]
            with self.subTest(video=video.name), Image.open(ROOT / f"Images/Videos/{index}.png") as poster:
                self.assertEqual(poster.size[0] * 9, poster.size[1] * 16)
                spread = ImageStat.Stat(poster.convert("L")).stddev[0]
                self.assertGreater(spread, 10, "the poster shows a picture, not a flat colour")


class FontTests(unittest.TestCase):
    def test_fonts_json_names_loadable_faces(self):
        with open(ROOT / "Fonts/fonts.json", encoding="utf-8") as f:
            faces = json.load(f)
        expected = {"Andika": ("Andika", "Regular"), "Andika Bold": ("Andika", "Bold"),
                    "Noto Sans CJK TC": ("Noto Sans CJK TC", "Regular")}
        for name, (family, style) in expected.items():
            with self.subTest(face=name):
                face = faces[name]
                font = ImageFont.truetype(str(ROOT / "Fonts" / face["file"]), 24, index=face["index"])
                self.assertEqual(font.getname(), (family, style))
        self.assertTrue((ROOT / "Fonts/Andika.ttf").is_file())
        # One Chinese font file only: no second copy of the face beside the collection.
        self.assertEqual(sorted(p.name for p in (ROOT / "Fonts").glob("NotoSansCJK*")), [faces["Noto Sans CJK TC"]["file"]])

    def test_chinese_face_draws_chinese(self):
        with open(ROOT / "Fonts/fonts.json", encoding="utf-8") as f:
            face = json.load(f)["Noto Sans CJK TC"]
        font = ImageFont.truetype(str(ROOT / "Fonts" / face["file"]), 48, index=face["index"])
        self.assertGreater(font.getbbox("請按住")[2], 100)


@functools.lru_cache(maxsize=None)
def manifest():
    with open(ROOT / "manifest.json", encoding="utf-8") as f:
        return json.load(f)


@functools.lru_cache(maxsize=None)
def resources():
    return {r["path"]: r for r in manifest()["resources"]}


class ManifestTests(unittest.TestCase):
    def test_manifest_and_tree_agree(self):
        resources = manifest()["resources"]
        paths = [r["path"] for r in resources]
        self.assertEqual(len(paths), len(set(paths)))
        covered = set()
        for r in resources:
            target = ROOT / r["file"]
            self.assertTrue(target.exists(), r["file"])
            if target.is_dir():
                self.assertEqual(len(entries(r["file"])), r["entries"], r["path"])
                covered.update(p.relative_to(ROOT).as_posix() for p in target.iterdir())
            else:
                covered.add(r["file"])
        on_disk = {p.relative_to(ROOT).as_posix() for p in ROOT.rglob("*") if p.is_file()}
        # The menu cards' thumbnails are drawn by the app itself after the generator has run.
        on_disk = {p for p in on_disk if not p.startswith("Images/Cards/")}
        self.assertEqual(on_disk - covered, {"manifest.json", "Fonts/fonts.json"})
        for required in ("Images/A-Z pic", "Images/Win", "Sounds/A", "Sounds/very good", "Fonts/Andika",
                         "Fonts/NotoSansCJK"):
            self.assertIn(required, paths)


if __name__ == "__main__":
    if not ROOT.is_dir() or not (ROOT / "manifest.json").is_file():
        print(f"no generated asset tree at {ROOT!s}: build the 'assets' target first", file=sys.stderr)
        sys.exit(1)
    unittest.main()
