#!/usr/bin/env python3
"""Draws the tool-bar strip and the icons of Ordavin as 16-colour BMP/ICO files.

Run from anywhere: python3 app/res/draw_images.py. The outputs are committed next to this script,
so a build needs no Python; run it again only after changing a drawing.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette; index 7 (light grey) is the tool bar's background, which the
# tool bar maps to the system's button face colour.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, CYAN, WHITE = range(8, 16)


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.line(x0, y0, x1, y0, colour)
        self.line(x0, y1, x1, y1, colour)
        self.line(x0, y0, x0, y1, colour)
        self.line(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def blit(self, other, dx, dy):
        for y in range(other.height):
            for x in range(other.width):
                self.put(dx + x, dy + y, other.pixels[y][x])


def page(c, x0, y0, x1, y1, fold=3):
    """A sheet of paper with a folded top-right corner."""
    c.fill(x0, y0, x1, y1, WHITE)
    c.frame(x0, y0, x1, y1, BLACK)
    for i in range(fold + 1):
        c.line(x1 - fold + i, y0, x1, y0 + fold - i, SILVER if i else BLACK)
    c.line(x1 - fold, y0, x1 - fold, y0 + fold, BLACK)
    c.line(x1 - fold, y0 + fold, x1, y0 + fold, BLACK)


def img_new():
    c = Canvas(16, 15, SILVER)
    page(c, 3, 1, 12, 13)
    return c


def img_open():
    c = Canvas(16, 15, SILVER)
    c.fill(1, 4, 9, 12, OLIVE)
    c.frame(1, 3, 5, 4, BLACK)
    c.frame(1, 4, 11, 12, BLACK)
    for y in range(7, 13):  # the open lid, slanted
        c.line(3 + (12 - y) // 2, y, 14 - (12 - y) // 2 + 0, y, YELLOW)
    c.line(3, 12, 8, 7, BLACK)
    c.line(8, 7, 15, 7, BLACK)
    c.line(15, 7, 11, 12, BLACK)
    c.line(11, 1, 13, 0, BLACK)
    c.line(13, 0, 14, 2, BLACK)
    return c


def img_save():
    c = Canvas(16, 15, SILVER)
    c.fill(1, 1, 14, 14, NAVY)
    c.frame(1, 1, 14, 14, BLACK)
    c.fill(4, 2, 11, 7, WHITE)
    c.fill(5, 10, 10, 13, SILVER)
    c.fill(8, 11, 9, 12, NAVY)
    return c


def img_cut():
    c = Canvas(16, 15, SILVER)
    c.line(5, 1, 9, 8, BLACK)
    c.line(10, 1, 6, 8, BLACK)
    for cx in (5, 10):
        c.frame(cx - 2, 9, cx + 1, 12, NAVY)
    return c


def img_copy():
    c = Canvas(16, 15, SILVER)
    page(c, 1, 1, 8, 10, 2)
    page(c, 6, 4, 14, 14, 2)
    for y in (7, 9, 11):
        c.line(8, y, 12, y, NAVY)
    return c


def img_paste():
    c = Canvas(16, 15, SILVER)
    c.fill(1, 2, 10, 13, OLIVE)
    c.frame(1, 2, 10, 13, BLACK)
    c.fill(4, 1, 7, 3, GREY)
    c.frame(4, 1, 7, 3, BLACK)
    page(c, 7, 6, 14, 14, 2)
    return c


def img_refresh():
    c = Canvas(16, 15, SILVER)
    ring = [(6, 2), (9, 2), (11, 3), (12, 5), (12, 8), (11, 10), (9, 11), (6, 11),
            (4, 10), (3, 8), (3, 5), (4, 3)]
    for (xa, ya), (xb, yb) in zip(ring, ring[1:]):
        for d in (0, 1):
            c.line(xa, ya + d, xb, yb + d, GREEN)
    c.fill(3, 0, 7, 4, SILVER)
    for i in range(4):  # arrow head at the gap
        c.line(6 + i, 0 + i, 6 + i, 6 - i, GREEN)
    return c


def img_print():
    c = Canvas(16, 15, SILVER)
    page(c, 4, 0, 11, 6, 2)
    c.fill(1, 6, 14, 11, GREY)
    c.frame(1, 6, 14, 11, BLACK)
    c.line(2, 7, 13, 7, WHITE)
    c.put(12, 9, LIME)
    c.fill(3, 11, 12, 13, WHITE)
    c.frame(3, 11, 12, 13, BLACK)
    return c


def img_about():
    c = Canvas(16, 15, SILVER)
    for y in range(15):
        for x in range(16):
            if (x - 7.5) ** 2 + (y - 7) ** 2 <= 44:
                c.put(x, y, BLUE)
    c.fill(7, 3, 8, 4, WHITE)
    c.fill(7, 6, 8, 11, WHITE)
    c.line(6, 6, 7, 6, WHITE)
    c.line(6, 11, 9, 11, WHITE)
    return c


def app_picture(size):
    """A result grid below a database cylinder: Ordavin shows query results in a list."""
    s = size / 32.0
    c = Canvas(size, size, None)
    gx0, gy0, gx1, gy1 = int(2 * s), int(12 * s), size - 1 - int(2 * s), size - 1 - int(2 * s)
    c.fill(gx0, gy0, gx1, gy1, WHITE)
    c.fill(gx0, gy0, gx1, gy0 + max(2, int(4 * s)), NAVY)
    c.frame(gx0, gy0, gx1, gy1, BLACK)
    rows = max(2, int(4 * s))
    for y in range(gy0 + max(2, int(4 * s)) + rows, gy1, rows):
        c.line(gx0, y, gx1, y, GREY)
    for x in (gx0 + (gx1 - gx0) // 3, gx0 + 2 * (gx1 - gx0) // 3):
        c.line(x, gy0, x, gy1, GREY)
    cx0, cx1 = int(8 * s), size - 1 - int(8 * s)
    top, bottom = int(1 * s), int(11 * s)
    ell = max(1, int(2 * s))
    c.fill(cx0, top + ell, cx1, bottom, TEAL)
    c.fill(cx0 + 1, top, cx1 - 1, top + 2 * ell, CYAN)
    c.frame(cx0, top + ell, cx1, bottom, BLACK)
    c.line(cx0 + 1, top, cx1 - 1, top, BLACK)
    return c


def doc_picture(size):
    s = size / 32.0
    c = Canvas(size, size, None)
    page(c, int(5 * s), int(1 * s), size - 1 - int(5 * s), size - 1 - int(1 * s), max(2, int(6 * s)))
    for y in range(int(10 * s), size - int(4 * s), max(2, int(3 * s))):
        c.line(int(8 * s), y, size - 1 - int(8 * s), y, NAVY)
    return c


def source_picture(size):
    """A database cylinder with a plug: the data source."""
    s = size / 16.0
    c = Canvas(size, size, None)
    x0, x1 = int(2 * s), size - 1 - int(5 * s)
    c.fill(x0, int(3 * s), x1, size - 1 - int(1 * s), TEAL)
    c.fill(x0 + 1, int(1 * s), x1 - 1, int(4 * s), CYAN)
    c.frame(x0, int(3 * s), x1, size - 1 - int(1 * s), BLACK)
    c.line(x0 + 1, int(1 * s), x1 - 1, int(1 * s), BLACK)
    c.line(x0, int(6 * s), x1, int(6 * s), BLACK)
    c.fill(x1 + 1, int(8 * s), size - 1, int(9 * s), OLIVE)
    return c


def dib_4bpp(canvas, transparent_as=BLACK):
    """Bottom-up 4-bit rows, each padded to 4 bytes."""
    out = bytearray()
    for row in reversed(canvas.pixels):
        bits = [transparent_as if p is None else p for p in row]
        if len(bits) % 2:
            bits.append(0)
        line = bytes((bits[i] << 4) | bits[i + 1] for i in range(0, len(bits), 2))
        out += line + b"\0" * (-len(line) % 4)
    return bytes(out)


def and_mask(canvas):
    out = bytearray()
    for row in reversed(canvas.pixels):
        bits = [1 if p is None else 0 for p in row]
        bits += [0] * (-len(bits) % 8)
        line = bytes(sum(b << (7 - i) for i, b in enumerate(bits[j:j + 8])) for j in range(0, len(bits), 8))
        out += line + b"\0" * (-len(line) % 4)
    return bytes(out)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def write_bmp(path, canvas):
    pixels = dib_4bpp(canvas)
    header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    offset = 14 + len(header) + 64
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        f.write(header + palette_bytes() + pixels)


def write_ico(path, canvases):
    images = []
    for c in canvases:
        xor, mask = dib_4bpp(c), and_mask(c)
        header = struct.pack("<IiiHHIIiiII", 40, c.width, c.height * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
        images.append((c, header + palette_bytes() + xor + mask))
    offset = 6 + 16 * len(images)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)))
        for c, data in images:
            f.write(struct.pack("<BBBBHHII", c.width, c.height, 16, 0, 1, 4, len(data), offset))
            offset += len(data)
        for _, data in images:
            f.write(data)


def main():
    strip = Canvas(16 * 9, 15, SILVER)
    for i, draw in enumerate([img_new, img_open, img_save, img_cut, img_copy, img_paste,
                              img_refresh, img_print, img_about]):
        strip.blit(draw(), 16 * i, 0)
    write_bmp(os.path.join(HERE, "Toolbar.bmp"), strip)
    write_ico(os.path.join(HERE, "Ordavin.ico"), [app_picture(32), app_picture(16)])
    write_ico(os.path.join(HERE, "OrdavinDoc.ico"), [doc_picture(32), doc_picture(16)])
    write_ico(os.path.join(HERE, "DataSource.ico"), [source_picture(16), source_picture(32)])


if __name__ == "__main__":
    main()
