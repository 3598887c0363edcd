#!/usr/bin/env python3
"""Draws the frame tool's seven strip pictures: the left side of a picture frame, 24-bit BMP,
taller than wide, outer edge at x = 0. Run from this folder; the output is committed beside it."""
import math
import random
import struct

WIDTH, HEIGHT = 32, 256


def write_bmp(path, pixels):
    """pixels[y][x] = (r, g, b), top row first."""
    row_size = (WIDTH * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_size - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def clamp(v):
    return max(0, min(255, int(round(v))))


def profile(x):
    """Light across the moulding, 0.55 .. 1.35: a rounded outer lip, a hollow, a bead and a
    bevel falling to the inner edge."""
    t = x / (WIDTH - 1)
    lip = math.sin(min(t / 0.3, 1.0) * math.pi) * 0.35
    hollow = -0.25 * math.exp(-((t - 0.42) / 0.08) ** 2)
    bead = 0.3 * math.exp(-((t - 0.62) / 0.05) ** 2)
    bevel = -0.35 * max(0.0, (t - 0.8) / 0.2)
    edge = -0.3 if x in (0, WIDTH - 1) else 0.0
    return 0.95 + lip + hollow + bead + bevel + edge


def metallic(base, shine):
    def pixel(x, y, rnd):
        light = profile(x)
        spec = shine * math.exp(-((x / (WIDTH - 1) - 0.2) / 0.06) ** 2)
        return tuple(clamp(c * light + 255 * spec + rnd.uniform(-4, 4)) for c in base)
    return pixel


def wooden(base, grain):
    def pixel(x, y, rnd, phases={}):
        if x not in phases:
            phases[x] = rnd.uniform(0, 2 * math.pi)
        wave = math.sin(y / 9.0 + phases[x] + math.sin(x * 0.7) * 2) * grain
        light = profile(x) * (1 + wave)
        return tuple(clamp(c * light + rnd.uniform(-6, 6)) for c in base)
    return pixel


def modern(x, y, rnd):
    t = x / (WIDTH - 1)
    if t < 0.15 or t > 0.88:
        return (20, 20, 24)
    shade = 60 + 120 * (1 - abs(t - 0.5) * 2)
    return (clamp(shade * 0.9), clamp(shade * 0.95), clamp(shade * 1.1))


STYLES = [
    ("Metal", metallic((150, 155, 165), 0.35)),
    ("Gold", metallic((212, 165, 40), 0.3)),
    ("Silver", metallic((200, 200, 205), 0.25)),
    ("Wood", wooden((150, 95, 50), 0.12)),
    ("Cherry", wooden((140, 45, 35), 0.1)),
    ("Modern", modern),
    ("Pine", wooden((220, 180, 120), 0.08)),
]


def main():
    for number, (name, pixel) in enumerate(STYLES, start=1):
        rnd = random.Random(number)
        pixels = [[pixel(x, y, rnd) for x in range(WIDTH)] for y in range(HEIGHT)]
        write_bmp("ZebFrame%d.bmp" % number, pixels)
        print("ZebFrame%d.bmp: %s" % (number, name))


if __name__ == "__main__":
    main()
