#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Tarvo Quarnel authors
# SPDX-License-Identifier: MIT
"""Draws the program icon and the three mouse pointers as XPM images, at 1x and 2x.

Run it after a change of design; the XPM files it writes are what the program compiles in.
Each image is drawn from one design at both scales, so the 2x images are not blown-up copies.
"""
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
KEYS = ".#abcdefghijklmnopqrstuvwxyz"


def write_xpm(name, grid, colours):
    """grid: rows of colour names (None = transparent); colours: name -> '#RRGGBB'."""
    used = sorted({c for row in grid for c in row if c is not None})
    key = {None: " "}
    for i, c in enumerate(used):
        key[c] = KEYS[i]
    h, w = len(grid), len(grid[0])
    lines = [f'"{w} {h} {len(used) + 1} 1",', '"  c None",']
    lines += [f'"{key[c]} c {colours[c]}",' for c in used]
    lines += ['"' + "".join(key[c] for c in row) + '",' for row in grid]
    lines[-1] = lines[-1].rstrip(",")
    ident = name.replace("-", "_").replace("@", "_").replace(".xpm", "")
    text = "/* XPM */\nstatic const char *" + ident + "[] = {\n" + "\n".join(lines) + "\n};\n"
    (HERE / name).write_text(text)


def write_png(name, grid, colours):
    """The same grid as an RGBA PNG, for the desktop's icon theme."""
    h, w = len(grid), len(grid[0])
    raw = b""
    for row in grid:
        raw += b"\0"
        for c in row:
            raw += bytes.fromhex(colours[c][1:]) + b"\xff" if c is not None else b"\0\0\0\0"

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    (HERE / name).write_bytes(png)


def blank(size):
    return [[None] * size for _ in range(size)]


def outline_region(region, size, inside, edge):
    """Colours a region: its border pixels `edge`, the rest `inside` (None keeps it transparent)."""
    grid = blank(size)
    for (x, y) in region:
        border = any((x + dx, y + dy) not in region for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        grid[y][x] = edge if border else inside
    return grid


# The classic pointer arrow at 1x: "B" its outline, "W" its inside; tip at the top-left pixel.
ARROW = """
B
BB
BWB
BWWB
BWWWB
BWWWWB
BWWWWWB
BWWWWWWB
BWWWWWWWB
BWWWWWWWWB
BWWWWWWWWWB
BWWWWWWBBBBB
BWWWBWWB
BWWB BWWB
BWB  BWWB
BB    BWWB
B     BWWB
       BWWB
       BWWB
        BB
"""


def arrow_region(s):
    """The arrow's pixels at scale s."""
    cells = {(x, y) for y, row in enumerate(ARROW.strip("\n").splitlines()) for x, c in enumerate(row) if c in "BW"}
    return scaled(cells, s)


def scaled(cells, s):
    return {(x * s + i, y * s + j) for (x, y) in cells for i in range(s) for j in range(s)}


def hand_region(s):
    """A hand with the index finger raised; the fingertip's top pixel is at (5, 0) at 1x."""
    region = set()

    def rect(x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                region.add((x, y))

    rect(5, 0, 6, 0)      # rounded tip
    rect(4, 1, 7, 10)     # index finger
    rect(8, 5, 9, 5)      # curled fingers' tips
    rect(7, 6, 10, 10)
    rect(11, 6, 12, 6)
    rect(10, 7, 13, 10)
    rect(14, 7, 15, 7)
    rect(13, 8, 16, 11)
    rect(4, 10, 16, 17)   # palm
    rect(1, 10, 3, 12)    # thumb, slanting in
    rect(2, 13, 3, 14)
    rect(3, 15, 3, 16)
    rect(5, 18, 15, 19)   # heel of the hand
    rect(6, 20, 14, 22)   # wrist
    return scaled(region, s)


def hand(s):
    region = hand_region(s)
    grid = outline_region(region, 32 * s, "white", "black")
    # Creases between the fingers.
    for (x, y0, y1) in ((7, 5, 9), (10, 7, 9), (13, 8, 10)):
        for y in range(y0 * s, (y1 + 1) * s):
            grid[y][x * s + s - 1 if x == 7 else x * s] = "black"
    return grid


def icon(s):
    size = 32 * s
    grid = blank(size)

    def fill(x0, y0, x1, y1, colour):
        for y in range(int(y0 * s), int((y1 + 1) * s)):
            for x in range(int(x0 * s), int((x1 + 1) * s)):
                grid[y][x] = colour

    fill(0, 15, 31, 16, "lead")               # leads
    fill(6, 9, 25, 22, "body")                # body
    fill(7, 10, 24, 11, "highlight")          # light along the top
    for x0, colour in ((9, "brown"), (12, "black"), (15, "red"), (21, "gold")):
        fill(x0, 9, x0 + 1, 22, colour)
    # Outline of the body with cut corners, one pixel wide at every scale.
    x0, y0, x1, y1 = 6 * s, 9 * s, 26 * s - 1, 23 * s - 1
    for x in range(x0, x1 + 1):
        grid[y0][x] = grid[y1][x] = "black"
    for y in range(y0, y1 + 1):
        grid[y][x0] = grid[y][x1] = "black"
    for (cx, cy) in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        grid[cy][cx] = None
    return grid


COLOURS = {
    "black": "#000000", "white": "#FFFFFF", "lead": "#808080", "body": "#E0C080",
    "highlight": "#FFFFC0", "brown": "#804000", "red": "#FF0000", "gold": "#808000",
}


def main():
    # Icons for the desktop menu, drawn at 32, 64 and 128 pixels.
    for s in (1, 2, 4):
        write_png(f"icon-{32 * s}.png", icon(s), COLOURS)
    for s, suffix in ((1, ""), (2, "@2x")):
        write_xpm(f"icon{suffix}.xpm", icon(s), COLOURS)
        write_xpm(f"pointer-hand{suffix}.xpm", hand(s), COLOURS)
        arrow = arrow_region(s)
        # X11 cannot invert the screen under a pointer: the window arrow is a hollow outline.
        write_xpm(f"pointer-window-arrow{suffix}.xpm", outline_region(arrow, 32 * s, None, "black"), COLOURS)
        write_xpm(f"pointer-white-arrow{suffix}.xpm", outline_region(arrow, 32 * s, "white", "black"), COLOURS)


if __name__ == "__main__":
    main()
