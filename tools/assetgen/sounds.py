# SPDX-License-Identifier: Apache-2.0
"""Spoken letters, words, instructions, names and screen hints (through speech.py) and the
synthesised tap, cheer and shutter (sox), all stored as Ogg Vorbis."""
from .common import encode_vorbis, load_data, run, safe_name
from .speech import speech_jobs

# The tap and the shutter keep their bright top: they stay at the full rate.
RATE = ["-r", "44100", "-b", "16", "-c", "1"]
QUALITY = 4


def click(out):
    """A short soft pop: a falling sine with a fast decay."""
    run(["sox", "-R", "-n", *RATE, str(out), "synth", "0.08", "sine", "1300-420",
         "fade", "q", "0.002", "0.08", "0.07", "gain", "-9"])


def cheer(out, work, cache):
    """A rising four-note jingle followed by a bright spoken "very good"."""
    jingle = work / "cheer_jingle.wav"
    voice = work / "cheer_voice.ogg"
    notes = [("523.25", "0.11"), ("659.25", "0.11"), ("783.99", "0.11"), ("1046.5", "0.34")]
    chain = []
    for freq, dur in notes:
        chain += [":", "synth", dur, "pluck", freq, "fade", "q", "0.005", dur, "0.04"]
    run(["sox", "-R", "-n", *RATE, str(jingle), *chain[1:], "gain", "-6"])
    cache.clip("Very good!", "en", 1.0, voice)
    # sox joins files of one rate only: the clip is brought to the jingle's first.
    voice_wav = work / "cheer_voice.wav"
    run(["sox", "-R", str(voice), *RATE, str(voice_wav)])
    # norm sets the sample peak; the true peak between samples and after encoding sits higher.
    run(["sox", "-R", str(jingle), str(voice_wav), *RATE, str(out), "norm", "-1.5"])


def oops(out):
    """A wrong answer: two soft falling notes, low and short, nothing like the tap's bright pop."""
    run(["sox", "-R", "-n", *RATE, str(out), "synth", "0.13", "sine", "392", "fade", "q", "0.01", "0.13", "0.06", ":",
         "synth", "0.2", "sine", "330", "fade", "q", "0.01", "0.2", "0.12", "gain", "-14"])


def shutter(out):
    """A camera's click: two short bursts of bright noise."""
    run(["sox", "-R", "-n", *RATE, str(out), "synth", "0.05", "whitenoise", "fade", "q", "0.001", "0.05", "0.045",
         "highpass", "1800", "pad", "0", "0.03", "repeat", "1", "gain", "-8"])


def speech_items(words, texts_file=None, hints=()):
    """Everything the app says: letter names, the picture words, the screens' hints, the
    exercises' names (said when a menu card is held) and the texts listed in `texts_file` (a JSON
    list of {path, text, language}: the exercises' instructions)."""
    items = []
    for code in range(65, 91):
        letter = chr(code)
        items.append({"path": f"Sounds/{letter}", "text": letter, "kind": "letter"})
        items.append({"path": f"Sounds/Letters/{letter.lower()}", "text": letter.lower(), "kind": "letter"})
    for letter in "ABCD":
        items.append({"path": f"Sounds/Sound{letter}", "text": letter, "kind": "letter"})
    for word in sorted(set(words)):
        safe_name(word)  # rejects words that cannot name a file
        items.append({"path": f"Sounds/Words/{word}", "text": word, "kind": "word"})
    for name, text in hints:
        items.append({"path": f"Sounds/Hints/{name}", "text": text})
    if texts_file:
        items += load_data(texts_file)
    return items


def tasks(manifest, words, work, cache, texts_file=None, hints=()):
    """(label, callable) pairs; each writes one clip and records it in the manifest."""
    jobs = speech_jobs(manifest, cache, speech_items(words, texts_file, hints))

    def add(path, fn):
        rel = path + ".ogg"
        wav = work / (path.rsplit("/", 1)[-1] + ".wav")

        def job():
            fn(wav)
            encode_vorbis(wav, manifest.file_path(rel), QUALITY)
            manifest.add(path, "sound", rel)
        jobs.append((path, job))

    add("Sounds/click", click)
    add("Sounds/shutter", shutter)
    add("Sounds/oops", oops)
    add("Sounds/very good", lambda out: cheer(out, work, cache))
    return jobs
