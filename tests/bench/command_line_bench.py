#!/usr/bin/env python3
"""Whole processes of the command line side by side, several repetitions
each, medians and their ratios against the goals:

  quorvel convert big.dxf (30,000 annotated points)  against ogr2ogr -f CSV    at least 20x faster
  quorvel convert coded.pts --linework (100,000)     against ezdxf_linework.py  at least 20x faster
  quorvel convert of 50,000 SDR33 observations      against cp of the bytes   within 20x
  quorvel --version                                 start-up                   under 5 ms
  100 SDR33 dumps with -j 8                         against -j 1               at least 5x
  PTS to CSV (columns reordered), CSV to PTS of     against mawk printing the  faster, and within
    1,000,000 points                                columns; cp of the source  8x cp
  GeoJSON, KML of 1,000,000 points (EPSG:2232)      against ogr2ogr from a     at least 10x faster,
                                                    CSV of them; cp            within 15x cp
  GeoPackage of the 1,000,000 points of a CSV       against ogr2ogr from that  at least as fast
    (EPSG:2232); a Shapefile of them                CSV to the same kind
  1,000 small SDR33 dumps with -j 8                 against -j 1               at least 5x faster
  2,000 of them                                     against 1,000              at most 2.1x
  with --memory: the peak memory of each streamed   (getrusage of the child)   under 64 MB
    conversion of 10,000,000 points

Usage: tests/bench/command_line_bench.py build/quorvel [repetitions] [--memory] [--gis]
(--gis: the GeoPackage and Shapefile rows alone)
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def padded(text, width):
    return text[:width].ljust(width)


def sdr33_dump(observations, seed):
    """A 4-character dump as the SDR33 benchmark makes: a station, a
    backsight, observations of which every tenth asks for a suffix point."""
    rng = random.Random(seed)
    lines = ["02TP1   5000.000  5000.000  100.000   1.5       STATION",
             "07TP1   2   0         0", "03NM1.5"]
    for i in range(observations):
        values = "".join(padded("%.4f" % v, 10) for v in (
            rng.uniform(5, 500), rng.uniform(80, 100), rng.uniform(0, 360)))
        lines.append("09F11   " + padded(str(i % 9998 + 2), 4) + values +
                     ("CURB&.5" if i % 10 == 0 else "SHOT"))
    return "\r\n".join(lines) + "\r\n"


def annotated_points(points):
    """The PTS file whose annotation is the drawing of the DXF benchmark."""
    rng = random.Random(30000)
    return "".join("%d,%.6f,%.6f,%g,TOPO\r\n" % (
        n, 5000 + rng.uniform(0, 2000), 4000 + rng.uniform(0, 2000), (100 + n % 50) / 4)
        for n in range(1, points + 1))


CODES = ("CURB", "FENCE", "EP", "BLDG", "TOPWALL")


def coded_points(points):
    """Points of a topographic survey whose codes make lines: five codes
    shot in runs that interleave, fences begun and ended, buildings closed,
    and ground shots of no code between them."""
    rng = random.Random(100000)
    lines, run = [], 0
    for n in range(1, points + 1):
        if n % 7 == 0:
            description = "GS"
        else:
            code = CODES[(n // 11) % len(CODES)]
            run += 1
            modifier = ""
            if code == "FENCE" and run % 40 == 1:
                modifier = " B"
            elif code == "FENCE" and run % 40 == 0:
                modifier = " E"
            elif code == "BLDG" and run % 4 == 0:
                modifier = " C"
            description = code + modifier
        lines.append("%d,%.4f,%.4f,%.3f,%s\r\n" % (
            n, 5000 + rng.uniform(0, 2000), 4000 + rng.uniform(0, 2000), 100 + rng.uniform(0, 20),
            description))
    return "".join(lines)


CODE_TABLE = ("CURB               03        DASHED\r\nFENCE              05        HIDDEN\r\n"
              "EP                 02        CONTINUOUS\r\nBLDG               07        CENTER\r\n"
              "TOPWALL            01        PHANTOM\r\n")


def median_seconds(command, repetitions, cwd, before=None):
    """A list is run as it is; a string by the shell (a redirection)."""
    times = []
    for _ in range(repetitions):
        if before:
            before()
        start = time.perf_counter()
        subprocess.run(command, cwd=cwd, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       shell=isinstance(command, str))
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def peak_megabytes(command, cwd):
    """The largest resident size of the process, from the system's account."""
    child = subprocess.Popen(command, cwd=cwd, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if status != 0:
        raise RuntimeError("%s failed" % " ".join(command))
    return usage.ru_maxrss / 1024


def survey_points(points, seed, pts):
    """Points of a state plane in US feet (EPSG:2232), as PTS or CSV lines."""
    rng = random.Random(seed)
    form = "%d, %.4f, %.4f, %.3f,SHOT%d\r\n" if pts else "%d,%.4f,%.4f,%.3f,SHOT%d\r\n"
    return (form % (i, 1000000 + rng.uniform(0, 20000), 3000000 + rng.uniform(0, 20000),
                    5000 + rng.uniform(0, 100), i % 17) for i in range(1, points + 1))


def write_lines(path, lines, header=None):
    with open(path, "w", newline="") as f:
        if header:
            f.write(header)
        for line in lines:
            f.write(line)


def gis_rows(quorvel, work, repetitions, remove, rows):
    """GeoPackage and Shapefile of a million points, each against ogr2ogr
    from the same CSV to the same kind, both with their defaults (a
    GeoPackage's spatial index made)."""
    if not shutil.which("ogr2ogr"):
        return
    csv = "g1m.csv"
    write_lines(os.path.join(work, csv), survey_points(1000000, 10, False),
                "Point,Northing,Easting,Elevation,Description\r\n")
    times = max(1, repetitions // 3)
    for what, kind, driver, files in (
            ("GeoPackage (1,000,000 points)", "gpkg", "GPKG", ["gpkg"]),
            ("Shapefile (1,000,000 points)", "shp", "ESRI Shapefile",
             ["shp", "shx", "dbf", "prj", "cpg"])):
        mine = median_seconds([quorvel, "convert", csv, "-o", "o." + kind, "--crs", "EPSG:2232"],
                              times, work, remove(*["o." + e for e in files]))
        ogr = median_seconds(["ogr2ogr", "-f", driver, "og." + kind, csv, "-oo",
                              "X_POSSIBLE_NAMES=Easting", "-oo", "Y_POSSIBLE_NAMES=Northing", "-oo",
                              "Z_POSSIBLE_NAMES=Elevation", "-a_srs", "EPSG:2232"],
                             times, work, remove(*["og." + e for e in files]))
        rows.append((what, mine, "ogr2ogr", ogr, ogr / mine,
                     "faster, goal >= 1" if kind == "gpkg" else "faster"))


def print_rows(rows, repetitions):
    print("%d repetitions each, medians (%d cores)" % (repetitions, os.cpu_count()))
    for what, ours, other, theirs, ratio, goal in rows:
        line = "%-38s %9.2f ms" % (what, ours * 1000)
        if other:
            line += "   %-16s %9.2f ms   ratio %6.1f (%s)" % (other, theirs * 1000, ratio, goal)
        else:
            line += "   (%s)" % goal
        print(line)


def main():
    quorvel = os.path.abspath(sys.argv[1])
    memory = "--memory" in sys.argv[2:]
    gis_only = "--gis" in sys.argv[2:]
    numbers = [a for a in sys.argv[2:] if a.isdigit()]
    repetitions = int(numbers[0]) if numbers else 7
    work = tempfile.mkdtemp(prefix="quorvel-cli-bench-")
    try:
        def remove(*names):
            return lambda: [os.remove(os.path.join(work, n)) for n in names
                            if os.path.exists(os.path.join(work, n))]

        rows = []
        if gis_only:
            gis_rows(quorvel, work, repetitions, remove, rows)
            print_rows(rows, repetitions)
            return
        with open(os.path.join(work, "points.pts"), "w", newline="") as f:
            f.write(annotated_points(30000))
        subprocess.run([quorvel, "convert", "points.pts", "big.dxf"], cwd=work, check=True)
        with open(os.path.join(work, "job.sdr"), "w", newline="") as f:
            f.write(sdr33_dump(50000, 33))
        os.mkdir(os.path.join(work, "many"))
        small = sdr33_dump(20000, 34)
        for i in range(100):
            with open(os.path.join(work, "many", "d%03d.sdr" % i), "w", newline="") as f:
                f.write(small)
        many = sorted("many/" + n for n in os.listdir(os.path.join(work, "many")))

        dxf = median_seconds([quorvel, "convert", "big.dxf"], repetitions, work,
                             remove("big.PTS", "big.TXT", "1big.DXF"))
        if shutil.which("ogr2ogr"):
            # As the DXF benchmark's anchor: the points as WKT, to standard output.
            ogr = median_seconds(["ogr2ogr", "-f", "CSV", "/vsistdout/", "big.dxf", "-lco",
                                  "GEOMETRY=AS_WKT"], repetitions, work)
            rows.append(("convert big.dxf (30,000 points)", dxf, "ogr2ogr -f CSV", ogr,
                         ogr / dxf, "faster, goal >= 20"))
        with open(os.path.join(work, "coded.pts"), "w", newline="") as f:
            f.write(coded_points(100000))
        with open(os.path.join(work, "codes.dat"), "w", newline="") as f:
            f.write(CODE_TABLE)
        lines = median_seconds([quorvel, "convert", "coded.pts", "coded.dxf", "--linework",
                                "codes.dat"], repetitions, work, remove("coded.dxf"))
        peer = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ezdxf_linework.py")
        if subprocess.run(["/usr/bin/python3", "-c", "import ezdxf"]).returncode == 0:
            ezdxf_time = median_seconds(["/usr/bin/python3", peer, "coded.pts", "codes.dat",
                                         "peer.dxf"], max(3, repetitions // 2), work)
            rows.append(("convert --linework (100,000 pts)", lines, "ezdxf script", ezdxf_time,
                         ezdxf_time / lines, "faster, goal >= 20"))
        sdr = median_seconds([quorvel, "convert", "job.sdr"], repetitions, work,
                             remove("job.pts"))
        cp = median_seconds(["cp", "job.sdr", "copy.sdr"], repetitions, work, remove("copy.sdr"))
        rows.append(("convert job.sdr (50,000 obs.)", sdr, "cp", cp, sdr / cp,
                     "slower, goal <= 20"))
        version = median_seconds([quorvel, "--version"], repetitions * 3, work)
        rows.append(("--version", version, "", 0, 0, "goal < 5 ms"))
        clear = lambda: shutil.rmtree(os.path.join(work, "out"), ignore_errors=True)
        one = median_seconds([quorvel, "convert", "-q", "-d", "out", "-j", "1", *many],
                             repetitions, work, lambda: (clear(), os.mkdir(os.path.join(work, "out"))))
        eight = median_seconds([quorvel, "convert", "-q", "-d", "out", "-j", "8", *many],
                               repetitions, work, lambda: (clear(), os.mkdir(os.path.join(work, "out"))))
        rows.append(("100 dumps -j 8", eight, "-j 1", one, one / eight, "faster, goal >= 5"))

        # A million points, each way, against mawk and cp.
        write_lines(os.path.join(work, "p1m.pts"), survey_points(1000000, 7, True))
        write_lines(os.path.join(work, "p1m.csv"), survey_points(1000000, 8, False))
        cp_pts = median_seconds(["cp", "p1m.pts", "copy.pts"], repetitions, work,
                                remove("copy.pts"))
        cp_csv = median_seconds(["cp", "p1m.csv", "copy.csv"], repetitions, work,
                                remove("copy.csv"))
        for what, ours, theirs, copy in (
                ("PTS to CSV (1,000,000 points)",
                 [quorvel, "convert", "p1m.pts", "-o", "o.csv", "--columns", "PENZD"],
                 "mawk -F, -v OFS=, '{print $1,$3,$2,$4,$5}' p1m.pts > o2.csv", cp_pts),
                ("CSV to PTS (1,000,000 points)", [quorvel, "convert", "p1m.csv", "-o", "o.pts"],
                 "mawk -F, -v OFS=, '{print $1,$2,$3,$4,$5}' p1m.csv > o2.pts", cp_csv)):
            mine = median_seconds(ours, repetitions, work, remove("o.csv", "o.pts"))
            if shutil.which("mawk"):
                awk = median_seconds(theirs, repetitions, work, remove("o2.csv", "o2.pts"))
                rows.append((what, mine, "mawk", awk, awk / mine, "faster, goal > 1"))
            rows.append((what, mine, "cp", copy, mine / copy, "slower, goal <= 8"))
        write_lines(os.path.join(work, "p1m_h.csv"), survey_points(1000000, 8, False),
                    "Point,Northing,Easting,Elevation,Description\r\n")
        for kind in ("geojson", "kml"):
            what = "%s (1,000,000 points)" % ("GeoJSON" if kind == "geojson" else "KML")
            mine = median_seconds([quorvel, "convert", "p1m.pts", "-o", "o." + kind, "--crs",
                                   "EPSG:2232"], repetitions, work, remove("o." + kind))
            if shutil.which("ogr2ogr"):
                ogr = median_seconds(
                    ["ogr2ogr", "-f", "GeoJSON" if kind == "geojson" else "KML", "og." + kind,
                     "p1m_h.csv", "-oo", "X_POSSIBLE_NAMES=Easting", "-oo",
                     "Y_POSSIBLE_NAMES=Northing", "-s_srs", "EPSG:2232", "-t_srs", "EPSG:4326"],
                    max(1, repetitions // 3), work, remove("og." + kind))
                rows.append((what, mine, "ogr2ogr", ogr, ogr / mine, "faster, goal >= 10"))
            rows.append((what, mine, "cp", cp_pts, mine / cp_pts, "slower, goal <= 15"))

        gis_rows(quorvel, work, repetitions, remove, rows)

        # Batches of small dumps: the cores used, and the time as they grow.
        small = sdr33_dump(20, 34)
        for count in (1000, 2000):
            folder = os.path.join(work, "dumps%d" % count)
            os.mkdir(folder)
            for i in range(count):
                with open(os.path.join(folder, "d%04d.sdr" % i), "w", newline="") as f:
                    f.write(small)
        dumps = {count: sorted("dumps%d/" % count + n for n in os.listdir(
            os.path.join(work, "dumps%d" % count))) for count in (1000, 2000)}
        fresh = lambda: (clear(), os.mkdir(os.path.join(work, "out")))
        batch = {(count, jobs): median_seconds(
            [quorvel, "convert", "-q", "-d", "out", "-j", str(jobs), *dumps[count]], repetitions,
            work, fresh) for count in (1000, 2000) for jobs in (1, 8)}
        rows.append(("1,000 dumps -j 8", batch[1000, 8], "-j 1", batch[1000, 1],
                     batch[1000, 1] / batch[1000, 8], "faster, goal >= 5"))
        for jobs in (1, 8):
            rows.append(("2,000 dumps -j %d" % jobs, batch[2000, jobs], "1,000", batch[1000, jobs],
                         batch[2000, jobs] / batch[1000, jobs], "slower, goal <= 2.1"))

        if memory:
            # Ten million points through every streamed conversion.
            write_lines(os.path.join(work, "p10m.pts"), survey_points(10000000, 9, True))
            peaks = []
            for what, command in (
                    ("PTS to CSV", ["p10m.pts", "-o", "m.csv"]),
                    ("CSV to PTS", ["m.csv", "-o", "m.pts"]),
                    ("PTS to LandXML", ["p10m.pts", "-o", "m.xml"]),
                    ("LandXML to CSV", ["m.xml", "-o", "m2.csv"]),
                    ("PTS to GeoJSON", ["p10m.pts", "-o", "m.geojson", "--crs", "EPSG:2232"]),
                    ("PTS to KML", ["p10m.pts", "-o", "m.kml", "--crs", "EPSG:2232"])):
                peaks.append((what, peak_megabytes([quorvel, "convert", *command], work)))
            for what, peak in peaks:
                rows.append(("peak, %s (10,000,000)" % what, 0, "", 0, 0,
                             "%.1f MB, goal < 64 MB" % peak))

        print_rows(rows, repetitions)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
