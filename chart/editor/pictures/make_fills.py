#!/usr/bin/python3
"""Draws the fill pictures of the brush dialog: the twelve 16 x 16 pattern bitmaps ZebBrush1..12
(black dots and lines on white) and the eleven textures. Run from this folder; the output is
committed beside it."""
import numpy as np
from PIL import Image

BAYER = np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]])


def save_pattern(number, on):
    """on: 16 x 16 booleans, True where the pixel is set (black)."""
    img = Image.fromarray(np.where(on, 0, 255).astype(np.uint8), "L").convert("1")
    img.save(f"ZebBrush{number}.png")


y, x = np.mgrid[0:16, 0:16]
dither = np.tile(BAYER, (4, 4))
# Fill 80%, 60%, 40%, 20%, 10%: 3/4, 1/2, 1/4, 1/8 and 1/16 of the pixels set.
for number, threshold in enumerate([12, 8, 4, 2, 1], start=1):
    save_pattern(number, dither < threshold)
# Zig zag: a line going down four pixels and up four, every four rows.
zig = np.abs((x % 8) - 4)
save_pattern(6, (y % 4) == (zig % 4))
save_pattern(7, x % 4 == 0)
save_pattern(8, y % 4 == 0)
save_pattern(9, (x + y) % 4 == 0)
save_pattern(10, (x - y) % 4 == 0)
save_pattern(11, (x % 4 == 0) | (y % 4 == 0))
save_pattern(12, ((x + y) % 4 == 0) | ((x - y) % 4 == 0))

rng = np.random.default_rng(45)
N = 64
ty, tx = np.mgrid[0:N, 0:N].astype(float)


def smooth_noise(scale):
    """Value noise: random cells of the given size blended bilinearly, tiling."""
    cells = N // scale
    grid = rng.random((cells, cells))
    gy, gx = ty / scale, tx / scale
    y0, x0 = np.floor(gy).astype(int) % cells, np.floor(gx).astype(int) % cells
    y1, x1 = (y0 + 1) % cells, (x0 + 1) % cells
    fy, fx = gy - np.floor(gy), gx - np.floor(gx)
    top = grid[y0, x0] * (1 - fx) + grid[y0, x1] * fx
    bottom = grid[y1, x0] * (1 - fx) + grid[y1, x1] * fx
    return top * (1 - fy) + bottom * fy


def turbulence():
    return (smooth_noise(16) * 0.5 + smooth_noise(8) * 0.3 + smooth_noise(4) * 0.2)


def save_texture(name, rgb):
    Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB").save(f"Texture{name}.png")


def ramp(t, a, b):
    t = t[..., None]
    return np.array(a) * (1 - t) + np.array(b) * t


streaks = np.repeat(rng.random((N, 1)), N, axis=1) * 0.6 + rng.random((N, N)) * 0.4
save_texture("Metal", ramp(streaks * 0.5 + ty / N * 0.5, (120, 124, 130), (215, 218, 222)))
rings = (np.sin((tx / N * 2 * np.pi * 5) + turbulence() * 6) + 1) / 2
save_texture("Wood", ramp(rings, (96, 52, 24), (178, 118, 62)))
save_texture("Stone", ramp(turbulence() ** 1.5, (70, 70, 66), (190, 186, 176)))
save_texture("Clouds", ramp(np.clip(turbulence() * 1.6 - 0.4, 0, 1), (60, 110, 200), (255, 255, 255)))
blades = (np.sin(tx * 1.7 + smooth_noise(8) * 9) + 1) / 2 * 0.6 + rng.random((N, N)) * 0.4
save_texture("Grass", ramp(blades, (20, 90, 20), (110, 190, 60)))
heat = np.clip(ty / N * 1.2 - turbulence() * 0.5, 0, 1)
fire = ramp(heat, (255, 240, 60), (200, 30, 0))
save_texture("Fire", fire)
flakes = (rng.random((N, N)) > 0.93).astype(float)
save_texture("Snow", ramp(np.maximum(flakes, turbulence() * 0.4), (200, 215, 235), (255, 255, 255)))
weave = ((tx // 4 + ty // 4) % 2) * 0.6 + ((tx + ty) % 4 == 0) * 0.2
save_texture("Carbon", ramp(weave, (22, 22, 24), (80, 80, 86)))
weave2 = ((tx // 8 + ty // 2) % 2) * 0.5 + ((ty // 8 + tx // 2) % 2) * 0.3
save_texture("Carbon2", ramp(weave2 / 0.8, (15, 15, 20), (70, 72, 90)))
fibres = smooth_noise(4) * 0.3 + rng.random((N, N)) * 0.15
save_texture("Paper", ramp(fibres, (250, 246, 232), (215, 206, 184)))
# "Me": a smiling face on a warm background.
cy, cx = ty - N / 2, tx - N / 2
face = (cx ** 2 + cy ** 2) < (N * 0.42) ** 2
eyes = ((cx - 9) ** 2 + (cy + 7) ** 2 < 16) | ((cx + 9) ** 2 + (cy + 7) ** 2 < 16)
mouth = (np.abs(np.sqrt(cx ** 2 + (cy + 2) ** 2) - 15) < 2) & (cy > 5)
me = np.zeros((N, N, 3)) + (250, 200, 120)
me[face] = (255, 224, 90)
me[eyes | mouth] = (60, 40, 20)
save_texture("Me", me)
