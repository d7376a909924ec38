"""Reads `tmux capture-pane -p -e` output of the drafting screen on stdin and
checks the colours of its rows: the help box dark grey on white, the current
layer black on cyan, a refused point light grey on red."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from check_colours import PALETTE, cells, nearest  # noqa: E402


def main():
    # tmux carries the colours from one row to the next: read the rows as
    # one run of 80-cell rows (capture-pane -N keeps trailing blanks).
    run = cells("".join(sys.stdin.read().split("\n")))
    rows = [run[i:i + 80] for i in range(0, len(run), 80)]
    c = {n: nearest(PALETTE[n]) for n in range(16)}
    # (row, first column, last column, fg, bg), 1-based.
    wanted = [(6, 2, 36, 8, 15), (13, 2, 36, 8, 15), (15, 1, 21, 0, 3), (17, 1, 20, 0, 3),
              (23, 2, 30, 7, 4)]
    problems = []
    for row, first, last, fg, bg in wanted:
        for col in range(first, last + 1):
            ch, f, b = rows[row - 1][col - 1]
            if (f, b) != (c[fg], c[bg]):
                problems.append("row %d column %d %r: %r, want %r" % (row, col, ch, (f, b), (c[fg], c[bg])))
    for p in problems[:10]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
