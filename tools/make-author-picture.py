#!/usr/bin/env python3
"""Draws the about box's 81 x 97 picture and stores it as a progressive JPEG.

The picture: the arrow pad itself (a small window with two arrow buttons)
above the keyboard's four arrow keys, Left and Right lit, on a blue ground.
Needs only Python and cjpeg (libjpeg-turbo-progs).

    tools/make-author-picture.py [output.jpg]   (default: src/resources/autor.jpg)
"""

import os
import subprocess
import sys
import tempfile

W, H = 81, 97
SUB = 4  # supersampling per axis for the slanted edges

pixels = [[(0, 0, 0)] * W for _ in range(H)]


def put(x, y, rgb):
    if 0 <= x < W and 0 <= y < H:
        pixels[y][x] = rgb


def rect(x0, y0, x1, y1, rgb):
    """Fills x0..x1-1, y0..y1-1."""
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(x, y, rgb)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def triangle(pts, rgb):
    """Fills a triangle with edges smoothed by supersampling."""
    (ax, ay), (bx, by), (cx, cy) = pts

    def inside(px, py):
        d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by)
        d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy)
        d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)

    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    for y in range(int(min(ys)), int(max(ys)) + 1):
        for x in range(int(min(xs)), int(max(xs)) + 1):
            hits = sum(inside(x + (i + 0.5) / SUB, y + (j + 0.5) / SUB)
                       for i in range(SUB) for j in range(SUB))
            if hits and 0 <= x < W and 0 <= y < H:
                put(x, y, mix(pixels[y][x], rgb, hits / (SUB * SUB)))


def bevel_box(x0, y0, w, h, face, light, dark):
    rect(x0, y0, x0 + w, y0 + h, face)
    rect(x0, y0, x0 + w, y0 + 1, light)
    rect(x0, y0, x0 + 1, y0 + h, light)
    rect(x0, y0 + h - 1, x0 + w, y0 + h, dark)
    rect(x0 + w - 1, y0, x0 + w, y0 + h, dark)


def arrow(cx, cy, size, direction, rgb):
    """A solid arrow head pointing left, right, up or down around (cx, cy)."""
    s = size / 2
    shapes = {
        "left": [(cx - s, cy), (cx + s, cy - s), (cx + s, cy + s)],
        "right": [(cx + s, cy), (cx - s, cy - s), (cx - s, cy + s)],
        "up": [(cx, cy - s), (cx - s, cy + s), (cx + s, cy + s)],
        "down": [(cx, cy + s), (cx - s, cy - s), (cx + s, cy - s)],
    }
    triangle(shapes[direction], rgb)


def draw():
    # Ground: dark blue at the top fading to a lighter blue.
    for y in range(H):
        rect(0, y, W, y + 1, mix((24, 44, 92), (96, 150, 214), y / (H - 1)))

    # The pad: title bar, grey body, two tall buttons with white arrows.
    bevel_box(10, 5, 61, 33, (212, 208, 200), (255, 255, 255), (64, 64, 64))
    for x in range(11, 70):
        rect(x, 6, x + 1, 12, mix((10, 36, 106), (166, 202, 240), (x - 11) / 58))
    rect(13, 8, 17, 10, (255, 255, 255))  # the icon's spot in the title bar
    for left in (13, 42):
        bevel_box(left, 14, 26, 21, (28, 28, 28), (120, 120, 120), (0, 0, 0))
    arrow(26, 24.5, 12, "left", (255, 255, 255))
    arrow(55, 24.5, 12, "right", (255, 255, 255))

    # The arrow keys in their inverted T; the two the pad sends are lit.
    keys = [
        (29, 45, "up", False),
        (4, 70, "left", True),
        (29, 70, "down", False),
        (54, 70, "right", True),
    ]
    for x, y, direction, lit in keys:
        rect(x + 1, y + 1, x + 24, y + 24, (10, 20, 50))  # shadow
        if lit:
            bevel_box(x, y, 23, 23, (214, 40, 40), (255, 150, 150), (110, 0, 0))
            arrow(x + 11.5, y + 11.5, 11, direction, (255, 255, 255))
        else:
            bevel_box(x, y, 23, 23, (226, 226, 222), (255, 255, 255), (120, 120, 120))
            arrow(x + 11.5, y + 11.5, 11, direction, (60, 60, 60))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src", "resources", "autor.jpg")
    draw()
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "autor.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (W, H))
            f.write(bytes(c for row in pixels for px in row for c in px))
        # Three components (YCbCr, chroma halved both ways), progressive scans.
        subprocess.run(["cjpeg", "-progressive", "-quality", "92", "-optimize",
                        "-outfile", out, ppm], check=True)


if __name__ == "__main__":
    main()
