#!/usr/bin/env python3
"""Draws the icon of the "Microsoft Edge" slot (a teal-to-blue disc crossed by a white swoosh)
into Data/Edge.ico.

Our own generic picture, not anyone's logo. Each size is drawn at its own resolution with 4x4
supersampling and stored as a 32-bit BMP image with an AND mask, the form the program's own
ICO reader takes, so the largest (256) is what it shows when scaled down.
"""
import sys

from make_icon import bmp_entry, write_ico

SIZES = [16, 24, 32, 48, 256]
TEAL = (0x1B, 0xC6, 0xB0)
BLUE = (0x1C, 0x4F, 0xC8)
WHITE = (0xFF, 0xFF, 0xFF)
DISC = 0.94  # radius, as a share of half the size
# The swoosh: a band along a circle below the disc's centre, widest in the middle and thinning
# to nothing at both ends. Coordinates are in half-sizes around the centre, y downwards.
SWOOSH_CENTRE = (-0.25, 1.08)
SWOOSH_RADIUS = 1.05
SWOOSH_HALF_WIDTH = 0.19
SWOOSH_SPAN = (-0.80, 0.74)  # x range the band covers


def sample(u, v):
    """Returns (inside the disc, white) for one point."""
    if u * u + v * v > DISC * DISC:
        return False, False
    left, right = SWOOSH_SPAN
    if not left < u < right:
        return True, False
    t = (u - left) / (right - left)
    half_width = SWOOSH_HALF_WIDTH * (4 * t * (1 - t)) ** 0.8
    d = ((u - SWOOSH_CENTRE[0]) ** 2 + (v - SWOOSH_CENTRE[1]) ** 2) ** 0.5
    return True, abs(d - SWOOSH_RADIUS) < half_width


def draw(size):
    """Straight-alpha BGRA rows, top to bottom."""
    samples = 4
    half = size / 2.0
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            inside = white = 0
            for sy in range(samples):
                for sx in range(samples):
                    u = (px + (sx + 0.5) / samples - half) / half
                    v = (py + (sy + 0.5) / samples - half) / half
                    a, w = sample(u, v)
                    inside += a
                    white += w
            if inside == 0:
                row.append((0, 0, 0, 0))
                continue
            # the gradient runs from the top left to the bottom right
            g = min(max(((px + 0.5) + (py + 0.5)) / (2.0 * size), 0.0), 1.0)
            base = [TEAL[i] * (1 - g) + BLUE[i] * g for i in range(3)]
            mix = white / inside
            col = [round(base[i] * (1 - mix) + WHITE[i] * mix) for i in range(3)]
            row.append((col[2], col[1], col[0], round(inside / (samples * samples) * 255)))
        rows.append(row)
    return rows


def main(path):
    write_ico(path, [(size, bmp_entry(size, draw(size))) for size in SIZES])


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/Data/Edge.ico')
