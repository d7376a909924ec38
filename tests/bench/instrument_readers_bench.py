#!/usr/bin/env python3
"""The readers of the instruments' files on 100,000 records each, as whole
processes converting to CSV, against cp of the same bytes (within 8x) and
against the peer reader, totalopenstation, where it reads the kind (at
least 20x faster). Each reader on its coordinate records, and those that
reduce observations on as many shots through the field book (the peer
writes no point of these shots, so it is not timed on them).

Usage: tests/bench/instrument_readers_bench.py build/quorvel [repetitions]
"""
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RECORDS = 100000


def coordinates(seed):
    rng = random.Random(seed)
    for i in range(1, RECORDS + 1):
        yield i, 5000 + rng.uniform(0, 900), 2000 + rng.uniform(0, 900), 100 + rng.uniform(0, 50)


def jobxml():
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n<JOBFile jobName="B" version="5.72">\n'
           '<FieldBook>\n<UnitsRecord ID="1"><DistanceUnits>Metres</DistanceUnits></UnitsRecord>\n']
    for i, n, e, z in coordinates(1):
        grid = "ComputedGrid" if i % 2 else "Grid"
        out.append('<PointRecord ID="%x"><Name>%d</Name><Code>TOPO</Code><Method>KeyedIn</Method>'
                   '<Deleted>false</Deleted><%s><North>%.4f</North><East>%.4f</East>'
                   '<Elevation>%.3f</Elevation></%s></PointRecord>\n' % (i, i, grid, n, e, z, grid))
    out.append("</FieldBook>\n</JOBFile>\n")
    return "".join(out)


def angles(seed):
    rng = random.Random(seed)
    for i in range(1, RECORDS + 1):
        yield i, rng.uniform(0, 360), rng.uniform(80, 100), rng.uniform(2, 300)


def jobxml_shots():
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n<JOBFile jobName="B" version="5.72">\n'
           '<FieldBook>\n<PointRecord ID="p1"><Name>S</Name><Grid><North>5000</North>'
           '<East>2000</East><Elevation>100</Elevation></Grid></PointRecord>\n'
           '<PointRecord ID="p2"><Name>B</Name><Grid><North>5100</North><East>2000</East>'
           '</Grid></PointRecord>\n<StationRecord ID="s1"><StationName>S</StationName>'
           '<TheodoliteHeight>1.5</TheodoliteHeight></StationRecord>\n<TargetRecord ID="t1">'
           '<TargetHeight>1.8</TargetHeight></TargetRecord>\n<BackBearingRecord ID="b1">'
           '<Station>S</Station><BackSight>B</BackSight><Face1HorizontalCircle>10'
           '</Face1HorizontalCircle></BackBearingRecord>\n']
    for i, hz, v, d in angles(7):
        out.append('<PointRecord ID="%x"><Name>%d</Name><Code>TOPO</Code><Deleted>false</Deleted>'
                   '<Circle><HorizontalCircle>%.8f</HorizontalCircle><VerticalCircle>%.8f'
                   '</VerticalCircle><EDMDistance>%.4f</EDMDistance></Circle><StationID>s1'
                   '</StationID><TargetID>t1</TargetID><BackBearingID>b1</BackBearingID>'
                   '</PointRecord>\n' % (i + 2, i, hz, v, d))
    out.append("</FieldBook>\n</JOBFile>\n")
    return "".join(out)


def zeiss_r5_shots():
    out = ["For R5|Adr 0001|TR OR.COOR|                   |                   |                   |\r\n"
           "For R5|Adr 0002|KR A     0|X     5100.000 m   |Y     2000.000 m   |                   |\r\n"
           "For R5|Adr 0003|TR        |m     0.999198     |Om     21.9645 grd |                   |\r\n"
           "For R5|Adr 0004|KR S     0|X     5000.000 m   |Y     2000.000 m   |Z      100.000 m   |\r\n"
           "For R5|Adr 0005|TR POLAR  |                   |                   |                   |\r\n"
           "For R5|Adr 0006|TR INPUT  |th       1.500 m   |ih       1.486 m   |                   |\r\n"]
    for i, hz, v, d in angles(8):
        # Ids of seven digits, beyond the four of the block, so that none repeats.
        out.append("For R5|Adr %04d|KR TP%7d|Hz %10.4f grd  |V1 %10.4f grd  |SD %12.3f m   |\r\n" %
                   (i % 10000, i, hz / 0.9, v / 0.9, d))
    return "".join(out)


def tps1200_shots():
    out = ["                              System 1200 Data Export - File Begin\r\n" + "+" * 96 +
           "\r\n\r\n\r\nTPS Station\r\n-----------\r\nStation ID                E"
           "                N                H                hi\r\n"
           "OA6                    450398.831       205884.254           56.973            1.643"
           "\r\n\r\nTPS Measurements\r\n----------------\r\nPoint ID                  Hz"
           "                V                SD               HD               dH"
           "               hr           Add. Const      atm/geom ppm\r\n"]
    for i, hz, v, d in angles(9):
        z = math.radians(v)
        dms = lambda a: "%d.%02d%02d" % (int(a), int(a * 60) % 60, int(a * 3600) % 60)
        out.append("%-22d %12s     %12s     %12.3f     %12.3f     %12.3f     %12.3f     0.0344"
                   "        0/       0\r\n" % (i, dms(hz), dms(v), d, d * math.sin(z),
                                                d * math.cos(z), 1.5))
    return "".join(out)


def area():
    out = ["2=1\r\n37=5000.000\r\n38=2000.000\r\n39=100.000\r\n3=1.500\r\n"]
    for i, n, e, z in coordinates(2):
        out.append("5=%d\r\n4=TOPO\r\n6=1.500\r\n7=123.4567\r\n8=91.2345\r\n9=45.678\r\n"
                   "37=%.3f\r\n38=%.3f\r\n39=%.3f\r\n0=Measured point\r\n" % (i, n, e, z))
    return "".join(out)


def zeiss_r5():
    out = ["For R5|Adr 0001|TR OR.COOR|                   |                   |                   |\r\n"]
    for i, n, e, z in coordinates(3):
        out.append("For R5|Adr %04d|KR TOP%4d|X %12.3f m   |Y %12.3f m   |Z %12.3f m   |\r\n" %
                   (i % 10000, i % 10000, n, e, z))
    return "".join(out)


def zeiss_rec500():
    # In the columns of the sample, which the peer reads by column.
    out = ["   0001 OR.COOR" + " " * 64 + "\r\n"]
    for i, n, e, z in coordinates(4):
        out.append("   %04d %19d 0863    X%13.3f Y%14.3f Z%10.3f \r\n" % (i % 10000, i, n, e, z))
    return "".join(out)


def tcr705():
    out = ["Survey.\r\nJOB      B1\r\nINS. TYPE.    TCR705\r\n\r\nSETUP SN      1000\r\n"
           "IH     1.500\r\n\r\nOrientation Station          0\r\n- - - - - - - - -\r\n"]
    for i, n, e, z in coordinates(5):
        out.append("%10d, %10.3f, %10.3f, %10.3f, WALL01 --------\r\n" % (i, e, n, z))
    out.append("\r\nFile End.\r\n")
    return "".join(out)


def tps1200():
    out = ["                              System 1200 Data Export - File Begin\r\n" + "+" * 96 +
           "\r\n\r\n\r\nTPS Station\r\n-----------\r\nStation ID                E"
           "                N                H                hi\r\n"
           "OA6                    450398.831       205884.254           56.973            1.643"
           "\r\n\r\nLines\r\n-----\r\nPoint ID                  E                N"
           "                H                  Class       Point Code          Line ID        "
           "Line Code\r\n"]
    for i, n, e, z in coordinates(6):
        out.append("%-22d %10.3f       %10.3f           %6.3f             MEAS          "
                   "Line0001               RT\r\n" % (i, 450000 + e, 205000 + n, z))
    return "".join(out)


# name, file, what makes it, the peer's format (None: the peer reads no such file)
KINDS = [("JobXML", "b.jxl", jobxml, None),
         ("JobXML shots", "s.jxl", jobxml_shots, None),
         ("AREA", "b.are", area, "trimble_are"),
         ("Zeiss R5", "b.r5", zeiss_r5, "zeiss_r5"),
         ("Zeiss R5 shots", "s.r5", zeiss_r5_shots, None),
         ("Zeiss REC 500", "b.rec", zeiss_rec500, "zeiss_rec_500"),
         ("TCR 705", "b705", tcr705, "leica_tcr_705"),
         ("System 1200", "b1200", tps1200, "leica_tcr_1205"),
         ("System 1200 shots", "s1200", tps1200_shots, None)]


def median_seconds(command, repetitions, cwd):
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        subprocess.run(command, cwd=cwd, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    quorvel = os.path.abspath(sys.argv[1])
    repetitions = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    peer = shutil.which("totalopenstation-cli-parser")
    with tempfile.TemporaryDirectory() as work:
        print("%d records each, medians of %d (%d cores)" % (RECORDS, repetitions, os.cpu_count()))
        for name, file, make, peer_format in KINDS:
            with open(os.path.join(work, file), "w", newline="") as f:
                f.write(make())
            size = os.path.getsize(os.path.join(work, file)) / 1e6
            ours = median_seconds([quorvel, "convert", file, "-q", "-o", "o.csv", "--overwrite"],
                                  repetitions, work)
            cp = median_seconds(["cp", file, "copy"], repetitions, work)
            line = "%-17s %6.1f MB  quorvel %8.1f ms  cp %6.1f ms  %5.1fx cp (goal <= 8)" % (
                name, size, ours * 1000, cp * 1000, ours / cp)
            if peer and peer_format:
                theirs = median_seconds([peer, "-i", file, "-f", peer_format, "-t", "csv", "-o",
                                         "p.csv", "--overwrite"], 1, work)
                line += "  peer %8.0f ms  %6.0fx faster (goal >= 20)" % (theirs * 1000,
                                                                        theirs / ours)
            print(line, flush=True)


if __name__ == "__main__":
    main()
