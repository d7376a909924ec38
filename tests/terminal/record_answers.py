#!/usr/bin/env python3
"""Records what a terminal answers to the program's start-up queries, for
the fixtures of terminal_capabilities_test.cpp. Run it inside the terminal
to be recorded: record_answers.py OUTPUT-FILE. The answer is written as a
C string literal."""
import os, select, sys, termios, time, tty

QUERIES = b"\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\" b"\033[16t" b"\033[c"

def main():
    fd = sys.stdin.fileno()
    saved = termios.tcgetattr(fd)
    tty.setraw(fd)
    got = b""
    try:
        os.write(sys.stdout.fileno(), QUERIES)
        end = time.monotonic() + 2.0
        while time.monotonic() < end:
            ready, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
            if not ready:
                break
            got += os.read(fd, 1024)
            # The device attributes come last: all answers are in.
            if got.rstrip().endswith(b"c") and b"\033[?" in got:
                break
    finally:
        termios.tcsetattr(fd, termios.TCSANOW, saved)
    literal = "".join(chr(b) if 32 <= b < 127 and b not in b'"\\' else "\\%03o" % b for b in got)
    with open(sys.argv[1], "w") as out:
        out.write('"%s"\n' % literal)

main()
