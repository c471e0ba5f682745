#!/usr/bin/env python3
"""Draws the app's own built-in pictures: the small template icons (back arrow, favourite mark,
empty slot, download, badge, padlocks, tap burst) and the art of the first-run tutorial's tips.
Plain Python (zlib for PNG): shapes are filled by their distance to the pixel, anti-aliased."""
import math, os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, w, h, ground=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(ground) for _ in range(w * h)]

    def blend(self, x, y, color, cover):
        if cover <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        r, g, b, a = color
        a = a * min(1.0, cover)
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shape(self, dist, box, color):
        """dist(x, y) is the signed distance in pixels (negative inside) of the pixel centre."""
        x0, y0, x1, y1 = (int(math.floor(box[0])) - 1, int(math.floor(box[1])) - 1,
                          int(math.ceil(box[2])) + 1, int(math.ceil(box[3])) + 1)
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                d = dist(x + 0.5, y + 0.5)
                if d < 0.5:
                    self.blend(x, y, color, 0.5 - d)

    def rect(self, x, y, w, h, color, radius=0):
        cx, cy, hx, hy = x + w / 2, y + h / 2, w / 2, h / 2
        r = min(radius, hx, hy)

        def d(px, py):
            qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
        self.shape(d, (x, y, x + w, y + h), color)

    def circle(self, cx, cy, r, color):
        self.shape(lambda px, py: math.hypot(px - cx, py - cy) - r, (cx - r, cy - r, cx + r, cy + r), color)

    def ring(self, cx, cy, r, width, color, start=None, end=None):
        def d(px, py):
            dist = abs(math.hypot(px - cx, py - cy) - r) - width / 2
            if start is None:
                return dist
            a = math.degrees(math.atan2(py - cy, px - cx)) % 360
            inside = (start <= a <= end) if start <= end else (a >= start or a <= end)
            if inside:
                return dist
            ends = [(cx + r * math.cos(math.radians(t)), cy + r * math.sin(math.radians(t))) for t in (start, end)]
            return min(math.hypot(px - ex, py - ey) for ex, ey in ends) - width / 2
        o = r + width
        self.shape(d, (cx - o, cy - o, cx + o, cy + o), color)

    def line(self, x0, y0, x1, y1, width, color):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1

        def d(px, py):
            t = max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / length2))
            return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - width / 2
        o = width
        self.shape(d, (min(x0, x1) - o, min(y0, y1) - o, max(x0, x1) + o, max(y0, y1) + o), color)

    def polygon(self, points, color):
        n = len(points)

        def d(px, py):
            best, inside = 1e9, False
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                ex, ey = bx - ax, by - ay
                t = max(0, min(1, ((px - ax) * ex + (py - ay) * ey) / ((ex * ex + ey * ey) or 1)))
                best = min(best, math.hypot(px - (ax + t * ex), py - (ay + t * ey)))
                if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ((by - ay) or 1e-9):
                    inside = not inside
            return -best if inside else best
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape(d, (min(xs), min(ys), max(xs), max(ys)), color)

    def star(self, cx, cy, r, color, points=5, inner=0.45, turn=-90):
        pts = []
        for i in range(points * 2):
            rr = r if i % 2 == 0 else r * inner
            a = math.radians(turn + i * 180 / points)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts, color)

    def save(self, name, alpha=True):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for p in self.px[y * self.w:(y + 1) * self.w]:
                rgb = [int(round(max(0, min(1, c)) * 255)) for c in p[:3]]
                row += bytes(rgb + ([int(round(p[3] * 255))] if alpha else []))
            rows.append(bytes(row))
        raw = b"".join(rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6 if alpha else 2,
                                                                    0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(HERE, name + ".png"), "wb") as f:
            f.write(png)


def rgb(hex_code, a=1.0):
    return (int(hex_code[0:2], 16) / 255, int(hex_code[2:4], 16) / 255, int(hex_code[4:6], 16) / 255, a)


WHITE, INK, PINK, NAVY, GREY = rgb("ffffff"), rgb("262633"), rgb("e84f7a"), rgb("293152"), rgb("8c919e")
GOLD, SKY, MINT, PAPER = rgb("f5b82e"), rgb("7fb6e8"), rgb("6cc9a8"), rgb("f6f2ec")


# ---- icons (white marks go on coloured button faces) ----

def icon_back():
    c = Canvas(96, 96)
    c.line(58, 20, 30, 48, 13, WHITE)
    c.line(30, 48, 58, 76, 13, WHITE)
    c.save("icon_back")


def icon_favourite():
    c = Canvas(96, 96)
    c.star(48, 51, 44, rgb("b8861c"))
    c.star(48, 51, 38, GOLD)
    c.save("icon_favourite")


def icon_empty_slot():
    c = Canvas(128, 128)
    # A dashed frame round a plus: nothing is kept here yet.
    for i in range(4):
        for t in range(5):
            a, b = 14 + t * 21, 14 + t * 21 + 12
            if i == 0: c.line(a, 10, b, 10, 5, GREY)
            if i == 1: c.line(a, 118, b, 118, 5, GREY)
            if i == 2: c.line(10, a, 10, b, 5, GREY)
            if i == 3: c.line(118, a, 118, b, 5, GREY)
    c.line(64, 40, 64, 88, 9, GREY)
    c.line(40, 64, 88, 64, 9, GREY)
    c.save("icon_empty_slot")


def icon_download():
    c = Canvas(96, 96)
    c.circle(48, 48, 44, NAVY)
    c.line(48, 20, 48, 56, 10, WHITE)
    c.polygon([(30, 46), (66, 46), (48, 66)], WHITE)
    c.line(26, 74, 70, 74, 8, WHITE)
    c.save("icon_download")


def icon_downloaded():
    c = Canvas(96, 96)
    c.circle(48, 48, 44, MINT)
    c.line(26, 50, 42, 66, 11, WHITE)
    c.line(42, 66, 72, 32, 11, WHITE)
    c.save("icon_downloaded")


def icon_badge():
    c = Canvas(64, 64)
    c.circle(32, 32, 30, WHITE)
    c.circle(32, 32, 26, rgb("e03a3a"))
    c.line(32, 16, 32, 36, 8, WHITE)
    c.circle(32, 47, 4.5, WHITE)
    c.save("icon_badge")


def padlock(name, is_open):
    # White, so that each use tints it for its button's face.
    c = Canvas(96, 96)
    lift = 14 if is_open else 0
    c.ring(48, 40 - lift, 17, 8, WHITE, 180, 360)
    c.line(65, 40 - lift, 65, 50, 8, WHITE)
    c.line(31, 40 - lift, 31, 50 - 2 * lift if is_open else 50, 8, WHITE)
    c.rect(18, 46, 60, 42, WHITE, radius=7)
    c.save(name)


def icon_locked():
    padlock("icon_locked", False)


def icon_unlocked():
    padlock("icon_unlocked", True)


def tap_burst():
    c = Canvas(128, 128)
    c.ring(64, 64, 34, 6, rgb("ffffff", 0.9))
    c.ring(64, 64, 34, 12, rgb("f28fb0", 0.35))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        c.line(64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 64 + 58 * math.cos(a), 64 + 58 * math.sin(a), 6,
               rgb("ffffff", 0.85))
    c.save("tap_burst")


# ---- tutorial tips (960 x 540) ----

def tip_ground(top, bottom):
    c = Canvas(960, 540, (1, 1, 1, 1))
    for y in range(540):
        t = y / 539
        col = [top[i] * (1 - t) + bottom[i] * t for i in range(3)] + [1]
        for x in range(960):
            c.px[y * 960 + x] = list(col)
    return c


def card(c, x, y, w, h, accent, tilt_lines=True):
    c.rect(x + 6, y + 10, w, h, rgb("000000", 0.18), 18)
    c.rect(x, y, w, h, WHITE, 18)
    c.rect(x, y, w * 0.3, h, accent, 18)
    c.rect(x + w * 0.3 - 18, y, 18, h, accent)
    c.circle(x + w * 0.15, y + h * 0.4, h * 0.16, WHITE)
    c.rect(x + w * 0.15 - h * 0.2, y + h * 0.6, h * 0.4, h * 0.18, WHITE, h * 0.09)
    for i, length in enumerate((0.55, 0.4, 0.48)):
        c.rect(x + w * 0.38, y + h * (0.25 + i * 0.2), w * length, h * 0.09, rgb("c9ccd6") if i else INK, 6)


def phone(c, x, y, w, h):
    c.rect(x + 8, y + 12, w, h, rgb("000000", 0.2), 40)
    c.rect(x, y, w, h, NAVY, 40)
    c.rect(x + 18, y + 30, w - 36, h - 60, PAPER, 20)


def sparkle(c, x, y, r, color=GOLD):
    c.star(x, y, r, color, points=4, inner=0.3, turn=0)


def tip_what_is_app():
    c = tip_ground(rgb("fde3ec"), rgb("f7c6d6"))
    phone(c, 300, 60, 360, 420)
    card(c, 350, 170, 260, 160, PINK)
    for x, y, r in ((220, 120, 34), (760, 160, 26), (730, 400, 40), (200, 390, 22)):
        sparkle(c, x, y, r)
    c.save("tutorial_C001_01", alpha=False)


def tip_create():
    c = tip_ground(rgb("e6f0fb"), rgb("c9ddf3"))
    card(c, 200, 120, 480, 290, SKY)
    # A pencil writing on the card.
    c.polygon([(640, 150), (700, 90), (790, 180), (730, 240)], GOLD)
    c.polygon([(640, 150), (730, 240), (610, 275)], rgb("f2d7a6"))
    c.polygon([(622, 238), (640, 256), (610, 275)], INK)
    c.polygon([(700, 90), (720, 70), (810, 160), (790, 180)], PINK)
    c.save("tutorial_E001_02", alpha=False)


def tip_samples():
    c = tip_ground(rgb("eef8f2"), rgb("cfeede"))
    card(c, 110, 170, 300, 185, MINT)
    card(c, 330, 120, 300, 185, PINK)
    card(c, 550, 190, 300, 185, SKY)
    c.save("tutorial_E001_03", alpha=False)


def tip_editable():
    c = tip_ground(rgb("fff4dc"), rgb("fbe2a8"))
    card(c, 180, 110, 600, 340, GOLD)
    # The knobs of a selected text on the card.
    x0, y0, x1, y1 = 390, 170, 740, 250
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        c.line(a[0], a[1], b[0], b[1], 4, PINK)
    for x, y in ((x0, y0), (x1, y0), (x1, y1), (x0, y1)):
        c.circle(x, y, 14, WHITE)
        c.ring(x, y, 12, 5, PINK)
    c.save("tutorial_home_7", alpha=False)


def tip_exchange():
    c = tip_ground(rgb("ece8fb"), rgb("d3cbf4"))
    phone(c, 110, 80, 260, 380)
    phone(c, 590, 80, 260, 380)
    card(c, 140, 200, 200, 125, PINK)
    card(c, 620, 200, 200, 125, SKY)
    c.line(400, 220, 560, 220, 14, NAVY)
    c.polygon([(560, 196), (600, 220), (560, 244)], NAVY)
    c.line(560, 320, 400, 320, 14, PINK)
    c.polygon([(400, 296), (360, 320), (400, 344)], PINK)
    c.save("tutorial_C001_04", alpha=False)


def tip_share():
    c = tip_ground(rgb("e3f4fb"), rgb("bfe3f4"))
    card(c, 140, 150, 400, 240, SKY)
    # A speech balloon with a link: the card shared with other producers.
    c.rect(560, 90, 300, 200, WHITE, 40)
    c.polygon([(600, 280), (660, 280), (590, 340)], WHITE)
    c.ring(665, 190, 36, 14, SKY)
    c.ring(745, 190, 36, 14, NAVY)
    c.save("tutorial_C001_05", alpha=False)


def tip_help():
    c = tip_ground(rgb("f1f1f4"), rgb("d9dbe3"))
    c.circle(480, 270, 190, NAVY)
    c.ring(480, 215, 70, 34, WHITE, start=160, end=80)
    c.line(480 + 70 * math.cos(math.radians(80)), 215 + 70 * math.sin(math.radians(80)), 480, 320, 34, WHITE)
    c.circle(480, 385, 22, WHITE)
    sparkle(c, 730, 120, 34)
    c.save("tutorial_2.0.0_10", alpha=False)


def tip_new_art():
    c = tip_ground(rgb("fde9dc"), rgb("f8cdb3"))
    c.rect(230, 90, 500, 360, rgb("a86b3c"), 16)
    c.rect(256, 116, 448, 308, rgb("cfe8f7"), 6)
    c.circle(620, 190, 40, GOLD)
    c.polygon([(256, 424), (400, 230), (520, 424)], MINT)
    c.polygon([(430, 424), (560, 280), (704, 424)], rgb("4ea88a"))
    c.circle(730, 100, 56, PINK)
    c.line(730, 72, 730, 128, 14, WHITE)
    c.line(702, 100, 758, 100, 14, WHITE)
    c.save("tutorial_C001_06", alpha=False)


if __name__ == "__main__":
    for draw in (icon_back, icon_favourite, icon_empty_slot, icon_download, icon_downloaded, icon_badge, icon_locked,
                 icon_unlocked, tap_burst,
                 tip_what_is_app, tip_create, tip_samples, tip_editable, tip_exchange, tip_share, tip_help,
                 tip_new_art):
        draw()
