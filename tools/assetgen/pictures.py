# SPDX-License-Identifier: Apache-2.0
"""Word pictures: an emoji on a soft rounded card, and the picture sets built from them."""
import functools
import struct
import zlib

from PIL import ImageEnhance

from . import drawing as dr
from . import emoji
from .common import GenerationError, load_data, safe_name

CARD = 256


def _box(size):
    inset = size * 0.055
    return [inset, inset, size - inset, size - inset - 4]


@functools.lru_cache(maxsize=None)
def _background(size, colour, highlight):
    img = dr.canvas(size, size)
    box = _box(size)
    radius = size * 0.17
    fill, border = dr.pastel(colour)
    if highlight:
        dr.glow(img, [2, 2, size - 2, size - 2], radius, (255, 200, 0, 230), blur=7)
        dr.rounded(img, box, radius, (255, 250, 215), outline=(255, 190, 0), width=max(4, size // 28))
    else:
        dr.shadow(img, box, radius, offset=(0, size // 64), blur=size // 40, alpha=60)
        dr.rounded(img, box, radius, fill, outline=border, width=max(3, size // 48))
    return dr.finish(img)


def card(entry, index, highlight=False, size=CARD):
    """The word's emoji on a pastel card; the highlighted look glows gold and is brighter."""
    img = _background(size, index % len(dr.PASTELS), highlight).copy()
    box = _box(size)
    pic = emoji.render(entry["emoji"])
    room = (box[2] - box[0]) * (0.80 if highlight else 0.74)
    pic = dr.fit(pic, room, room)
    if highlight:
        pic = ImageEnhance.Brightness(pic).enhance(1.12)
        pic = ImageEnhance.Color(pic).enhance(1.15)
    cx, cy = size / 2, (box[1] + box[3]) / 2
    dr.paste_centered(img, pic, cx, cy)
    if entry.get("badge"):
        badge = dr.fit(emoji.render(entry["badge"]), room * 0.36, room * 0.36)
        dr.paste_centered(img, badge, cx + room * 0.36, cy + room * 0.36)
    return img


def check_word(entry, where):
    for key in ("word", "emoji"):
        if not entry.get(key):
            raise GenerationError(f"{where}: entry without {key}: {entry}")
    letter = entry.get("letter")
    if letter and not entry["word"].lower().startswith(letter.lower()):
        raise GenerationError(f"{where}: {entry['word']!r} does not begin with {letter!r}")


def write_png(img, file):
    """The picture as a PNG whose rows are not filtered: these flat drawings compress as well
    without PNG's row filters, and decode two to three times faster on the way to a first frame.
    An RGB picture stays RGB (a quarter less to inflate); anything else is stored as RGBA."""
    if img.mode != "RGB":
        img = img.convert("RGBA")
    channels, colour_type = (3, 2) if img.mode == "RGB" else (4, 6)
    raw = img.tobytes()
    stride = img.width * channels
    rows = b"".join(b"\0" + raw[y * stride:(y + 1) * stride] for y in range(img.height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", img.width, img.height, 8, colour_type, 0, 0, 0)
    with open(file, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


def save(manifest, path, img, kind="picture", **info):
    rel = path + ".png"
    write_png(img, manifest.file_path(rel))
    manifest.add(path, kind, rel, size=[img.width, img.height], **info)


def letter_list(manifest, data_file):
    """A picture list whose entry p pictures a word beginning with the letter of index p."""
    data = load_data(data_file)
    path = data["path"]
    words = []
    for p, entry in enumerate(data["pictures"]):
        check_word(entry, data_file)
        if entry["word"][0].upper() != chr(65 + p):
            raise GenerationError(f"{data_file}: entry {p} ({entry['word']}) must begin with {chr(65 + p)}")
        name = f"{p:02d}_{safe_name(entry['word'])}"
        img = card(entry, p)
        write_png(img, manifest.file_path(f"{path}/{name}.png"))
        words.append(entry["word"])
    manifest.add(path, "picture_list", path, entries=len(words), words=words, size=[CARD, CARD])
    return words


def named_pictures(manifest, data_file):
    """Single pictures, each at its own resource path."""
    data = load_data(data_file)
    words = []
    for i, entry in enumerate(data["pictures"]):
        check_word(entry, data_file)
        path = entry.get("path") or f"{data['folder']}/{entry['word']}"
        save(manifest, path, card(entry, entry.get("colour", i)), word=entry["word"])
        words.append(entry["word"])
    if data.get("folder"):
        manifest.add(data["folder"], "picture_list", data["folder"], entries=len(words),
                     words=sorted(words, key=lambda w: w.encode()), size=[CARD, CARD])
    return words


def _lines(title, limit=14):
    """Split a title into at most two lines of roughly equal length."""
    words = title.split()
    if len(title) <= limit or len(words) < 2:
        return [title]
    best = min(range(1, len(words)),
               key=lambda i: abs(len(" ".join(words[:i])) - len(" ".join(words[i:]))))
    return [" ".join(words[:best]), " ".join(words[best:])]


LETTER_COLOURS = [(235, 80, 70), (60, 150, 230), (60, 175, 90), (245, 160, 30)]


def song_cover(title, art, index, size=320):
    """The song's picture (an emoji, or big coloured letters) above its title, for the song list."""
    img = dr.canvas(size, size)
    box = [10, 10, size - 10, size - 16]
    fill, border = dr.pastel(index)
    dr.shadow(img, box, 48, offset=(0, 6), blur=8, alpha=60)
    dr.rounded(img, box, 48, fill, outline=border, width=6)
    if art.get("letters"):
        letters = art["letters"]
        step = (size - 80) / len(letters)
        for i, ch in enumerate(letters):
            dr.draw_text(img, ch, 40 + step * (i + 0.5), 112, 120, LETTER_COLOURS[i % len(LETTER_COLOURS)],
                         stroke=4, stroke_fill=(255, 255, 255))
    else:
        dr.paste_centered(img, dr.fit(emoji.render(art["emoji"]), 170 * dr.SS, 170 * dr.SS),
                          size / 2 * dr.SS, 118 * dr.SS)
    lines = _lines(title)
    for i, line in enumerate(lines):
        y = 252 if len(lines) == 1 else 232 + 40 * i
        dr.draw_text(img, line, size / 2, y, 38, (70, 60, 110), max_w=size - 50)
    return dr.finish(img)
