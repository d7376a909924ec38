"""Reads `tmux capture-pane -p -e` output on stdin and checks the colours of
the main menu against the classic text palette mapped to the 256-colour
palette."""
import re
import sys

PALETTE = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
           (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
           (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
           (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]


def xterm_rgb(i):
    if i < 232:
        i -= 16
        levels = [0, 95, 135, 175, 215, 255]
        return levels[i // 36], levels[(i // 6) % 6], levels[i % 6]
    v = 8 + 10 * (i - 232)
    return v, v, v


def nearest(rgb):
    return min(range(16, 256), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, xterm_rgb(i))))


def cells(line):
    """(character, fg, bg) per cell; colours as 256-palette indices or None."""
    fg = bg = None
    out = []
    for m in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line):
        if m.group(2) is not None:
            out.append((m.group(2), fg, bg))
            continue
        params = [int(p) if p else 0 for p in m.group(1).split(";")]
        k = 0
        while k < len(params):
            p = params[k]
            if p == 0:
                fg = bg = None
            elif p in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                if p == 38:
                    fg = params[k + 2]
                else:
                    bg = params[k + 2]
                k += 2
            elif p == 39:
                fg = None
            elif p == 49:
                bg = None
            elif 30 <= p <= 37:
                fg = p - 30
            elif 40 <= p <= 47:
                bg = p - 40
            elif 90 <= p <= 97:
                fg = p - 90 + 8
            elif 100 <= p <= 107:
                bg = p - 100 + 8
            k += 1
    return out


def main():
    rows = sys.stdin.read().split("\n")
    c = {n: nearest(PALETTE[n]) for n in range(16)}
    row1, row2, row3 = cells(rows[0]), cells(rows[1]), cells(rows[2])
    problems = []
    if not all(fg == c[11] and bg in (c[0], None) for _, fg, bg in row1[:80]):
        problems.append("banner is not light cyan on black: %r" % (row1[:3],))
    expected = [(1, 7, 8), (10, 8, 7), (19, 7, 8), (28, 8, 7), (37, 7, 8), (45, 8, 7), (53, 7, 8),
                (62, 8, 7), (71, 7, 8), (74, 8, 7), (77, 7, 8), (79, 8, 7), (81, None, None)]
    for (start, fg, bg), (end, _, _) in zip(expected, expected[1:]):
        for col in range(start, end):
            ch, f, b = row2[col - 1]
            if (f, b) != (c[fg], c[bg]):
                problems.append("row 2 column %d %r: %r, want %r" % (col, ch, (f, b), (c[fg], c[bg])))
    if row3 and row3[0][2] != c[3]:
        problems.append("row 3 background %r, want %r" % (row3[0][2], c[3]))
    for p in problems[:10]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__" and sys.argv[1:] == ["menu"]:
    sys.exit(main())
