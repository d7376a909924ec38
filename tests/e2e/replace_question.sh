#!/usr/bin/env bash
# A surveyor's own files in a real terminal: every output that would replace
# one of them is asked about first. N, Esc and Enter keep every byte of the
# old file; Y replaces it; a file this run wrote itself is replaced unasked.
source "$(dirname "$0")/tmux_lib.bash"

crlf() { printf '%s\r\n' "$@"; }
answer() { type_text "$1"; keys Enter; }
kept=$(mktemp -d /tmp/quorvel-e2e-kept.XXXXXX)
trap '"${T[@]}" kill-server 2>/dev/null || true; rm -rf "$work" "$sock" "$kept"' EXIT
unchanged() {  # unchanged NAME: byte for byte as it was at the start
  cmp -s "$work/$1" "$kept/$1" || { cat -A "$work/$1" || true; fail "$1 changed"; }
}

crlf '1,5000,5000,100.25,IRON PIN' '2,5100.5,5000,100.5,TOP CURB' '3,5000,5100,99.75,MH' \
  >"$work/site.pts"
crlf '  0' 'SECTION' '  2' 'ENTITIES' '  0' 'POINT' ' 10' '4000' ' 20' '5000' '  0' 'ENDSEC' \
  '  0' 'EOF' >"$work/site.dxf"
crlf "THE ENGINEER'S DRAWING" >"$work/plan.DXF"
crlf 'CURB               03        DASHED' >"$work/Layers.Dat"
cp "$work/site.pts" "$work/site.dxf" "$work/plan.DXF" "$kept/"

start_program
sleep 0.5
keys Space
wait_for "SD[R]>Pts"

# The README's example: "d" with source site and target site names site.PTS,
# which is the survey site.pts. N writes nothing at all.
keys d
wait_for "(Do NOT include extension)"
answer site
answer site
answer ""
answer ""
wait_for " site.pts already exists.  Replace it? (Y/N)"
[ "$(row 12)" = " site.pts already exists.  Replace it? (Y/N)" ] || fail "question not on row 12"
keys n
wait_for "SD[R]>Pts"
unchanged site.pts
[ ! -e "$work/site.TXT" ] && [ ! -e "$work/1site.DXF" ] || fail "an output written after N"

# "h" on the survey, then "t" on its listing: SITE.pts is site.pts. Esc
# keeps it; a second try with Y replaces it by the round trip.
keys h
wait_for "Filename?"
answer site.pts
wait_for "Hit any key...."
keys x
wait_for "SD[R]>Pts"
keys t
wait_for "Filename?"
answer SITE.H48
answer ""
wait_for " site.pts already exists.  Replace it? (Y/N)"
keys Escape
wait_for "SD[R]>Pts"
unchanged site.pts
keys t
wait_for "Filename?"
answer SITE.H48
answer ""
wait_for " site.pts already exists.  Replace it? (Y/N)"
keys y
wait_for "Hit any key ..."
screen | grep -qF "already exists" && fail "the question left on the screen after Y"
crlf '1,5000,5000,100.25,IRON' '2,5100.5,5000,100.5,TOP' '3,5000,5100,99.75,MH' >"$kept/round.pts"
cmp -s "$work/site.pts" "$kept/round.pts" || { cat -A "$work/site.pts"; fail "site.pts not replaced"; }
keys x
wait_for "SD[R]>Pts"

# The listing this run wrote is replaced without a question.
keys h
wait_for "Filename?"
answer site.pts
wait_for "Hit any key...."
screen | grep -qF "already exists" && fail "asked about a file this run wrote"
keys x
wait_for "SD[R]>Pts"

# The drafting's drawing of an engineer's name: asked on row 6, Enter keeps it.
keys p
wait_for "(include the extension):"
answer site.pts
wait_for "Do NOT include extension -"
answer plan
wait_for "Drawing scale?"
answer ""
wait_for " plan.DXF already exists.  Replace it? (Y/N)"
[ "$(row 6)" = " plan.DXF already exists.  Replace it? (Y/N)" ] || fail "question not on row 6"
keys Enter
wait_for "SD[R]>Pts"
unchanged plan.DXF
unchanged site.dxf

# After Y, a source that cannot be read through: the user's file is kept
# byte for byte, and the failure says so on the row after it.
crlf '1,5000,5000,100,A' '2,5100' >"$work/bad.pts"
crlf 'MY LISTING' >"$work/BAD.H48"
crlf '  0' 'SECTION' '  2' 'ENTITIES' '  0' 'POINT' ' 10' '4000' ' 20' 'x' >"$work/cut.dxf"
crlf 'MY LOT' >"$work/lot.pts"
cp "$work/BAD.H48" "$work/lot.pts" "$kept/"
keys h
wait_for "Filename?"
answer bad.pts
wait_for " BAD.H48 already exists.  Replace it? (Y/N)"
keys y
wait_for "bad.pts ends too soon at line 3."
[ "$(row 6)" = "                        BAD.H48 is kept as it was." ] || fail "row 6: $(row 6)"
unchanged BAD.H48
keys x
wait_for "SD[R]>Pts"
keys d
wait_for "(Do NOT include extension)"
answer cut
answer lot
answer ""
answer ""
wait_for " lot.pts already exists.  Replace it? (Y/N)"
keys y
wait_for "cut.DXF has no number at line 10."
[ "$(row 6)" = "                        lot.pts is kept as it was." ] || fail "row 6: $(row 6)"
unchanged lot.pts
[ ! -e "$work/lot.TXT" ] && [ ! -e "$work/1lot.DXF" ] || fail "companions of a failed import"
keys x
wait_for "SD[R]>Pts"

keys q
wait_for_exit
echo "replace question end to end: ok"
