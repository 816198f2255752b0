# SPDX-License-Identifier: Apache-2.0
"""Speech clips: English from Festival's HTS voice, Mandarin from espeak-ng, all trimmed,
loudness-matched and stored as mono Ogg Vorbis, kept in a cache keyed by everything that shapes a clip.

Every spoken clip of the app goes through `speech_jobs`, which takes a list of texts.
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import wave
from array import array
from pathlib import Path

from .common import GenerationError, encode_vorbis, run

# Speech keeps nothing worth storing above 12 kHz; the mixer resamples to the device's rate.
SPEECH_RATE = 24000
RATE = ["-r", str(SPEECH_RATE), "-b", "16", "-c", "1"]
# Vorbis quality of the stored clips: about 55 kbit/s at this rate, clear speech at a sixth of WAV.
QUALITY = 4
TARGET_LUFS = -16.0
PEAK_DBFS = -1.0
LONGEST = 7.5  # seconds; a longer instruction is said faster to fit
# What the voice leaves around the speech is cut at a level under the clip's own peak, low enough
# that an unvoiced onset ("f", "th", "h", 45 to 55 dB under a vowel's peak) counts as sound and
# high enough to stay over the voice's own noise floor (60 dB under). A short stretch of what
# comes before the first sound and after the last is kept, so a consonant rising out of the
# floor is not clipped, then the tail gets an even margin.
SOUND_BELOW_PEAK_DB = 50.0
WINDOW = 0.005  # seconds of the loudness windows the threshold is tested on
LEAD = 0.05
# The first sound is followed back to where it leaves the floor: windows over the floor's median by
# FLOOR_MARGIN_DB and within EDGE_BELOW_PEAK_DB of the peak, for at most RISE seconds.
FLOOR_MARGIN_DB = 8.0
EDGE_BELOW_PEAK_DB = 68.0
RISE = 0.2
TAIL = 0.03
PAD = ["pad", "0", "0.08"]

# Festival reads a lone "A" as the article; the other letters it names right.
LETTER_NAMES = {"A": "ay"}
# How fast each kind of text is said (the HTS voice's speech rate; 1 is its own pace).
PACE = {"letter": 0.7, "word": 0.8, "sentence": 0.9}


def spoken_english(text):
    """The words of a label as Festival should read them: a colon or a full stop run into the
    next word becomes a sentence break, brackets and quotes go, line breaks are spaces."""
    t = text.replace("\n", " ").replace('"', "")
    t = re.sub(r"[:(]", ". ", t)
    t = t.replace(")", ". ")
    t = re.sub(r"\.(?=\S)", ". ", t)
    t = re.sub(r"(\s*\.\s*)+", ". ", t)
    t = re.sub(r"\s+", " ", t).strip(" .")
    return t + "."


def spoken_chinese(text):
    """The label's Chinese as the Mandarin voice should read it: the O/X marks as the words a
    teacher says for them (圈, 叉), quotes and line breaks left out."""
    t = text.replace("○", "圈").replace("X", "叉").replace('"', "").replace("\n", "")
    return t


def _festival(text, rate, out):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
        f.write(text + "\n")
        txt = f.name
    try:
        run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval",
             f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {rate:.3f}))))',
             txt, "-o", str(out)])
    finally:
        os.unlink(txt)


def _espeak_mandarin(text, rate, out):
    # The pinyin variant knows the traditional characters of the labels; 150 words a minute
    # is slower than the voice's own pace.
    run(["espeak-ng", "-v", "cmn-latn-pinyin", "-s", str(round(150 * rate)), "-p", "55", "-w", str(out), text])


def _seconds(path):
    return float(run(["soxi", "-D", str(path)]).stdout.decode().strip())


def loudness(path):
    """Integrated loudness (LUFS) and true peak (dBFS) of a clip. Half a second of silence is
    added first so that a clip shorter than the meter's 0.4 s block is still measured."""
    proc = run(["ffmpeg", "-nostats", "-hide_banner", "-i", str(path), "-af",
                "apad=pad_dur=0.5,ebur128=peak=true", "-f", "null", "-"])
    err = proc.stderr.decode("utf-8", "replace")
    summary = err[err.rfind("Summary:"):]
    lufs = re.search(r"I:\s+(-?[\d.]+) LUFS", summary)
    peak = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    if not lufs or not peak:
        raise GenerationError(f"cannot measure the loudness of {path}")
    return float(lufs.group(1)), float(peak.group(1)) if peak.group(1) != "-inf" else -120.0


def _energies(samples, rate):
    step = max(1, int(rate * WINDOW))
    return step, [sum(v * v for v in samples[i:i + step]) / len(samples[i:i + step])
                  for i in range(0, len(samples), step)]


def sound_span(samples, rate):
    """(first, last) sample of the windows that are sound: RMS within SOUND_BELOW_PEAK_DB of the
    clip's peak sample; None for a silent clip. The asset checks measure with this too."""
    peak = max((abs(v) for v in samples), default=0)
    if peak == 0:
        return None
    step, energy = _energies(samples, rate)
    floor = (peak * 10 ** (-SOUND_BELOW_PEAK_DB / 20)) ** 2
    loud = [k for k, e in enumerate(energy) if e >= floor]
    if not loud:
        return None
    return loud[0] * step, min(len(samples), (loud[-1] + 1) * step) - 1


def onset_span(samples, rate):
    """`sound_span` started where the sound rises out of the voice's noise floor: a quiet "f"
    can hover just under the threshold for its first tens of milliseconds. The end stays: what
    fades under the threshold there is the voice's own decay."""
    span = sound_span(samples, rate)
    if span is None:
        return None
    peak = max(abs(v) for v in samples)
    step, energy = _energies(samples, rate)
    lead = energy[:max(1, int(0.1 / WINDOW))]  # the voice starts with its floor, never with speech
    noise = sorted(lead)[len(lead) // 2]
    edge = max(noise * 10 ** (FLOOR_MARGIN_DB / 10), (peak * 10 ** (-EDGE_BELOW_PEAK_DB / 20)) ** 2)
    most = int(RISE / WINDOW)
    first = span[0] // step
    for _ in range(most):
        if first == 0 or energy[first - 1] < edge:
            break
        first -= 1
    return first * step, span[1]


def read_wav(path):
    """(rate, 16-bit mono samples) of a WAV file."""
    with wave.open(str(path)) as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise GenerationError(f"{path} is not 16-bit mono")
        samples = array("h", w.readframes(w.getnframes()))
        rate = w.getframerate()
    if sys.byteorder == "big":
        samples.byteswap()
    return rate, samples


def _trim(src, out):
    """Writes `src` cut to its sound with LEAD before and TAIL after; returns False for silence."""
    rate, samples = read_wav(src)
    span = onset_span(samples, rate)
    if span is None:
        return False
    first = max(0, span[0] - int(rate * LEAD))
    last = min(len(samples), span[1] + 1 + int(rate * TAIL))
    kept = samples[first:last]
    if sys.byteorder == "big":
        kept.byteswap()
    with wave.open(str(out), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(kept.tobytes())
    return True


def _said(text, language, rate, work):
    """The voice's clip of `text`, trimmed of silence, and its length in seconds."""
    raw = work / "raw.wav"
    resampled = work / "resampled.wav"
    trimmed = work / "trimmed.wav"
    if language == "zh":
        _espeak_mandarin(text, rate, raw)
    else:
        _festival(text, rate, raw)
    run(["sox", "-R", str(raw), *RATE, str(resampled)])
    if not _trim(resampled, trimmed):
        raise GenerationError(f"the voice said nothing for {text!r}")
    seconds = _seconds(trimmed)
    if seconds <= 0.05:
        raise GenerationError(f"the voice said nothing for {text!r}")
    return trimmed, seconds


def _render(text, language, rate, out, work):
    """The finished clip of `text` as Ogg Vorbis in `out`."""
    trimmed, seconds = _said(text, language, rate, work)
    if seconds > LONGEST:
        # Too long at a child's pace: the voice says it faster, just enough to fit.
        trimmed, seconds = _said(text, language, rate * seconds / LONGEST * 1.02, work)
    shaped = work / "shaped.wav"
    tempo = ["tempo", "-s", f"{seconds / LONGEST:.4f}"] if seconds > LONGEST else []
    run(["sox", "-R", str(trimmed), *RATE, str(shaped), *tempo, *PAD])
    # The limiter holds the peaks under the ceiling without levelling the rest; what it takes
    # off a peaky clip is given back by measuring the result and trying again. It sees samples,
    # not the true peak between them, so it holds half a decibel lower. The encoded clip is what
    # is measured: lossy coding moves peaks by a few tenths, so the ceiling comes down when it
    # pushed one over. A tenth of margin allows for other decoders rounding differently.
    ceiling = PEAK_DBFS - 0.5
    gain = TARGET_LUFS - loudness(shaped)[0]
    peak = 0.0
    for _ in range(6):
        limit = 10 ** (ceiling / 20)
        encode_vorbis(shaped, out, QUALITY,
                      ["-af", f"volume={gain:.2f}dB,alimiter=limit={limit:.4f}:level=false:attack=2:release=20",
                       "-ar", str(SPEECH_RATE), "-ac", "1"])
        lufs, peak = loudness(out)
        miss = TARGET_LUFS - lufs
        over = peak - (PEAK_DBFS - 0.1)
        if abs(miss) <= 0.3 and over <= 0:
            break
        gain += miss
        if over > 0:
            ceiling -= over + 0.1
    if peak > PEAK_DBFS - 0.1:
        raise GenerationError(f"the clip of {text!r} peaks at {peak} dBFS after encoding")


# Read once: the code that renders in this run is the code the cache keys name.
_SOURCE = Path(__file__).read_bytes()
_versions = None
_versions_lock = threading.Lock()


def _voice_versions():
    """What a program update would change: the voices' versions, read once."""
    global _versions
    with _versions_lock:
        if _versions is None:
            parts = []
            for cmd in (["festival", "--version"], ["espeak-ng", "--version"], ["sox", "--version"],
                        ["ffmpeg", "-version"]):
                out = subprocess.run(cmd, capture_output=True, check=False)
                parts.append((out.stdout or out.stderr).decode("utf-8", "replace").splitlines()[:1])
            _versions = json.dumps(parts)
        return _versions


class SpeechCache:
    """Finished clips (Ogg Vorbis) by a hash of their text, voice, pace, this module and the programs."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True, exist_ok=True)
        self._locks = {}
        self._lock = threading.Lock()
        self.used = set()
        self.made = 0

    def key(self, text, language, pace):
        blob = json.dumps([text, language, pace, _voice_versions()]).encode() + _SOURCE
        return hashlib.sha256(blob).hexdigest()[:32]

    def clip(self, text, language, pace, out):
        """Writes the clip into `out`, making it only when the cache lacks it."""
        key = self.key(text, language, pace)
        with self._lock:
            lock = self._locks.setdefault(key, threading.Lock())
            self.used.add(key)
        cached = self.folder / f"{key}.ogg"
        with lock:
            if not cached.exists():
                work = Path(tempfile.mkdtemp(prefix="speech.", dir=self.folder))
                try:
                    _render(text, language, pace, work / "final.ogg", work)
                    os.replace(work / "final.ogg", cached)
                    self.made += 1
                finally:
                    shutil.rmtree(work, ignore_errors=True)
        shutil.copyfile(cached, out)

    def prune(self):
        """Drops clips no text asked for in this run, and clips of an older format, so the cache
        does not grow forever."""
        for f in self.folder.iterdir():
            if f.is_file() and (f.suffix != ".ogg" or f.stem not in self.used):
                f.unlink()


def speech_jobs(manifest, cache, items):
    """(label, callable) pairs, one per item {path, text, language ("en"/"zh"), kind}; `text` is
    what is shown, the voice reads its spoken form. Each job writes `path`.ogg and its entry."""
    jobs = []
    for item in items:
        path, text, language = item["path"], item["text"], item.get("language", "en")
        kind = item.get("kind", "sentence")
        if language not in ("en", "zh") or kind not in PACE:
            raise GenerationError(f"unknown language or kind of speech for {path}: {language}, {kind}")
        if language == "zh":
            said = spoken_chinese(text)
        elif kind == "letter":
            said = LETTER_NAMES.get(text.upper(), text.upper())
        elif kind == "word":
            said = text
        else:
            said = spoken_english(text)

        def job(path=path, text=text, said=said, language=language, kind=kind):
            rel = path + ".ogg"
            cache.clip(said, language, PACE[kind] if language == "en" else 1, manifest.file_path(rel))
            manifest.add(path, "sound", rel, text=text, language=language)
        jobs.append((path, job))
    return jobs
