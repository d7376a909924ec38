#!/usr/bin/env bash
# GIS deliveries as a surveyor makes them: a GeoPackage and a Shapefile of
# the example job's site.pts in Colorado's central zone, read by GDAL's own
# programs (every point, its fields, the state plane); the old files kept
# byte for byte when a conversion fails, is refused or is ended by a signal;
# a full disk said so; without GDAL, a clean refusal. Skipped without
# gdal-bin.
set -u
program=$1
source_dir=$2
source "$(dirname "$0")/sanitizer_lib.bash"
if ! command -v ogrinfo >/dev/null || ! command -v ogr2ogr >/dev/null; then
  echo "GIS outputs: skipped (gdal-bin is not installed)"
  exit 77
fi
work=$(mktemp -d /tmp/quorvel-e2e-gis.XXXXXX)
cleanup() {
  umount "$work/small" 2>/dev/null
  rm -rf "$work"
}
trap 'status=$?; cleanup; exit_with_sanitizer_verdict $status' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
cp "$source_dir/examples/site.pts" .
shapefile=(site.shp site.shx site.dbf site.prj site.cpg)
no_temporaries() { ! compgen -G ".*tmp*" >/dev/null || fail "$1: a temporary left: $(ls -A)"; }

# Both kinds, every point with its fields and the state plane.
for f in site.gpkg site.shp; do
  "$program" convert site.pts -o "$f" --crs EPSG:2232 </dev/null 2>err.txt || fail "$f: $(cat err.txt)"
  [ "$(cat err.txt)" = "quorvel: site.pts: 37 points" ] || fail "$f: it said $(cat err.txt)"
done
for f in "${shapefile[@]}"; do [ -s "$f" ] || fail "$f not written"; done
[ "$(cat site.cpg)" = "UTF-8" ] || fail "site.cpg: $(cat site.cpg)"
grep -q "Colorado_Central" site.prj || fail "site.prj: $(cat site.prj)"
no_temporaries "written"
points=$(grep -c . site.pts)
for f in site.gpkg site.shp; do
  info=$(ogrinfo -al "$f")
  grep -qx "Feature Count: $points" <<<"$info" || fail "$f: not $points features"
  grep -q 'PROJCRS\["NAD83 / Colorado Central (ftUS)"' <<<"$info" || fail "$f: no state plane"
  grep -qx "Geometry: 3D Point" <<<"$info" || fail "$f: not 3D points"
done
# Every point of site.pts, its place, number, elevation and description,
# as ogr2ogr reads them back.
for f in site.gpkg site.shp; do
  ogr2ogr -f CSV /vsistdout/ "$f" -lco GEOMETRY=AS_XYZ >"$f.csv" || fail "ogr2ogr $f"
  /usr/bin/python3 - site.pts "$f.csv" <<'EOF' || fail "$f: the points differ"
import csv, sys
pts = [l.rstrip("\r\n").split(",", 4) for l in open(sys.argv[1], newline="") if l.strip()]
rows = list(csv.DictReader(open(sys.argv[2], newline="")))
assert len(rows) == len(pts), (len(rows), len(pts))
for (p, n, e, z, d), row in zip(pts, rows):
    assert abs(float(row["X"]) - float(e)) < 1e-9 and abs(float(row["Y"]) - float(n)) < 1e-9, row
    assert abs(float(row["Z"]) - float(z)) < 1e-9 and abs(float(row["elevation"]) - float(z)) < 1e-9, row
    assert row["number"] == p and row["id"] == p, row
    assert row.get("description", row.get("descript")) == d, row
EOF
done
# In WGS 84 through ogr2ogr: point 1 (N 5000, E 5000 US feet) where
# gdaltransform, PROJ's transform through GDAL, puts it, within 1 cm.
expected=$(echo "5000 5000" | gdaltransform -s_srs EPSG:2232 -t_srs EPSG:4326 -output_xy)
for f in site.gpkg site.shp; do
  got=$(ogr2ogr -f CSV /vsistdout/ "$f" -t_srs EPSG:4326 -lco GEOMETRY=AS_XY -where "number = 1" |
        sed -n '2s/^\([^,]*\),\([^,]*\),.*/\1 \2/p')
  /usr/bin/python3 -c "
import math, sys
(x1, y1), (x2, y2) = [map(float, s.split()[:2]) for s in sys.argv[1:]]
d = math.hypot((y1 - y2) * 111132, (x1 - x2) * 111320 * math.cos(math.radians(y1)))
sys.exit(0 if d < 0.01 else 1)" "$got" "$expected" || fail "$f: point 1 at $got, not $expected"
done

# An existing output, or any of a Shapefile's files, is replaced only with
# --overwrite.
cp site.dbf dbf.before
"$program" convert site.pts -o site.shp --crs EPSG:2232 </dev/null 2>err.txt
[ $? -eq 1 ] || fail "an existing Shapefile replaced without --overwrite"
grep -qx "quorvel: site.shp: already exists; --overwrite replaces it" err.txt || fail "$(cat err.txt)"
rm site.shp
"$program" convert site.pts -o site.shp --crs EPSG:2232 </dev/null 2>err.txt
grep -qx "quorvel: site.shx: already exists; --overwrite replaces it" err.txt || fail "$(cat err.txt)"
[ ! -e site.shp ] && cmp -s site.dbf dbf.before || fail "a companion changed"
"$program" convert site.pts -o site.shp --crs EPSG:2232 --overwrite -q </dev/null || fail "--overwrite"
# A replaced file keeps its permissions; a link at an output's name is
# replaced as a name, the file it led to untouched.
chmod 600 site.dbf
printf 'kept\r\n' >elsewhere.gpkg
ln -sf elsewhere.gpkg linked.gpkg
"$program" convert site.pts -o site.shp --crs EPSG:2232 --overwrite -q </dev/null || fail "again"
"$program" convert site.pts -o linked.gpkg --crs EPSG:2232 --overwrite -q </dev/null || fail "a link"
[ "$(stat -c %a site.dbf)" = 600 ] || fail "site.dbf: mode $(stat -c %a site.dbf)"
[ ! -L linked.gpkg ] && [ "$(cat elsewhere.gpkg)" = $'kept\r' ] || fail "the link's file written"
ogrinfo -so -al linked.gpkg | grep -qx "Feature Count: $points" || fail "linked.gpkg"
# Standard output cannot take them.
cat site.pts | "$program" convert - --to gpkg --crs EPSG:2232 >out.txt 2>err.txt
[ $? -eq 2 ] && [ ! -s out.txt ] || fail "a GeoPackage to standard output"
grep -qx "quorvel: standard input: GeoPackage is a file written by its name, which standard output cannot take: name it with -o" err.txt ||
  fail "$(cat err.txt)"

# A source refused at its last line, a signal in the middle of a large
# conversion: the old files byte for byte, no temporary.
for f in site.gpkg "${shapefile[@]}"; do printf 'old %s\r\n' "$f" >"$f"; done
keep_old() {
  for f in site.gpkg "${shapefile[@]}"; do
    [ "$(cat "$f")" = "old $f"$'\r' ] || fail "$1: $f changed"
  done
  no_temporaries "$1"
}
{ cat site.pts; printf '40,5000,5000,100,OK\r\nnot a record\r\n'; } >bad.pts
for f in site.gpkg site.shp; do
  "$program" convert bad.pts --from pts -o "$f" --crs EPSG:2232 --overwrite </dev/null 2>err.txt
  [ $? -eq 1 ] || fail "$f of a bad source"
  keep_old "refused source to $f"
done
awk 'BEGIN { for (i = 1; i <= 2000000; i++)
               printf "%d,%.3f,%.3f,%.2f,SHOT\r\n", i, 1000000 + i % 977, 3000000 + i % 1013, 5000 }' >big.pts
for f in site.gpkg site.shp; do
  setsid "$program" convert big.pts -o "$f" --crs EPSG:2232 --overwrite </dev/null 2>err.txt &
  pid=$!
  for _ in $(seq 300); do compgen -G ".site.*.tmp.*" >/dev/null && break; sleep 0.01; done
  sleep 0.3
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 143 ] || fail "$f: status $status after SIGTERM: $(cat err.txt)"
  keep_old "signal to $f"
done

# A full disk (a small tmpfs, as root): said so, the old file kept.
mkdir small
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=256k tmpfs small 2>/dev/null; then
  printf 'old\r\n' >small/big.gpkg
  head -n 20000 big.pts >small.pts
  "$program" convert small.pts -o small/big.gpkg --crs EPSG:2232 --overwrite </dev/null 2>err.txt
  [ $? -eq 1 ] || fail "a GeoPackage larger than the disk"
  grep -qx "quorvel: small/big.gpkg: cannot be written: disk full" err.txt || fail "full: $(cat err.txt)"
  [ "$(cat small/big.gpkg)" = $'old\r' ] || fail "the old GeoPackage damaged on a full disk"
  [ "$(ls -A small)" = "big.gpkg" ] || fail "left on the full disk: $(ls -A small)"
  umount small
else
  echo "GIS outputs: the full disk skipped (cannot mount a small file system)"
fi

# Without libgdal (hidden from the process in a mount namespace of its
# own): the one message, status 1, nothing written.
gdal=$(ldconfig -p | sed -n 's/^\s*libgdal\.so\.[0-9]* .*=> //p' | head -n 1)
if [ -n "$gdal" ] && unshare -m true 2>/dev/null; then
  rm -f none.gpkg
  unshare -m sh -c 'mount --bind /dev/null "$(readlink -f "$1")" && shift && exec "$@"' sh "$gdal" \
    "$program" convert site.pts -o none.gpkg --crs EPSG:2232 </dev/null 2>err.txt
  status=$?
  [ "$status" -eq 1 ] || fail "without GDAL: status $status: $(cat err.txt)"
  grep -q "^quorvel: none.gpkg: cannot be written: GDAL cannot be loaded (.*libgdal" err.txt ||
    fail "without GDAL: $(cat err.txt)"
  [ ! -e none.gpkg ] || fail "without GDAL, a file"
  no_temporaries "without GDAL"
else
  echo "GIS outputs: the run without GDAL skipped (no mount namespace)"
fi
echo "GIS outputs: ok"
