#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Generates the app's asset tree (pictures, sounds, songs, videos, fonts) from Debian packages.

The tree is built beside the target and swapped in whole, so a failed run never leaves a
half-written tree behind and files of an older run never linger.
"""
import argparse
import concurrent.futures as cf
import os
import shutil
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetgen import crossword, fonts, icons, pictures, songs, sounds, ui, videos  # noqa: E402
from assetgen.common import GenerationError, Manifest, load_data, require_programs  # noqa: E402
from assetgen.speech import SpeechCache  # noqa: E402


def picture_jobs(manifest):
    """One job per picture set; they run beside the sound programs."""
    return [lambda: pictures.letter_list(manifest, "a_to_z.json"),
            lambda: pictures.letter_list(manifest, "book1.json"),
            lambda: pictures.named_pictures(manifest, "single_pictures.json"),
            lambda: pictures.named_pictures(manifest, "word_hunt.json"),
            lambda: pictures.named_pictures(manifest, "words_4_2.json"),
            lambda: crossword.generate(manifest),
            lambda: ui.generate(manifest),
            lambda: icons.generate(manifest)]


def all_picture_words():
    """The words of every picture data file, without drawing anything."""
    words = []
    for name in ("a_to_z.json", "book1.json", "single_pictures.json", "word_hunt.json", "words_4_2.json"):
        words += [p["word"] for p in load_data(name)["pictures"]]
    words += [w["word"] for w in load_data("crossword.json")["words"]]
    return words


def generate(out, jobs, speech_texts=None, speech_cache=None):
    require_programs("text2wave", "festival", "espeak-ng", "sox", "soxi", "ffmpeg")
    out = Path(out)
    cache = SpeechCache(speech_cache or out.with_name(out.name + ".speech"))
    out.parent.mkdir(parents=True, exist_ok=True)
    staging = Path(tempfile.mkdtemp(prefix=out.name + ".", dir=out.parent))
    work = Path(tempfile.mkdtemp(prefix="work.", dir=staging))
    manifest = Manifest(staging)
    try:
        song_list = songs.load_all(load_data("songs.json")["songs"])
        video_data = load_data("videos.json")
        with cf.ThreadPoolExecutor(max_workers=jobs) as pool:
            # Longest chains first: the videos wait for their songs. Jobs start in this order,
            # and a video only waits on a song submitted before it, so the pool cannot stall.
            song_wavs = {}
            for i, stem, song, entry in song_list:
                song_wavs[i] = pool.submit(_song, manifest, work, i, stem, song, entry)
            futures = list(song_wavs.values())
            for video in video_data["videos"]:
                futures.append(pool.submit(_video, manifest, work, video, video_data, song_wavs))
            futures += [pool.submit(job) for job in picture_jobs(manifest)]
            futures.append(pool.submit(fonts.generate, manifest))
            hints = sorted(load_data("hints.json")["hints"].items())
            futures += [pool.submit(job) for _, job in sounds.tasks(manifest, all_picture_words(), work, cache,
                                                                    speech_texts, hints)]
            for f in cf.as_completed(futures):
                f.result()  # re-raises the first failure
        shutil.rmtree(work)
        manifest.write()
        cache.prune()
        print(f"speech clips: {cache.made} made, {len(cache.used) - cache.made} from the cache")
    except BaseException:
        shutil.rmtree(staging, ignore_errors=True)
        raise
    old = out.with_name(out.name + ".old")
    shutil.rmtree(old, ignore_errors=True)
    if out.exists():
        os.rename(out, old)
    os.chmod(staging, 0o755)  # mkdtemp made it private
    os.rename(staging, out)
    shutil.rmtree(old, ignore_errors=True)


def _song(manifest, work, index, stem, song, entry):
    wav = songs.render(song, work, stem)
    rel = f"Songs/{stem}.ogg"
    songs.encode_ogg(wav, manifest.file_path(rel))
    manifest.add(f"Songs/{stem}", "song", rel, title=song["title"], index=index,
                 seconds=round(songs.duration(song), 3))
    pictures.save(manifest, f"Images/Songs/{index}", pictures.song_cover(song["title"], entry, index),
                  title=song["title"])
    return wav


def _video(manifest, work, video, data, song_wavs):
    name = video["name"]
    slides = []
    for k, entry in enumerate(video["slides"]):
        path = work / f"{name}_slide{k}.png"
        videos.slide(entry, k).save(path)
        slides.append(path)
    background = work / f"{name}_background.png"
    ui.background(*data["size"]).save(background)
    audio = song_wavs[video["song"]].result()
    rel = f"Videos/{name}.mp4"
    videos.encode(slides, background, audio, manifest.file_path(rel), data["size"], data["fps"],
                  data["seconds_per_slide"])
    seconds = data["seconds_per_slide"] * len(slides)
    manifest.add(f"Videos/{name}", "video", rel, size=data["size"], fps=data["fps"], seconds=seconds,
                 frames=seconds * data["fps"])
    index = name.split("_", 1)[0]
    poster = videos.poster(manifest.file_path(rel), work / f"{name}_poster.png")
    pictures.save(manifest, f"Images/Videos/{index}", poster, video=f"Videos/{name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="asset folder to (re)create")
    parser.add_argument("--jobs", type=int, default=4, help="programs run at once")
    parser.add_argument("--speech-texts", help="JSON list of further texts to say: {path, text, language}")
    parser.add_argument("--speech-cache", help="folder of finished speech clips (default: beside --out)")
    parser.add_argument("--stamp", help="file touched after a successful run")
    args = parser.parse_args()
    start = time.monotonic()
    try:
        generate(args.out, max(1, args.jobs), args.speech_texts, args.speech_cache)
    except GenerationError as e:
        print(f"asset generation failed: {e}", file=sys.stderr)
        return 1
    if args.stamp:
        Path(args.stamp).touch()
    print(f"assets generated in {time.monotonic() - start:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
