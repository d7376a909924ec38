"""Drawings as two independent DXF readers find them, for the tests.

    /usr/bin/python3 cad_check.py audit DRAWING...
        each drawing loads in ezdxf, whose audit (the checks a CAD program
        makes on opening) finds no error and applies no fix; ogrinfo, where
        it is installed, reads it with no error or warning. Says what was
        found and exits 1 otherwise.

    /usr/bin/python3 cad_check.py lines DRAWING
        one line per polyline of the model space: its layer, its linetype,
        its flags (closed, 3d) and its vertices "e,n,z" as repr gives them.
"""
import shutil
import subprocess
import sys

import ezdxf


def audit(path):
    problems = []
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems += ["ezdxf error: %s" % e.message for e in auditor.errors]
    problems += ["ezdxf fix: %s" % f.message for f in auditor.fixes]
    if shutil.which("ogrinfo"):
        run = subprocess.run(["ogrinfo", "-ro", "-al", "-q", path], capture_output=True, text=True)
        said = run.stdout + run.stderr
        if run.returncode != 0 or "ERROR" in said or "Warning" in said:
            problems.append("ogrinfo: %s" % said.strip()[:400])
    return problems


def lines(path):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace().query("POLYLINE"):
        flags = ("closed " if e.is_closed else "") + ("3d" if e.is_3d_polyline else "2d")
        vertices = " ".join("%r,%r,%r" % tuple(v.dxf.location) for v in e.vertices)
        print("%s|%s|%s|%s" % (e.dxf.layer, e.dxf.get("linetype", "BYLAYER"), flags, vertices))


def main():
    if sys.argv[1] == "lines":
        lines(sys.argv[2])
        return 0
    failed = False
    for path in sys.argv[2:]:
        for problem in audit(path):
            print("%s: %s" % (path, problem))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
