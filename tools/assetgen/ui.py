# SPDX-License-Identifier: Apache-2.0
"""Pictures of the user interface: banner, buttons, icons, marks, background and panels."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from . import drawing as dr
from . import emoji
from .pictures import save

SKY = ((120, 190, 255), (60, 140, 230))
# Common window and screen sizes below the full 1920x1080 background.
BACKGROUND_SIZES = ((640, 360), (960, 540), (1280, 720), (1366, 768), (1600, 900))


def win_banner(w=900, h=300):
    img = dr.canvas(w, h)
    box = [30, 40, w - 30, h - 30]
    dr.gradient_tile(img, box, 70, (255, 214, 80), (255, 150, 40), 8, blur=12, alpha=80)
    dr.draw_text(img, "Very good!", w / 2, (box[1] + box[3]) / 2 - 6, 120, (255, 255, 255),
                 stroke=6, stroke_fill=(225, 95, 20), max_w=w - 400)
    star = emoji.render("2B50")
    for cx, cy, s, angle in ((100, 150, 120, 12), (w - 100, 150, 120, -12), (190, 268, 60, -8),
                             (w - 190, 268, 60, 8), (w / 2, 40, 60, 0)):
        pic = dr.fit(star, s * dr.SS, s * dr.SS).rotate(angle, resample=Image.BICUBIC, expand=True)
        dr.paste_centered(img, pic, cx * dr.SS, cy * dr.SS)
    return dr.finish(img)


def button(look, w=320, h=128):
    """A rounded button; pressed is darker and sits lower, disabled is grey."""
    img = dr.canvas(w, h)
    top, bottom = SKY
    dy = 0
    if look == "pressed":
        top, bottom, dy = (70, 145, 225), (40, 105, 190), 5
    elif look == "disabled":
        top, bottom = (215, 218, 222), (180, 184, 190)
    box = [8, 6 + dy, w - 8, h - 14 + dy]
    r = (box[3] - box[1]) / 2
    if look != "pressed":
        dr.rounded(img, [box[0], box[1] + 8, box[2], box[3] + 8], r, tuple(max(0, v - 50) for v in bottom))
    band = dr.vertical_gradient((box[2] - box[0]) * dr.SS, int((box[3] - box[1]) * dr.SS), top, bottom)
    mask = Image.new("L", band.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, band.width - 1, band.height - 1], r * dr.SS, fill=255)
    img.paste(band, (box[0] * dr.SS, int(box[1] * dr.SS)), mask)
    if look == "normal":
        dr.rounded(img, [box[0] + 34, box[1] + 10, box[2] - 34, box[1] + 30], 10, (255, 255, 255, 80))
    dr.rounded(img, box, r, None, outline=(255, 255, 255, 200), width=4)
    return dr.finish(img)


def tile(size=160):
    """A square letter tile: the face kept clear for the letter, a small shine in its top corner."""
    img = dr.canvas(size, size)
    top, bottom = SKY
    box = [8, 6, size - 8, size - 16]
    r = 26
    dr.rounded(img, [box[0], box[1] + 8, box[2], box[3] + 8], r, tuple(max(0, v - 50) for v in bottom))
    band = dr.vertical_gradient((box[2] - box[0]) * dr.SS, int((box[3] - box[1]) * dr.SS), top, bottom)
    mask = Image.new("L", band.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, band.width - 1, band.height - 1], r * dr.SS, fill=255)
    img.paste(band, (box[0] * dr.SS, int(box[1] * dr.SS)), mask)
    dr.rounded(img, [box[0] + 12, box[1] + 8, box[0] + 44, box[1] + 16], 4, (255, 255, 255, 90))
    dr.rounded(img, box, r, None, outline=(255, 255, 255, 200), width=4)
    return dr.finish(img)


def ring(size=200):
    """The gold frame around a chosen letter: a thick rounded outline, clear inside."""
    img = dr.canvas(size, size)
    dr.rounded(img, [6, 6, size - 6, size - 6], 34, None, outline=(255, 190, 40, 255), width=14)
    return dr.finish(img)


def round_icon(colour, size=160):
    img = dr.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = dr.SS
    d.ellipse([6 * s, 12 * s, (size - 6) * s, (size - 2) * s], fill=tuple(max(0, v - 60) for v in colour))
    d.ellipse([6 * s, 4 * s, (size - 6) * s, (size - 10) * s], fill=colour, outline=(255, 255, 255),
              width=6 * s)
    return img, d


def menu_icon(size=160):
    """A white house on an orange disc: back to the menu."""
    img, d = round_icon((255, 150, 50), size)
    s = dr.SS
    c, white = size / 2, (255, 255, 255)
    d.polygon([((c - 46) * s, (c - 2) * s), (c * s, (c - 44) * s), ((c + 46) * s, (c - 2) * s)], fill=white)
    d.rectangle([(c - 32) * s, (c - 6) * s, (c + 32) * s, (c + 34) * s], fill=white)
    d.rectangle([(c - 10) * s, (c + 10) * s, (c + 10) * s, (c + 34) * s], fill=(255, 150, 50))
    return dr.finish(img)


def speaker_icon(size=160):
    """A white loudspeaker with two sound waves on a green disc: say the instruction again."""
    img, d = round_icon((60, 180, 170), size)
    s, c, white = dr.SS, size / 2, (255, 255, 255)
    cy = c - 3
    d.rectangle([(c - 44) * s, (cy - 14) * s, (c - 26) * s, (cy + 14) * s], fill=white)
    d.polygon([((c - 28) * s, (cy - 14) * s), ((c - 4) * s, (cy - 36) * s), ((c - 4) * s, (cy + 36) * s),
               ((c - 28) * s, (cy + 14) * s)], fill=white)
    for r in (20, 38):
        d.arc([(c - r) * s, (cy - r) * s, (c + r) * s, (cy + r) * s], -50, 50, fill=white, width=7 * s)
    return dr.finish(img)


def media_icon(kind, size=160):
    colours = {"Play": (90, 190, 110), "Pause": (80, 150, 235), "Next": (165, 120, 230),
               "Previous": (165, 120, 230), "Record": (240, 90, 90), "Stop": (120, 130, 150)}
    img, d = round_icon(colours[kind], size)
    s, c, white = dr.SS, size / 2, (255, 255, 255)
    cy = c - 3

    def tri(x0, x1, half):
        d.polygon([(x0 * s, (cy - half) * s), (x1 * s, cy * s), (x0 * s, (cy + half) * s)], fill=white)

    if kind == "Play":
        tri(c - 22, c + 34, 34)
    elif kind == "Pause":
        for x in (c - 26, c + 8):
            d.rounded_rectangle([x * s, (cy - 32) * s, (x + 18) * s, (cy + 32) * s], 5 * s, fill=white)
    elif kind == "Next":
        tri(c - 38, c + 2, 26)
        tri(c - 2, c + 38, 26)
    elif kind == "Previous":
        d.polygon([((c + 38) * s, (cy - 26) * s), ((c - 2) * s, cy * s), ((c + 38) * s, (cy + 26) * s)],
                  fill=white)
        d.polygon([((c + 2) * s, (cy - 26) * s), ((c - 38) * s, cy * s), ((c + 2) * s, (cy + 26) * s)],
                  fill=white)
    elif kind == "Record":
        d.ellipse([(c - 30) * s, (cy - 30) * s, (c + 30) * s, (cy + 30) * s], fill=white)
    elif kind == "Stop":
        d.rounded_rectangle([(c - 28) * s, (cy - 28) * s, (c + 28) * s, (cy + 28) * s], 6 * s, fill=white)
    return dr.finish(img)


def camera_off_icon(size=96):
    """A grey camera with a slash: no camera here, said quietly."""
    img = dr.canvas(size, size)
    d = ImageDraw.Draw(img)
    s, grey = dr.SS, (130, 138, 155)
    c = size / 2
    d.rounded_rectangle([(c - 36) * s, (c - 20) * s, (c + 20) * s, (c + 24) * s], 8 * s, fill=grey)
    d.polygon([((c + 20) * s, (c - 4) * s), ((c + 38) * s, (c - 18) * s), ((c + 38) * s, (c + 22) * s),
               ((c + 20) * s, (c + 8) * s)], fill=grey)
    d.ellipse([(c - 22) * s, (c - 8) * s, (c + 2) * s, (c + 14) * s], fill=(255, 255, 255))
    for width, colour in ((14, (255, 255, 255)), (7, grey)):
        d.line([(c - 40) * s, (c - 38) * s, (c + 40) * s, (c + 40) * s], fill=colour, width=width * s)
    return dr.finish(img)


def record_light(size=64):
    """A glowing red dot: a recording is running."""
    img = dr.canvas(size, size)
    c = size / 2
    dr.glow(img, [6, 6, size - 6, size - 6], (size - 12) / 2, (255, 60, 60, 160), blur=4)
    d = ImageDraw.Draw(img)
    s = dr.SS
    d.ellipse([(c - 20) * s, (c - 20) * s, (c + 20) * s, (c + 20) * s], fill=(230, 40, 40),
              outline=(255, 255, 255), width=3 * s)
    return dr.finish(img)


def ring_o(size=256):
    img = dr.canvas(size, size)
    d = ImageDraw.Draw(img)
    s, m = dr.SS, 22
    d.ellipse([m * s, (m + 6) * s, (size - m) * s, (size - m + 6) * s], outline=(30, 120, 50, 120),
              width=40 * s)
    d.ellipse([m * s, m * s, (size - m) * s, (size - m) * s], outline=(60, 185, 90), width=40 * s)
    return dr.finish(img)


def cross_x(size=256):
    img = dr.canvas(size, size)
    d = ImageDraw.Draw(img)
    s, m, w = dr.SS, 44, 42
    for dy, colour in ((6, (150, 30, 30, 120)), (0, (235, 75, 70))):
        for a, b in (((m, m), (size - m, size - m)), ((size - m, m), (m, size - m))):
            d.line([a[0] * s, (a[1] + dy) * s, b[0] * s, (b[1] + dy) * s], fill=colour, width=w * s)
            for x, y in (a, b):
                r = w / 2
                d.ellipse([(x - r) * s, (y + dy - r) * s, (x + r) * s, (y + dy + r) * s], fill=colour)
    return dr.finish(img)


def tick(size=160):
    img = dr.canvas(size, size)
    d = ImageDraw.Draw(img)
    s = dr.SS
    pts = [(30, 84), (66, 118), (132, 42)]
    for width, colour in ((36, (255, 255, 255)), (22, (60, 185, 90))):
        d.line([(x * s, y * s) for x, y in pts], fill=colour, width=width * s, joint="curve")
        for x, y in (pts[0], pts[-1]):
            r = width / 2
            d.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s], fill=colour)
    return dr.finish(img)


def background(w=1920, h=1080):
    """Soft sky with faint bubbles and a green hill: calm enough for letters to stand out."""
    img = dr.vertical_gradient(w, h, (214, 236, 255), (255, 246, 226))
    # Each layer's transparent pixels carry its own colour, so blurring leaves no dark rims.
    bubbles = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    d = ImageDraw.Draw(bubbles)
    rng = random.Random(7)
    for _ in range(22):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h * 0.8), rng.uniform(30, 110)
        d.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 255, rng.randint(50, 95)))
    img.alpha_composite(bubbles.filter(ImageFilter.GaussianBlur(3)))
    hill = Image.new("RGBA", (w, h), (190, 230, 175, 0))
    edge = [(x, h - 130 - 45 * math.sin(x / w * math.pi * 2 + 0.6)) for x in range(0, w + 1, 16)]
    ImageDraw.Draw(hill).polygon(edge + [(w, h), (0, h)], fill=(190, 230, 175, 255))
    img.alpha_composite(hill.filter(ImageFilter.GaussianBlur(2)))
    return img


def panel(w=512, h=512):
    img = dr.canvas(w, h)
    box = [10, 10, w - 10, h - 14]
    dr.shadow(img, box, 48, offset=(0, 6), blur=8, alpha=50)
    dr.rounded(img, box, 48, (255, 255, 255, 225), outline=(200, 215, 240), width=5)
    return dr.finish(img)


def input_box(w=240, h=160):
    img = dr.canvas(w, h)
    box = [8, 8, w - 8, h - 10]
    dr.rounded(img, [box[0], box[1] + 4, box[2], box[3] + 4], 26, (120, 150, 200, 90))
    dr.rounded(img, box, 26, (255, 255, 255), outline=(100, 150, 230), width=6)
    return dr.finish(img)


def generate(manifest):
    save(manifest, "Images/Win", win_banner())
    for look, name in (("normal", "Button"), ("pressed", "ButtonPressed"), ("disabled", "ButtonDisabled")):
        save(manifest, f"Images/{name}", button(look))
    save(manifest, "Images/Tile", tile())
    save(manifest, "Images/Ring", ring())
    save(manifest, "Images/Menu", menu_icon())
    save(manifest, "Images/Speaker", speaker_icon())
    for kind in ("Play", "Pause", "Next", "Previous", "Record", "Stop"):
        save(manifest, f"Images/{kind}", media_icon(kind))
    save(manifest, "Images/CameraOff", camera_off_icon())
    save(manifest, "Images/RecordLight", record_light())
    save(manifest, "Images/O", ring_o())
    save(manifest, "Images/X", cross_x())
    save(manifest, "Images/Mark", tick())
    # Smaller screens draw the background from a copy stored at their size (the app picks the
    # smallest at least as large as the screen), so start-up decodes no more pixels than it shows.
    full = background().convert("RGB")  # opaque
    save(manifest, "Images/Background", full)
    for w, h in BACKGROUND_SIZES:
        save(manifest, f"Images/Background.sizes/{w}x{h}", full.resize((w, h), Image.LANCZOS))
    save(manifest, "Images/Panel", panel())
    save(manifest, "Images/Blank", input_box())
