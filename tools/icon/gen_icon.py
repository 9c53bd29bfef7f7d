#!/usr/bin/env python3
"""Writes the game's icon, content/icons/salvo.png: a 256-pixel rounded tile in
the desert's warm colours with a dark reticle (ring, four ticks, a centre dot).
Drawn from distances to the shapes, 4x4 samples a pixel, into a PNG written
with zlib alone, so the same recipe always gives the same bytes."""
import argparse
import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4
CORNER = 48          # the tile's corner radius
TOP = (0xF6, 0xC4, 0x6E)     # sand in the sun
BOTTOM = (0xC8, 0x5A, 0x1E)  # the same sand at dusk
INK = (0x26, 0x1C, 0x16)
RING_RADIUS, RING_WIDTH = 74, 14
TICK_FROM, TICK_TO, TICK_WIDTH = 30, 112, 12
DOT_RADIUS = 11


def in_tile(x, y):
    # Distance past the rounded rectangle's edge, <= 0 inside.
    half = SIZE / 2
    qx = abs(x - half) - (half - CORNER)
    qy = abs(y - half) - (half - CORNER)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - CORNER <= 0


def in_ink(x, y):
    dx, dy = x - SIZE / 2, y - SIZE / 2
    r = math.hypot(dx, dy)
    if abs(r - RING_RADIUS) <= RING_WIDTH / 2 or r <= DOT_RADIUS:
        return True
    along, across = max(abs(dx), abs(dy)), min(abs(dx), abs(dy))
    return TICK_FROM <= along <= TICK_TO and across <= TICK_WIDTH / 2


def pixel(px, py):
    covered = inked = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x, y = px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES
            if in_tile(x, y):
                covered += 1
                inked += in_ink(x, y)
    if covered == 0:
        return (0, 0, 0, 0)
    t = py / (SIZE - 1)
    sand = [a + (b - a) * t for a, b in zip(TOP, BOTTOM)]
    ink = inked / covered
    rgb = [round(s + (i - s) * ink) for s, i in zip(sand, INK)]
    return (*rgb, round(255 * covered / SAMPLES ** 2))


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--content", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    args = parser.parse_args()
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    folder = os.path.join(args.content, "icons")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "salvo.png"), "wb") as out:
        out.write(png(rows))


if __name__ == "__main__":
    main()
