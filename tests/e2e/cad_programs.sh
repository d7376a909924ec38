#!/usr/bin/env bash
# The drawings of the program in the programs a surveyor's office opens them
# with. Every drawing it writes (the README's drafting session in a real
# terminal, the command line's drawing of points with and without the lines
# of the field codes, the numbering drawing of the DXF import) loads in
# ezdxf with nothing for its audit to fix and in GDAL with no error;
# LibreCAD draws the lines in their linetypes; GDAL finds the lines of a
# real survey's codes as LineString Z features of the right layers and
# vertex counts; the DXF import of such a drawing gives back its points.
source "$(dirname "$0")/tmux_lib.bash"
/usr/bin/python3 -c 'import ezdxf' 2>/dev/null || { echo "SKIP: no ezdxf"; exit 77; }
command -v ogrinfo >/dev/null || { echo "SKIP: no ogrinfo"; exit 77; }
check="/usr/bin/python3 $source_dir/tests/support/cad_check.py"
answer() { type_text "$1"; keys Enter; }
cp "$source_dir"/examples/* "$work"
cd "$work"

# The README's drafting session: the curb (dashed) with its curve, the lot
# and the building.
start_program
sleep 0.5
keys Space
wait_for "SD[R]>Pts"
keys p
wait_for "(include the extension):"
answer site.pts
wait_for "Do NOT include extension -"
answer site
wait_for "Drawing scale?"
answer ""
wait_for "Layer name?"
answer curb
for point in 20 21 27 '*30' 28 L n lot 10 11 12 13 10 n bldg 60 61 62 63 60; do
  wait_for "?"
  answer "$point"
  sleep 0.05
done
answer q
wait_for "SD[R]>Pts"
grep -q $'\r\nARC\r\n 8 \r\nCURB\r\n 6 \r\nDASHED\r\n' site.DXF || fail "the curb's curve is not drawn"

# The command line's drawings of the same points, the lines of the codes
# of Layers.Dat (CURB, LOT, BLDG) with them or not.
"$program" convert site.pts points.dxf
"$program" convert site.pts lines.dxf --linework
"$program" convert site.pts flat.dxf --linework --2d --3d
"$program" convert lines.dxf --first-number 40000 -q
[ "$(head -c 6 lines.PTS)" = "40000," ] || fail "the command line numbers past 32767: $(head -1 lines.PTS)"
$check audit site.DXF points.dxf lines.dxf flat.dxf 1lines.DXF || fail "a drawing a CAD program fixes"

# The DXF import of the drawing with its lines gives back the places of the
# points, in their order (a place met twice once: the manhole's rim and
# invert share theirs).
awk -F, '!seen[$2 FS $3]++ { printf "%.4f %.4f\n", $2, $3 }' site.pts >source.txt
awk -F, '{ printf "%.4f %.4f\n", $2, $3 }' lines.PTS >imported.txt
cmp -s source.txt imported.txt || { diff source.txt imported.txt | head; fail "other points read back"; }

# LibreCAD draws the curb dashed, in the drafting's drawing and in the
# command line's: its green (colour 3) covers less of the page than the same
# curb drawn continuous.
if command -v librecad >/dev/null && command -v pdftoppm >/dev/null && command -v xvfb-run >/dev/null; then
  green() {  # the pixels of the curb's colour in LibreCAD's print of a drawing
    # (which takes -o only for a name ending in .dxf in lower case)
    cp "$1" picture.dxf
    rm -f picture.pdf
    xvfb-run -a librecad dxf2pdf -a -o picture.pdf picture.dxf >/dev/null 2>&1 || fail "LibreCAD on $1"
    pdftoppm -png -r 100 picture.pdf picture
    /usr/bin/python3 -c '
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
print(sum(1 for r, g, b in im.getdata() if g > 150 and r < 100 and b < 100))' picture-1.png
  }
  # Every drawing prints.
  for drawing in points.dxf flat.dxf 1lines.DXF; do
    [ "$(green "$drawing")" -ge 0 ] 2>/dev/null || fail "LibreCAD cannot print $drawing"
    [ -s picture.pdf ] || fail "LibreCAD printed nothing of $drawing"
  done
  for drawing in site.DXF lines.dxf; do
    sed 's/^DASHED\r$/CONTINUOUS\r/' "$drawing" >"solid-$drawing"
    dashed=$(green "$drawing")
    solid=$(green "solid-$drawing")
    [ "$solid" -gt 200 ] || fail "LibreCAD drew no curb in $drawing ($solid pixels)"
    [ $((dashed * 100)) -lt $((solid * 85)) ] || fail "$drawing: no dashes, $dashed of $solid pixels"
    echo "LibreCAD, $drawing: the dashed curb $dashed pixels, drawn continuous $solid"
  done
else
  echo "LibreCAD not installed: its pictures skipped"
fi

# A real survey's codes, every standard linetype among them: GDAL's
# LineString Z features, by layer and vertex count, as the codes say.
sample=$(realpath -q "$source_dir/../shared/samples/pts/bezitopo_topo0.asc" || true)
if [ -r "$sample" ]; then
  printf '%s\r\n' 'TOPWALL            01        CONTINUOUS' 'TOEWALL            02        DASHED' \
    'SW                 03        HIDDEN' 'EC                 04        CENTER' \
    'EP                 05        PHANTOM' 'BC                 06        DOT' \
    'BB                 07        DASHDOT' 'BOC                08        BORDER' \
    'TOP                09        DIVIDE' >codes.dat
  "$program" convert --from pts "$sample" topo.dxf --linework codes.dat
  $check audit topo.dxf || fail "the survey's drawing"
  # The lines as the codes give them, worked out here: the first word, B
  # and E after it; the lines still open at the end.
  /usr/bin/python3 - "$sample" <<'PY' | LC_ALL=C sort >expected.txt
import sys
codes = {"TOPWALL", "TOEWALL", "SW", "EC", "EP", "BC", "BB", "BOC", "TOP"}
open_lines, done = {}, []
for record in open(sys.argv[1], newline=""):
    words = record.rstrip("\r\n").split(",", 4)[4].split()
    code = words[0].upper() if words else ""
    if code not in codes:
        continue
    modifier = words[1].upper() if len(words) > 1 else ""
    if modifier == "B" and code in open_lines:
        done.append((code, open_lines.pop(code)))
    open_lines[code] = open_lines.get(code, 0) + 1
    if modifier in ("E", "C"):
        done.append((code, open_lines.pop(code)))
done += list(open_lines.items())
for code, count in (c for c in done if c[1] >= 2):
    print(code, count)
PY
  ogrinfo -ro -al topo.dxf | awk '
    /Layer \(String\) = / { layer = $4 }
    /^  LINESTRING Z \(/ { n = split($0, v, ","); print layer, n }' | LC_ALL=C sort >found.txt
  cmp -s expected.txt found.txt || { diff expected.txt found.txt | head; fail "the survey's lines"; }
  echo "GDAL: $(wc -l <found.txt) LineString Z features of the survey's codes"
fi
