# SPDX-License-Identifier: Apache-2.0
"""The crossword's picture set: numbered word pictures (normal and hover), the board and fillers."""
from PIL import Image, ImageDraw

from . import drawing as dr
from .common import GenerationError, load_data
from .pictures import card, write_png

BADGE_COLOURS = [(255, 112, 112), (255, 170, 60), (90, 190, 110), (80, 150, 235), (165, 120, 230)]


def layout(data):
    """{(row, column): letter} of the board; overlapping words must agree on their shared letters."""
    cols, rows = data["board"]["columns"], data["board"]["rows"]
    cells, numbers = {}, set()
    for w in data["words"]:
        if w["direction"] not in ("across", "down"):
            raise GenerationError(f"crossword: bad direction for {w['word']}")
        if w["number"] in numbers:
            raise GenerationError(f"crossword: number {w['number']} used twice")
        numbers.add(w["number"])
        for i, ch in enumerate(w["word"]):
            r = w["row"] + (i if w["direction"] == "down" else 0)
            c = w["column"] + (i if w["direction"] == "across" else 0)
            if not (0 <= r < rows and 0 <= c < cols):
                raise GenerationError(f"crossword: {w['word']} leaves the board")
            if cells.setdefault((r, c), ch) != ch:
                raise GenerationError(f"crossword: {w['word']} clashes at row {r}, column {c}")
    return cells


def badge(number, size=96):
    img = dr.canvas(size, size)
    d = ImageDraw.Draw(img)
    colour = BADGE_COLOURS[(number - 1) % len(BADGE_COLOURS)]
    d.ellipse([2 * dr.SS, 4 * dr.SS, (size - 2) * dr.SS, size * dr.SS], fill=(0, 0, 0, 50))
    d.ellipse([2 * dr.SS, 2 * dr.SS, (size - 2) * dr.SS, (size - 4) * dr.SS], fill=colour,
              outline=(255, 255, 255), width=5 * dr.SS)
    dr.draw_text(img, str(number), size / 2, size / 2 - 3, int(size * 0.58), (255, 255, 255),
                 stroke=2, stroke_fill=tuple(max(0, v - 60) for v in colour))
    return dr.finish(img)


def offset(data, cells):
    """Pixel offset that centres the used cells on the board picture."""
    b = data["board"]
    rows = [r for r, _ in cells]
    cols = [c for _, c in cells]
    used_w = (max(cols) - min(cols) + 1) * b["cell"]
    used_h = (max(rows) - min(rows) + 1) * b["cell"]
    return ((b["columns"] * b["cell"] - used_w) // 2 - min(cols) * b["cell"],
            (b["rows"] * b["cell"] - used_h) // 2 - min(rows) * b["cell"])


def board(data, cells, with_cells=True):
    b = data["board"]
    cell = b["cell"]
    w, h = b["columns"] * cell, b["rows"] * cell
    ox, oy = offset(data, cells)
    img = dr.canvas(w, h)
    dr.rounded(img, [4, 4, w - 4, h - 4], 36, (236, 246, 255), outline=(150, 190, 235), width=6)
    if with_cells:
        starts = {(x["row"], x["column"]): x["number"] for x in data["words"]}
        for (r, c) in sorted(cells):
            box = [ox + c * cell + 5, oy + r * cell + 5, ox + (c + 1) * cell - 5, oy + (r + 1) * cell - 5]
            dr.rounded(img, [box[0], box[1] + 3, box[2], box[3] + 3], 12, (120, 150, 190, 90))
            dr.rounded(img, box, 12, (255, 255, 255), outline=(110, 150, 210), width=3)
            if (r, c) in starts:
                dr.draw_text(img, str(starts[(r, c)]), box[0] + 15, box[1] + 17, 22, (220, 80, 60))
    return dr.finish(img)


def panel(w=600, h=800):
    img = dr.canvas(w, h)
    dr.shadow(img, [8, 8, w - 8, h - 8], 40, offset=(0, 6), blur=8, alpha=50)
    dr.rounded(img, [8, 8, w - 8, h - 8], 40, (255, 248, 230), outline=(240, 200, 120), width=6)
    return dr.finish(img)


def frame_cut(img, w, h):
    """A frame drawing cut down to w by h: its four corners, border = min(w, h) // 2 - 2 pixels a
    side (the corners the app keeps when it draws a framed picture in nine parts), and strips from
    the middle of its edges and centre. Drawn in nine parts at any size, it looks as the whole
    drawing scaled, but decodes in a fraction of the time."""
    b = min(w, h) // 2 - 2
    out = Image.new("RGBA", (w, h))
    mw, mh = w - 2 * b, h - 2 * b
    xs = [(0, 0, b), (img.width // 2 - mw // 2, b, mw), (img.width - b, w - b, b)]
    ys = [(0, 0, b), (img.height // 2 - mh // 2, b, mh), (img.height - b, h - b, b)]
    for sx, dx, cw in xs:
        for sy, dy, ch in ys:
            out.paste(img.crop((sx, sy, sx + cw, sy + ch)), (dx, dy))
    return out


def cell_picture(size=80):
    img = dr.canvas(size, size)
    dr.rounded(img, [5, 5, size - 5, size - 5], 12, (255, 255, 255), outline=(110, 150, 210), width=3)
    return dr.finish(img)


def generate(manifest, data_file="crossword.json"):
    data = load_data(data_file)
    cells = layout(data)
    if len(cells) < 25:
        raise GenerationError("crossword: fewer than 25 letter cells")
    words = {w["word"]: w for w in data["words"]}
    path = data["path"]
    names = []
    for p, sprite in enumerate(data["sprites"]):
        if "word" in sprite:
            w = words[sprite["word"]]
            img = card(w, w["number"] - 1, highlight=sprite.get("hover", False))
            img.alpha_composite(badge(w["number"], 72), (6, 6))
        elif sprite["filler"] == "grid":
            img = board(data, cells)
        elif sprite["filler"] == "board":  # 960 by 800 on the screen
            img = frame_cut(board(data, cells, with_cells=False), 120, 100)
        elif sprite["filler"] == "panel":  # its proportions set the panel's width
            img = frame_cut(panel(), 120, 160)
        elif sprite["filler"] == "badge":
            img = badge(sprite["number"])
        elif sprite["filler"] == "cell":
            img = cell_picture()
        else:
            raise GenerationError(f"crossword: unknown filler {sprite['filler']}")
        name = f"{p:02d}_{sprite['name']}"
        write_png(img, manifest.file_path(f"{path}/{name}.png"))
        names.append(sprite["name"])
    # Where the scene can lay its blanks: cell (row, column) has its top-left corner at
    # offset + (column, row) * cell pixels of the grid picture.
    info = {"board": data["board"], "offset": list(offset(data, cells))}
    info["words"] = [{k: w[k] for k in ("number", "word", "row", "column", "direction")}
                     for w in data["words"]]
    manifest.add(path, "picture_list", path, entries=len(names), sprites=names,
                 letter_cells=len(cells), crossword=info)
    return list(words)
