#!/usr/bin/env python3
"""Draws the program's symbol (a red ring around a red disc on black) into an ICO file.

Every standard size from 16 to 256 is drawn at its own resolution with 4x4 supersampling, so
small sizes stay crisp instead of being shrunk from a large picture. Sizes up to 64 are stored
as 32-bit BMP images with an AND mask; larger ones as PNG, which keeps the file small.
"""
import struct
import sys
import zlib

SIZES = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256]
PNG_FROM = 96
BLACK = (0x14, 0x12, 0x12)
RED = (0xE0, 0x1B, 0x24)


def coverage(size, px, py):
    """Returns (background, red) coverage of one pixel, each 0..1."""
    samples = 4
    c = size / 2.0
    corner = size * 0.22
    background = red = 0
    for sy in range(samples):
        for sx in range(samples):
            x = px + (sx + 0.5) / samples
            y = py + (sy + 0.5) / samples
            # rounded square background
            dx = max(abs(x - c) - (c - corner), 0.0)
            dy = max(abs(y - c) - (c - corner), 0.0)
            if dx * dx + dy * dy <= corner * corner:
                background += 1
            r = ((x - c) ** 2 + (y - c) ** 2) ** 0.5 / c
            if r <= 0.30 or 0.52 <= r <= 0.80:
                red += 1
    n = samples * samples
    return background / n, red / n


def draw(size):
    """Straight-alpha BGRA rows, top to bottom."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            bg, red = coverage(size, px, py)
            alpha = bg
            if alpha == 0:
                row.append((0, 0, 0, 0))
                continue
            mix = min(red / alpha, 1.0)
            col = [round(BLACK[i] * (1 - mix) + RED[i] * mix) for i in range(3)]
            row.append((col[2], col[1], col[0], round(alpha * 255)))
        rows.append(row)
    return rows


def bmp_entry(size, rows):
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes(p) for row in reversed(rows) for p in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png_entry(size, rows):
    raw = b''.join(b'\x00' + b''.join(bytes((p[2], p[1], p[0], p[3])) for p in row) for row in rows)

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    return (b'\x89PNG\r\n\x1a\n' +
            chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def write_ico(path, images):
    """Writes (size, image data) pairs as one ICO file."""
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        dim = 0 if size >= 256 else size
        out += struct.pack('<BBBBHHII', dim, dim, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(data for _, data in images)
    with open(path, 'wb') as f:
        f.write(out)


def main(path):
    images = []
    for size in SIZES:
        rows = draw(size)
        images.append((size, png_entry(size, rows) if size >= PNG_FROM else bmp_entry(size, rows)))
    write_ico(path, images)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'resources/quillmere.ico')
