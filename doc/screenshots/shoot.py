"""Drives Tessaro in an 80x24 pseudo-terminal through pyte and renders four screens to PNG in
the 16 VGA colours: the start with the about box, the main screen with the Setup menu, the
general settings and the paths dialog.

Box-drawing and block characters are drawn as lines and rectangles, so frames join whatever the
font; the rest comes from DejaVu Sans Mono (found with fc-match, or $TUI_FONT).
Usage: shoot.py BIN_DIR OUT_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "pty"))
from tessaro_session import Session, attr_of  # noqa: E402

VGA = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
RGB = [((v >> 16) & 255, (v >> 8) & 255, v & 255) for v in VGA]

# For each box-drawing character the weight of its line towards left, right, up and down:
# 0 none, 1 single, 2 double.
BOX = {}


def _box(chars, weights):
    for ch, s in zip(chars, weights.split()):
        BOX[ch] = tuple(int(d) for d in s)


_box("─│┌┐└┘├┤┬┴┼", "1100 0011 0101 1001 0110 1010 0111 1011 1101 1110 1111")
_box("═║╔╗╚╝╠╣╦╩╬", "2200 0022 0202 2002 0220 2020 0222 2022 2202 2220 2222")
_box("╒╓╕╖╘╙╛╜╞╟╡╢╤╥╧╨╪╫", "0201 0102 2001 1002 0210 0120 2010 1020 0211 0122 2011 1022 "
     "2201 1102 2210 1120 2211 1122")
SHADE = {"░": 0.25, "▒": 0.5, "▓": 0.75}
BLOCK = {"█": (0, 0, 1, 1), "▀": (0, 0, 1, .5), "▄": (0, .5, 1, 1), "▌": (0, 0, .5, 1),
         "▐": (.5, 0, 1, 1)}


def find_font():
    path = os.environ.get("TUI_FONT")
    if not path:
        path = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans Mono"],
                              capture_output=True, text=True, check=True).stdout
    return path


def draw_box(d, ch, x0, y0, w, h, fg):
    """One box-drawing character; double strokes meet as on a PC screen."""
    left, right, up, down = BOX[ch]
    cx, cy, g = x0 + w // 2, y0 + h // 2, max(2, w // 5)

    def ends(along, across_a, across_b, other_along):
        half = g // 2 if max(across_a, across_b) == 2 else 0
        if along == 1:
            return [(0, half if (across_a or across_b) else 0, True)]
        out = []
        for s, same, other in ((-1, across_a, across_b), (1, across_b, across_a)):
            if same:
                out.append((s * (g // 2), half, True))
            elif other and not other_along:
                out.append((s * (g // 2), half, False))
            else:
                out.append((s * (g // 2), 0, True))
        return out

    for side, weight in ((-1, left), (1, right)):
        if weight:
            for off, half, near in ends(weight, up, down, right if side < 0 else left):
                stop = cx + side * half if near else cx - side * half
                edge = x0 if side < 0 else x0 + w - 1
                d.line([(edge, cy + off), (stop, cy + off)], fill=fg)
    for side, weight in ((-1, up), (1, down)):
        if weight:
            for off, half, near in ends(weight, left, right, down if side < 0 else up):
                stop = cy + side * half if near else cy - side * half
                edge = y0 if side < 0 else y0 + h - 1
                d.line([(cx + off, edge), (cx + off, stop)], fill=fg)


def draw_shade(d, density, x0, y0, w, h, fg):
    step = 2 if density == 0.5 else 4
    for py in range(h):
        for px in range(w):
            on = (px + (py % 2) * (step // 2)) % step == 0
            if density == 0.75:
                on = not on
            if on:
                d.point((x0 + px, y0 + py), fill=fg)


def render(screen, out, size=16):
    font = ImageFont.truetype(find_font(), size)
    ascent, descent = font.getmetrics()
    w, h = round(font.getlength("M")), ascent + descent
    img = Image.new("RGB", (screen.columns * w, screen.lines * h))
    d = ImageDraw.Draw(img)
    for y in range(screen.lines):
        for x in range(screen.columns):
            a = attr_of(screen, x, y)
            fg, bg = RGB[a & 15], RGB[a >> 4]
            x0, y0 = x * w, y * h
            d.rectangle([x0, y0, x0 + w - 1, y0 + h - 1], fill=bg)
            ch = screen.buffer[y][x].data
            if ch in BOX:
                draw_box(d, ch, x0, y0, w, h, fg)
            elif ch in SHADE:
                draw_shade(d, SHADE[ch], x0, y0, w, h, fg)
            elif ch in BLOCK:
                l, t, r, b = BLOCK[ch]
                d.rectangle([x0 + round(l * w), y0 + round(t * h),
                             x0 + round(r * w) - 1, y0 + round(b * h) - 1], fill=fg)
            elif ch.strip():
                d.text((x0, y0), ch, font=font, fill=fg)
    img.save(out)


def main(bin_dir, out_dir):
    gateway = tempfile.mkdtemp(prefix="tessaro-shots.")
    try:
        for name in ("tessaro", "tessaro.hlp"):
            shutil.copy(os.path.join(bin_dir, name), gateway)
        source = os.path.join(HERE, "..", "..", "examples", "gateway", "KESTRUNE.CFG")
        shutil.copy(source, os.path.join(gateway, "KESTRUNE.CFG"))
        session = Session(os.path.join(gateway, "tessaro"), cwd=gateway, rows=24)
        try:
            session.wait_for("Click me!")
            render(session.screen, os.path.join(out_dir, "tessaro-start.png"))
            session.send("Enter")
            session.send("Alt-s")
            session.wait_for("Domainmapping-Datei")
            render(session.screen, os.path.join(out_dir, "tessaro-main.png"))
            session.send("Esc", "Alt-s", "a")
            session.wait_for("Kestrune-Adresse")
            render(session.screen, os.path.join(out_dir, "tessaro-general.png"))
            session.send("Alt-s", "F1")
            session.wait_for("Kestrune Help")
            session.send("Tab")
            render(session.screen, os.path.join(out_dir, "tessaro-help.png"))
            session.send("Esc")
            session.pump(lambda: "Kestrune Help" not in session.text())
            session.send("Esc")
            session.send("Alt-s", "p")
            session.wait_for("ZConnect-Out Pfad")
            render(session.screen, os.path.join(out_dir, "tessaro-paths.png"))
            session.send("Esc", "Alt-x")
            session.wait_exit()
        finally:
            session.kill()
    finally:
        shutil.rmtree(gateway)
    for name in ("tessaro-start.png", "tessaro-main.png", "tessaro-general.png",
                 "tessaro-help.png", "tessaro-paths.png"):
        print("wrote", os.path.join(out_dir, name))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
