#!/usr/bin/env bash
# The drafting key in a real terminal: a small job drafted with lines, a left
# and a right curve and a layer change; the screen rows and their colours;
# the drawing read back byte for byte and with ezdxf; the radii check ending
# the program with a closed drawing.
source "$(dirname "$0")/tmux_lib.bash"

crlf() { printf '%s\r\n' "$@"; }
answer() { type_text "$1"; keys Enter; }

# Radius point 10 at E 1000, N 1000; 1 east of it, 2 north, 3 west.
crlf '1,1000,1100,100.5,CURB' '2,1100,1000,99,CURB' '3,1000,900,-1,W' '10,1000,1000,101,RP' \
  '4,1100.03,1000,0,FAR' >"$work/job.pts"
crlf 'CURB               03        DASHED' 'EDGE               02        CONTINUOUS' >"$work/Layers.Dat"
printf 'an old index' >"$work/job.RAN"

start_program
sleep 0.5
keys Space
wait_for "SD[R]>Pts"

keys p
wait_for "(include the extension):"
[ "$(row 4)" = " Quorvel  Pts>DXF  drafting" ] || fail "credit banner: $(row 4)"
answer job.pts
wait_for "Do NOT include extension -"
[ "$(row 3)" = "job.pts( 5  points)" ] || fail "row 3: $(row 3)"
answer job.dwg
wait_for "Drawing scale?"
[ "$(row 4)" = "Target: job.DXF" ] || fail "row 4: $(row 4)"
answer 30
wait_for "Layer name?"
[ "$(row 5)" = "Drawing scale:  30" ] || fail "row 5: $(row 5)"
[ "$(row 6)" = "  Specify layer name at any time by" ] || fail "help box: $(row 6)"
answer cUrB
wait_for " Enter beg. point number"
[ "$(row 15)" = " Current layer:  CURB" ] || fail "row 15: $(row 15)"

# 1, then a left curve to 2 with its chord, a line to 3; a number the job
# lacks is refused on row 23 and asked again.
answer 1
wait_for " Next point number?"
answer '*10'
wait_for " Enter P.T. number ?"
answer 2
wait_for "Curve left? Press [L][Enter]. Right? Press [R][Enter]"
answer x
wait_for " * Invalid response - Try again *"
answer l
wait_for " Next point number?"
answer 99
wait_for " No point 99 in job.pts - try again"
[ "$(row 19)" = " Next point number?" ] || fail "the prompt after a refusal: $(row 19)"
screen_colours | /usr/bin/python3 "$(dirname "$0")/drafting_colours.py" || fail "drafting colours"
answer 3
wait_for " To point:  3"
[ "$(row 17)" = " From point:  2                    To point:  3" ] || fail "row 17: $(row 17)"
[ "$(row 23)" = "" ] || fail "the refusal stayed: $(row 23)"

# Layer EDGE, then a right curve from 3 to 1 at the beginning prompt: no chord.
answer n
wait_for "Layer name?"
answer edge
wait_for " Current layer:  EDGE"
answer '*10'
wait_for " Enter P.T. number ?"
answer 1
wait_for "Curve left?"
answer R
wait_for " Next point number?"
answer Q
wait_for "SD[R]>Pts"

# The drawing, written here independently of the program: every group a
# code line and a value line, numbers as print items.
/usr/bin/python3 - "$work" <<'PY' || fail "job.DXF differs"
import sys
work = sys.argv[1]
def num(v):
    t = ("%.10f" % abs(v)).rstrip("0").rstrip(".")
    if t.startswith("0."):
        t = t[1:]
    return ("-" if v < 0 else " ") + (t or "0") + " "
out = []
def g(code, value):
    out.append(" %d " % code)
    out.append(value if isinstance(value, str) else num(value))
for v in ["SECTION", "HEADER"]: pass
g(0, "SECTION"); g(2, "HEADER"); g(9, "$ACADVER"); g(1, "AC1006"); g(0, "ENDSEC")
# The tables: the solid linetype and the curb's dashes at scale 30; the
# layers of Layers.Dat, then those of the annotations.
g(0, "SECTION"); g(2, "TABLES"); g(0, "TABLE"); g(2, "LTYPE"); g(70, 2)
g(0, "LTYPE"); g(2, "CONTINUOUS"); g(70, 0); g(3, "Solid line"); g(72, 65); g(73, 0); g(40, 0)
g(0, "LTYPE"); g(2, "DASHED"); g(70, 0); g(3, "Dashed __ __ __ __ __ __ __ __"); g(72, 65); g(73, 2)
g(40, 22.5); g(49, 15); g(49, -7.5)
g(0, "ENDTAB"); g(0, "TABLE"); g(2, "LAYER"); g(70, 6)
for name, colour, linetype in [("CURB", 3, "DASHED"), ("EDGE", 2, "CONTINUOUS"), ("PNT", 7, "CONTINUOUS"),
                               ("NUM", 14, "CONTINUOUS"), ("PNTNOTE", 10, "CONTINUOUS"),
                               ("SPOTSHOTS", 1, "CONTINUOUS")]:
    g(0, "LAYER"); g(2, name); g(70, 0); g(62, colour); g(6, linetype)
g(0, "ENDTAB"); g(0, "ENDSEC")
g(0, "SECTION"); g(2, "ENTITIES")
h = 2
for p, n, e, z, d in [(1, 1000, 1100, 100.5, "CURB"), (2, 1100, 1000, 99, "CURB"), (3, 1000, 900, 0, "W"),
                      (10, 1000, 1000, 101, "RP"), (4, 1100.03, 1000, 0, "FAR")]:
    g(0, "POINT"); g(8, "PNT"); g(10, e); g(20, n)
    g(0, "TEXT"); g(8, "NUM"); g(62, 14); g(10, e + h / 2); g(20, n + h / 2); g(40, h); g(1, p)
    g(0, "TEXT"); g(8, "PNTNOTE"); g(62, 10); g(10, e + h / 2); g(20, n - 1.5 * h); g(40, h); g(1, d)
    g(0, "TEXT"); g(8, "SPOTSHOTS"); g(62, 1); g(40, h); g(10, e + h / 2); g(20, n - 3 * h); g(1, z)
def layer(name, linetype, colour):
    g(8, name); g(6, linetype); g(62, colour)
g(0, "ARC"); layer("CURB", "DASHED", "03"); g(10, 1000); g(20, 1000); g(40, 100); g(50, 0); g(51, 90)
g(0, "LINE"); layer("CURB", "DASHED", "03"); g(10, 1100); g(20, 1000); g(11, 1000); g(21, 1100)
g(0, "LINE"); layer("CURB", "DASHED", "03"); g(10, 1000); g(20, 1100); g(11, 900); g(21, 1000)
g(0, "ARC"); layer("EDGE", "CONTINUOUS", "02"); g(10, 1000); g(20, 1000); g(40, 100); g(50, 0); g(51, 180)
g(0, "ENDSEC"); g(0, "EOF")
want = "".join(line + "\r\n" for line in out).encode()
got = open(work + "/job.DXF", "rb").read()
if got != want:
    import difflib
    for line in list(difflib.unified_diff(want.decode().split("\r\n"), got.decode().split("\r\n"), lineterm=""))[:20]:
        print(line)
    sys.exit(1)
PY
cmp -s "$work/job.pts" "$work/srcbak.bak" || fail "srcbak.bak is not the source"
[ "$(cat "$work/job.RAN")" = "an old index" ] || fail "job.RAN was touched"
if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
  /usr/bin/python3 - "$work/job.DXF" <<'PY' || fail "ezdxf reads another drawing"
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
arcs = [(a.dxf.layer, a.dxf.radius, a.dxf.start_angle, a.dxf.end_angle) for a in msp.query("ARC")]
assert arcs == [("CURB", 100, 0, 90), ("EDGE", 100, 0, 180)], arcs
lines = [(l.dxf.layer, tuple(l.dxf.start)[:2], tuple(l.dxf.end)[:2]) for l in msp.query("LINE")]
assert lines == [("CURB", (1100, 1000), (1000, 1100)), ("CURB", (1000, 1100), (900, 1000))], lines
assert len(msp.query("POINT")) == 5 and len(msp.query("TEXT")) == 15
PY
  # Every linetype and layer it names is defined: ezdxf's audit fixes nothing.
  /usr/bin/python3 "$source_dir/tests/support/cad_check.py" audit "$work/job.DXF" ||
    fail "a drawing that a CAD program fixes"
fi

# The radii check: 4 is 100.03 from the centre. The drawing keeps its end
# lines and the program ends with the message left on the terminal.
keys p
wait_for "(include the extension):"
answer job.pts
wait_for "Do NOT include extension -"
answer radii
wait_for "Drawing scale?"
answer ""
wait_for "Layer name?"
answer curb
wait_for " Enter beg. point number"
answer 1
answer '*10'
wait_for " Enter P.T. number ?"
answer 4
wait_for "Curve left?"
answer l
wait_for_exit
[ "$(cat "$work/.status")" = "0" ] || fail "exit status $(cat "$work/.status")"
screen | grep -qF "RADII ARE DIFFERENT LENGTHS (exceeds .02) - PLEASE CORRECT" || fail "radii message"
tail -c 23 "$work/radii.DXF" | cmp -s - <(printf ' 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n') || fail "radii.DXF has no end lines"
echo "drafting end to end: ok"
