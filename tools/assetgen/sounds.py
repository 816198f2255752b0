"""Spoken letters, words and screen hints (espeak-ng) and the synthesised tap, cheer and shutter (sox)."""
import shutil
import subprocess

from .common import GenerationError, load_data, run, safe_name

RATE = ["-r", "44100", "-b", "16", "-c", "1"]
# Trim the silence espeak leaves around a word, then give it a short, even margin.
TRIM = ["silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse",
        "pad", "0.04", "0.08", "norm", "-2"]


def speak(text, out, speed=125, pitch=55):
    """text spoken in US English into a 44.1 kHz mono 16-bit WAV."""
    try:
        voice = subprocess.run(["espeak-ng", "-v", "en-us", "-s", str(speed), "-p", str(pitch),
                                "--stdin", "--stdout"], input=text.encode("utf-8"),
                               capture_output=True, check=False)
    except OSError as e:
        raise GenerationError(f"cannot run espeak-ng: {e}") from e
    if voice.returncode != 0 or not voice.stdout:
        raise GenerationError(f"espeak-ng failed for {text!r}: {voice.stderr.decode(errors='replace')}")
    run(["sox", "-R", "-t", "wav", "-", *RATE, str(out), *TRIM], input=voice.stdout)


def click(out):
    """A short soft pop: a falling sine with a fast decay."""
    run(["sox", "-R", "-n", *RATE, str(out), "synth", "0.08", "sine", "1300-420",
         "fade", "q", "0.002", "0.08", "0.07", "gain", "-9"])


def cheer(out, work):
    """A rising four-note jingle followed by a bright spoken "very good"."""
    jingle = work / "cheer_jingle.wav"
    voice = work / "cheer_voice.wav"
    notes = [("523.25", "0.11"), ("659.25", "0.11"), ("783.99", "0.11"), ("1046.5", "0.34")]
    chain = []
    for freq, dur in notes:
        chain += [":", "synth", dur, "pluck", freq, "fade", "q", "0.005", dur, "0.04"]
    run(["sox", "-R", "-n", *RATE, str(jingle), *chain[1:], "gain", "-6"])
    speak("Very good!", voice, speed=150, pitch=72)
    run(["sox", "-R", str(jingle), str(voice), *RATE, str(out), "norm", "-1"])


def shutter(out):
    """A camera's click: two short bursts of bright noise."""
    run(["sox", "-R", "-n", *RATE, str(out), "synth", "0.05", "whitenoise", "fade", "q", "0.001", "0.05", "0.045",
         "highpass", "1800", "pad", "0", "0.03", "repeat", "1", "gain", "-8"])


def tasks(manifest, words, work, hints=()):
    """(label, callable) pairs; each writes one clip and records it in the manifest."""
    jobs = []

    def add(path, fn, **info):
        rel = path + ".wav"
        out = manifest.file_path(rel)

        def job():
            fn(out)
            manifest.add(path, "sound", rel, **info)
        jobs.append((path, job))

    for code in range(65, 91):
        letter = chr(code)

        def letter_job(out, letter=letter):
            speak(letter, out, speed=110)
            lower = manifest.file_path(f"Sounds/Letters/{letter.lower()}.wav")
            shutil.copyfile(out, lower)
            manifest.add(f"Sounds/Letters/{letter.lower()}", "sound", f"Sounds/Letters/{letter.lower()}.wav",
                         text=letter.lower())
        add(f"Sounds/{letter}", letter_job, text=letter)
    for letter in "ABCD":
        add(f"Sounds/Sound{letter}", lambda out, letter=letter: speak(letter, out, speed=110), text=letter)
    for word in sorted(set(words)):
        safe_name(word)  # rejects words that cannot name a file
        add(f"Sounds/Words/{word}", lambda out, word=word: speak(word, out), text=word)
    for name, text in hints:
        add(f"Sounds/Hints/{name}", lambda out, text=text: speak(text, out), text=text)
    # The exercises' names, said when a menu card is held.
    for scene, name in sorted(load_data("exercise_names.json").items()):
        if scene.startswith("_"):
            continue
        safe_name(scene)
        add(f"Sounds/Names/{scene}", lambda out, name=name: speak(name, out), text=name)
    add("Sounds/click", click)
    add("Sounds/shutter", shutter)
    add("Sounds/very good", lambda out: cheer(out, work))
    return jobs
