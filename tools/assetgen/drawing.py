# SPDX-License-Identifier: Apache-2.0
"""Drawing helpers shared by the picture modules: supersampled shapes, shadows, gradients, text."""
import threading

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from .common import find_font

# Soft pastel card colours (fill, border), cycled by position so neighbours differ.
PASTELS = [
    ((255, 228, 228), (244, 160, 160)),  # pink
    ((255, 243, 200), (240, 200, 90)),   # yellow
    ((221, 246, 224), (130, 200, 140)),  # green
    ((220, 235, 255), (120, 165, 230)),  # blue
    ((238, 226, 255), (175, 145, 230)),  # lilac
    ((255, 231, 206), (240, 165, 95)),   # orange
]

SS = 2  # supersampling factor for smooth edges


def pastel(index):
    return PASTELS[index % len(PASTELS)]


def canvas(w, h, fill=(0, 0, 0, 0)):
    return Image.new("RGBA", (w * SS, h * SS), fill)


def finish(img):
    """Scale a supersampled canvas down to its real size."""
    return img.resize((img.width // SS, img.height // SS), Image.LANCZOS)


def rounded(img, box, radius, fill, outline=None, width=0):
    d = ImageDraw.Draw(img)
    box = [v * SS for v in box]
    d.rounded_rectangle(box, radius * SS, fill=fill, outline=outline, width=width * SS)


def shadow(img, box, radius, offset=(0, 6), blur=8, alpha=70):
    """Blurred dark rounded rectangle under a shape, composited onto img."""
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    moved = [box[0] + offset[0], box[1] + offset[1], box[2] + offset[0], box[3] + offset[1]]
    rounded(layer, moved, radius, (40, 40, 60, alpha))
    layer = layer.filter(ImageFilter.GaussianBlur(blur * SS))
    img.alpha_composite(layer)


def glow(img, box, radius, colour, blur=10):
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    rounded(layer, box, radius, colour)
    layer = layer.filter(ImageFilter.GaussianBlur(blur * SS))
    img.alpha_composite(layer)


def vertical_gradient(w, h, top, bottom):
    """RGBA gradient from top colour to bottom colour (tuples of 3 or 4)."""
    top = tuple(top) + (255,) * (4 - len(top))
    bottom = tuple(bottom) + (255,) * (4 - len(bottom))
    column = Image.new("RGBA", (1, 256))
    for y in range(256):
        t = y / 255
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((w, h), Image.BICUBIC)


def gradient_tile(img, box, radius, top, bottom, outline_width, blur=10, alpha=90):
    """A rounded tile filled with a vertical gradient, on a soft shadow, outlined in white."""
    shadow(img, box, radius, offset=(0, 10), blur=blur, alpha=alpha)
    band = vertical_gradient((box[2] - box[0]) * SS, (box[3] - box[1]) * SS, top, bottom)
    mask = Image.new("L", band.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, band.width - 1, band.height - 1], radius * SS, fill=255)
    img.paste(band, (box[0] * SS, box[1] * SS), mask)
    rounded(img, box, radius, None, outline=(255, 255, 255), width=outline_width)


def fit(img, max_w, max_h):
    scale = min(max_w / img.width, max_h / img.height)
    size = (max(1, round(img.width * scale)), max(1, round(img.height * scale)))
    return img.resize(size, Image.LANCZOS)


def paste_centered(dst, src, cx, cy):
    dst.alpha_composite(src, (round(cx - src.width / 2), round(cy - src.height / 2)))


_local = threading.local()  # a FreeType face must not be shared between threads


def text_font(size, bold=False):
    """Andika at a size in final pixels (the canvas is supersampled)."""
    fonts = _local.__dict__.setdefault("fonts", {})
    key = (size, bold)
    if key not in fonts:
        path, index = find_font("Andika:style=Bold" if bold else "Andika:style=Regular")
        fonts[key] = ImageFont.truetype(path, size * SS, index=index)
    return fonts[key]


def draw_text(img, text, cx, cy, size, fill, bold=True, stroke=0, stroke_fill=None, max_w=None):
    """Text centred on (cx, cy) in final pixels, shrunk to max_w when given."""
    while True:
        font = text_font(size, bold)
        d = ImageDraw.Draw(img)
        x0, y0, x1, y1 = d.textbbox((0, 0), text, font=font, stroke_width=stroke * SS)
        if max_w is None or (x1 - x0) <= max_w * SS or size <= 8:
            break
        size = max(8, int(size * max_w * SS / (x1 - x0)))
    d.text((cx * SS - (x0 + x1) / 2, cy * SS - (y0 + y1) / 2), text, font=font, fill=fill,
           stroke_width=stroke * SS, stroke_fill=stroke_fill)
