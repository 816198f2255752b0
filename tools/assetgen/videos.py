# SPDX-License-Identifier: Apache-2.0
"""Short clips: picture slides that bob gently over the background, with a song's opening as sound."""
from PIL import Image

from . import drawing as dr
from . import emoji
from .common import run

SLIDE = (620, 600)


def slide(entry, index):
    """A card with the slide's picture and its words, on a transparent canvas."""
    w, h = SLIDE
    img = dr.canvas(w, h)
    box = [20, 16, w - 20, h - 28]
    fill, border = dr.pastel(index)
    dr.shadow(img, box, 60, offset=(0, 10), blur=12, alpha=70)
    dr.rounded(img, box, 60, (255, 255, 255), outline=border, width=8)
    colour = tuple(entry.get("colour", (60, 70, 110)))
    pic = dr.fit(emoji.render(entry["emoji"]), 280 * dr.SS, 280 * dr.SS)
    if entry.get("text"):
        dr.draw_text(img, entry["text"], w / 2, 118, 150, (225, 85, 60))
        dr.paste_centered(img, dr.fit(pic, 230 * dr.SS, 230 * dr.SS), w / 2 * dr.SS, 330 * dr.SS)
        dr.draw_text(img, entry["word"], w / 2, 500, 76, colour)
    else:
        dr.paste_centered(img, pic, w / 2 * dr.SS, 230 * dr.SS)
        dr.draw_text(img, entry["word"], w / 2, 470, 110, colour, stroke=3, stroke_fill=(255, 255, 255))
    return dr.finish(img)


def encode(slides, background, audio, out, size, fps, per_slide):
    """Background + one overlay per slide, enabled in its time window, bobbing with a sine.

    Each picture is decoded and converted once, then repeated by the loop filter; converting
    or re-reading them for every frame would cost more than the encoding.
    """
    seconds = per_slide * len(slides)
    cmd = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-filter_threads", "1",
           "-framerate", str(fps), "-i", str(background)]
    for s in slides:
        cmd += ["-framerate", str(fps), "-i", str(s)]
    cmd += ["-i", str(audio)]
    w, h = size
    graph = [f"[0:v]scale={w}:{h},setsar=1,format=yuv420p,loop=loop=-1:size=1[b0]"]
    for k in range(len(slides)):
        t0, t1 = k * per_slide, (k + 1) * per_slide
        graph.append(f"[{k + 1}:v]format=yuva420p,loop=loop=-1:size=1[s{k}]")
        graph.append(f"[b{k}][s{k}]overlay=x=(W-w)/2:y=(H-h)/2+14*sin(2*PI*t):format=yuv420:"
                     f"enable='gte(t,{t0})*lt(t,{t1})'[b{k + 1}]")
    graph.append(f"[b{len(slides)}]format=yuv420p[v]")
    graph.append(f"[{len(slides) + 1}:a]atrim=0:{seconds},afade=t=out:st={seconds - 1}:d=1,"
                 "aresample=44100[a]")
    cmd += ["-filter_complex", ";".join(graph), "-map", "[v]", "-map", "[a]",
            "-frames:v", str(seconds * fps), "-t", str(seconds), "-r", str(fps),
            "-c:v", "libx264", "-preset", "veryfast", "-crf", "24", "-threads", "2",
            "-g", str(fps), "-c:a", "aac", "-b:a", "128k", "-ac", "2",
            "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
            "-flags:a", "+bitexact", "-movflags", "+faststart", str(out)]
    run(cmd)


POSTER = (640, 360)
POSTER_SECONDS = 1  # the first slide, settled on the stage


def poster(video, png):
    """A frame of the encoded clip, for the clip's card and the stage before a clip is chosen."""
    run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-ss", str(POSTER_SECONDS), "-i", str(video),
         "-frames:v", "1", "-vf", f"scale={POSTER[0]}:{POSTER[1]}:flags=lanczos", "-map_metadata", "-1",
         "-fflags", "+bitexact", "-flags:v", "+bitexact", str(png)])
    with Image.open(png) as img:
        return img.convert("RGBA")
