# SPDX-License-Identifier: Apache-2.0
"""Songs synthesised with sox from melodies written as note text, encoded as OGG Vorbis."""
import re

from .common import DATA_DIR, GenerationError, encode_vorbis, run

RATE = ["-r", "44100", "-b", "16", "-c", "1"]
NOTE = re.compile(r"^([A-G])([#b]?)(\d)$")
SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MIN_SECONDS, MAX_SECONDS = 30, 60


def frequency(name):
    """'A4' -> 440.0; 'R' (rest) -> 0."""
    if name == "R":
        return 0.0
    m = NOTE.match(name)
    if not m:
        raise GenerationError(f"bad note {name!r} (write e.g. C4, F#3, Bb4 or R)")
    midi = 12 * (int(m.group(3)) + 1) + SEMITONE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 440.0 * 2 ** ((midi - 69) / 12)


def parse(text, where="song"):
    """Header lines 'key: value', then 'melody:' and 'bass:' sections of 'NOTE BEATS' pairs."""
    song = {"tempo": None, "repeat": 1, "title": None, "melody": [], "bass": []}
    section = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        # '#' also marks sharps (F#4): only a '#' at a word's start begins a comment.
        line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
        if not line:
            continue
        key, colon, value = line.partition(":")
        if colon and key.strip() in ("melody", "bass") and not value.strip():
            section = key.strip()
            continue
        if colon and section is None:
            key = key.strip()
            if key not in ("title", "tempo", "repeat"):
                raise GenerationError(f"{where}:{lineno}: unknown header {key!r}")
            song[key] = value.strip()
            continue
        if section is None:
            raise GenerationError(f"{where}:{lineno}: notes before 'melody:'")
        tokens = line.split()
        if len(tokens) % 2:
            raise GenerationError(f"{where}:{lineno}: notes come in pairs of NOTE BEATS")
        for name, beats in zip(tokens[::2], tokens[1::2]):
            try:
                b = float(beats)
            except ValueError:
                raise GenerationError(f"{where}:{lineno}: bad beat count {beats!r}") from None
            if b <= 0:
                raise GenerationError(f"{where}:{lineno}: beats must be positive")
            frequency(name)
            song[section].append((name, b))
    try:
        song["tempo"] = float(song["tempo"])
        song["repeat"] = int(song["repeat"])
    except (TypeError, ValueError):
        raise GenerationError(f"{where}: tempo and repeat must be numbers") from None
    if not song["title"] or not song["melody"] or song["tempo"] <= 0 or song["repeat"] < 1:
        raise GenerationError(f"{where}: needs a title, a positive tempo and a melody")
    seconds = duration(song)
    if not MIN_SECONDS <= seconds <= MAX_SECONDS:
        raise GenerationError(f"{where}: lasts {seconds:.1f} s; songs last {MIN_SECONDS} to {MAX_SECONDS} s")
    if song["bass"] and abs(sum(b for _, b in song["bass"]) - sum(b for _, b in song["melody"])) > 1e-6:
        raise GenerationError(f"{where}: melody and bass differ in length")
    return song


def duration(song):
    return sum(b for _, b in song["melody"]) * 60.0 / song["tempo"] * song["repeat"]


def _chain(notes, tempo, repeat, voice, fade):
    chain = []
    for name, beats in notes * repeat:
        secs = f"{beats * 60.0 / tempo:.4f}"
        freq = frequency(name)
        if freq == 0:
            chain += [":", "synth", secs, "sine", "0", "vol", "0"]
        else:
            chain += [":", "synth", secs, voice, f"{freq:.3f}", "fade", "q", "0.01", secs, fade(float(secs))]
    return chain[1:]


def _short_fade(seconds):
    """Melody notes end crisply, so repeated notes stay distinct."""
    return f"{min(0.08, seconds / 3):.4f}"


def _long_fade(seconds):
    """Bass notes fade over most of their length: a soft pulse under the tune."""
    return f"{seconds * 0.6:.4f}"


def render(song, work, stem):
    """The mixed song as a WAV in the work folder (also used by the videos)."""
    melody = work / f"{stem}_melody.wav"
    run(["sox", "-R", "-n", *RATE, str(melody),
         *_chain(song["melody"], song["tempo"], song["repeat"], "pluck", _short_fade)])
    mixed = work / f"{stem}.wav"
    ending = ["reverb", "20", "norm", "-1", "fade", "0", f"{duration(song):.4f}", "1.5"]
    if song["bass"]:
        bass = work / f"{stem}_bass.wav"
        run(["sox", "-R", "-n", *RATE, str(bass),
             *_chain(song["bass"], song["tempo"], song["repeat"], "triangle", _long_fade)])
        run(["sox", "-R", "-m", "-v", "0.9", str(melody), "-v", "0.35", str(bass), *RATE, str(mixed),
             *ending])
    else:
        run(["sox", "-R", str(melody), *RATE, str(mixed), *ending])
    return mixed


def encode_ogg(wav, out):
    encode_vorbis(wav, out, 5)


def load_all(song_list):
    """[(index, file stem, parsed song, entry)] in list order."""
    songs = []
    for i, entry in enumerate(song_list):
        path = DATA_DIR / "songs" / entry["notes"]
        try:
            text = path.read_text(encoding="utf-8")
        except OSError as e:
            raise GenerationError(f"cannot read melody {entry['notes']}: {e}") from e
        song = parse(text, entry["notes"])
        songs.append((i, f"{i}_{song['title']}", song, entry))
    return songs
