# SPDX-License-Identifier: Apache-2.0
"""The app's icon for the desktop menu, in the hicolor theme's sizes."""
from PIL import Image

from . import drawing as dr
from .pictures import save

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
MASTER = 512


def app_icon():
    """A sky-blue rounded tile with a big "A" and a small "b", drawn once at the largest size."""
    w = MASTER
    img = dr.canvas(w, w)
    box = [24, 24, w - 24, w - 24]
    dr.gradient_tile(img, box, 96, (120, 190, 255), (40, 110, 215), 14)
    dr.draw_text(img, "A", w * 0.40, w * 0.47, 340, (255, 214, 80), stroke=14, stroke_fill=(225, 95, 20))
    dr.draw_text(img, "b", w * 0.72, w * 0.62, 220, (255, 255, 255), stroke=10, stroke_fill=(30, 80, 170))
    return dr.finish(img)


def generate(manifest):
    master = app_icon()
    for size in SIZES:
        pic = master if size == MASTER else master.resize((size, size), Image.LANCZOS)
        save(manifest, f"icons/hicolor/{size}x{size}/apps/quorin-abc", pic, kind="icon")
