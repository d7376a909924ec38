#!/usr/bin/env python3
"""The menu end to end in a real terminal: "h" on a PTS file of 200,000
points, timed in tmux from the Enter after the file name to the "Done
translating" screen, several runs, the median against the goal:

  "h" on 200,000 points, every listing line echoed    under 120 ms

Each run starts the program afresh in an 80x25 tmux pane (pictures as
characters, so that no start-up question waits), answers the title and
the prompt, and polls the pane until the closing words show.

Usage: tests/bench/menu_in_tmux_bench.py build/quorvel [repetitions] [points]
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def pts_file(points):
    rng = random.Random(200000)
    return "".join("%d,%.3f,%.3f,%.2f,TOPO\r\n" % (
        n, 5000 + rng.uniform(0, 2000), 4000 + rng.uniform(0, 2000), 100 + rng.uniform(0, 20))
        for n in range(1, points + 1))


class pane:
    def __init__(self, program, folder):
        self.socket = os.path.join(folder, ".tmux")
        self.tmux = ["tmux", "-S", self.socket, "-f", "/dev/null"]
        subprocess.run(self.tmux + ["new-session", "-d", "-s", "bench", "-x", "80", "-y", "25",
                                    "-e", "LANG=C.UTF-8", "-e", "QUORVEL_PICTURES=symbols",
                                    "-c", folder, program], check=True)

    def keys(self, *keys, literal=False):
        subprocess.run(self.tmux + ["send-keys", "-t", "bench"] + (["-l"] if literal else []) +
                       list(keys), check=True)

    def screen(self):
        return subprocess.run(self.tmux + ["capture-pane", "-p", "-t", "bench"],
                              capture_output=True, text=True).stdout

    def wait_for(self, text, seconds=30):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if text in self.screen():
                return time.monotonic()
            time.sleep(0.002)
        raise RuntimeError("never showed: " + text + "\n" + self.screen())

    def close(self):
        subprocess.run(self.tmux + ["kill-server"], stderr=subprocess.DEVNULL)


def one_run(program, folder):
    for leftover in ("SITE.H48",):
        if os.path.exists(os.path.join(folder, leftover)):
            os.remove(os.path.join(folder, leftover))
    p = pane(program, folder)
    try:
        time.sleep(0.3)
        p.keys("x")
        p.wait_for("SD[R]>Pts")
        p.keys("h")
        p.wait_for("Filename?")
        p.keys("site.pts", literal=True)
        p.wait_for("Filename? site.pts")
        start = time.monotonic()
        p.keys("Enter")
        done = p.wait_for("Done translating")
        p.keys("x")
        p.wait_for("SD[R]>Pts")
        p.keys("q")
        return done - start
    finally:
        p.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    program = os.path.abspath(sys.argv[1])
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    points = int(sys.argv[3]) if len(sys.argv) > 3 else 200000
    if shutil.which("tmux") is None:
        print("tmux is not installed")
        sys.exit(77)
    folder = tempfile.mkdtemp(prefix="quorvel-menu-bench.")
    try:
        with open(os.path.join(folder, "site.pts"), "w", newline="") as f:
            f.write(pts_file(points))
        times = [one_run(program, folder) for _ in range(repetitions)]
        median = statistics.median(times)
        print("h on %d points in tmux: median %.1f ms of %d runs (%.1f to %.1f), goal under 120 ms"
              % (points, median * 1000, repetitions, min(times) * 1000, max(times) * 1000))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
