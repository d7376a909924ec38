#!/usr/bin/env bash
# "d" in a real terminal: a drawing as the drafting command writes it and a
# real CAD drawing (read in place) become points; the three files compared
# byte for byte; work files of the target's name untouched; the colours of
# the dialogue; a missing drawing goes the common way.
source "$(dirname "$0")/tmux_lib.bash"

crlf() { printf '%s\r\n' "$@"; }
expected=$(mktemp -d /tmp/quorvel-e2e-expected.XXXXXX)
trap '"${T[@]}" kill-server 2>/dev/null || true; rm -rf "$work" "$sock" "$expected"' EXIT
same_file() {  # same_file NAME EXPECTED-FILE
  cmp -s "$work/$1" "$2" || { echo "--- $1:"; cat -A "$work/$1" || true; fail "$1 differs"; }
}
answer() { type_text "$1"; keys Enter; }
# colour_at ROW COLUMN: "fg bg" as text palette numbers (0 to 15) of a cell.
colour_at() {
  screen_colours | /usr/bin/python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
from check_colours import PALETTE, cells, nearest
# Colours carry over from row to row: the rows are read as one run of
# cells, 80 to a row.
row, column = int(sys.argv[2]), int(sys.argv[3])
rows = sys.stdin.read().split("\n")
ch, fg, bg = cells("".join(rows[:row]))[(row - 1) * 80 + column - 1]
index = {nearest(PALETTE[n]): n for n in range(16)}
print(index.get(fg), index.get(bg))' "$(dirname "$0")" "$1" "$2"
}

# Three annotated points, lines that start at them and an arc, as written by
# the drafting command's writers (the unit tests check that it still is).
cp "$source_dir/tests/dxfimport/fixtures/drafted.dxf" "$work/Drafted.DXF"
# The numbering drawing defines the layers of Layers.Dat, as the drafting's.
crlf 'CURB               03        DASHED' >"$work/Layers.Dat"
printf 'a work file of the same name' >"$work/site"
printf 'a record file of the same name' >"$work/site.RAN"

start_program
sleep 0.5
keys Space
wait_for "SD[R]>Pts"

keys d
wait_for "(Do NOT include extension)"
[ "$(row 4)" = " DXF to PTS: the POINTs, LINE starts and CIRCLE centres of a drawing" ] || fail "banner"
[ "$(colour_at 4 2)" = "4 2" ] || fail "banner colours $(colour_at 4 2)"
[ "$(row 6)" = " DXF source file?" ] || fail "source prompt"
[ "$(colour_at 6 2)" = "0 3" ] || fail "prompt colours"
answer drafted.dxf
wait_for " Target filename?"
answer site
wait_for " Scale of existing drawing?"
answer ""
wait_for " Beg. point number?"
answer 100
wait_for "Hit any key ..."
# The last line end scrolls the screen by one row.
[ "$(row 10)" = "  Created points 100 to 102" ] || fail "created line"
[ "$(colour_at 10 3)" = "10 3" ] || fail "created colours $(colour_at 10 3)"
[ "$(row 13)" = "               Two coordinate files were created ( 3  points)" ] || fail "count"
[ "$(row 14)" = "                      site.TXT," ] || fail "column file name"
[ "$(colour_at 14 23)" = "10 3" ] || fail "name colours"
[ "$(row 19)" = "                      1site.DXF" ] || fail "drawing name"
[ "$(colour_at 20 23)" = "0 3" ] || fail "text colours"

crlf '100,5000,4000,0,DXF' '101,5100.5,4200.25,0,DXF' '102,4900,3900.125,0,DXF' >"$expected/site.PTS"
same_file site.PTS "$expected/site.PTS"
crlf ' 100           5000          4000 ' ' 101           5100.5        4200.25 ' \
  ' 102           4900          3900.125 ' >"$expected/site.TXT"
same_file site.TXT "$expected/site.TXT"
label() {  # label EASTING NORTHING NUMBER: one number label of height 4
  crlf ' 0 ' TEXT ' 8 ' NUM ' 62 ' ' 14 ' ' 10 ' " $1 " ' 20 ' " $2 " ' 40 ' ' 4 ' ' 1 ' " $3 "
}
{
  crlf ' 0 ' SECTION ' 2 ' HEADER ' 9 ' '$ACADVER' ' 1 ' AC1006 ' 0 ' ENDSEC ' 0 ' SECTION ' 2 ' TABLES
  # The solid linetype and the curb's dashes at scale 50; the curb's layer
  # and those of the annotations.
  crlf ' 0 ' TABLE ' 2 ' LTYPE ' 70 ' ' 2 '
  crlf ' 0 ' LTYPE ' 2 ' CONTINUOUS ' 70 ' ' 0 ' ' 3 ' 'Solid line' ' 72 ' ' 65 ' ' 73 ' ' 0 ' ' 40 ' ' 0 '
  crlf ' 0 ' LTYPE ' 2 ' DASHED ' 70 ' ' 0 ' ' 3 ' 'Dashed __ __ __ __ __ __ __ __' ' 72 ' ' 65 ' \
    ' 73 ' ' 2 ' ' 40 ' ' 37.5 ' ' 49 ' ' 25 ' ' 49 ' '-12.5 '
  crlf ' 0 ' ENDTAB ' 0 ' TABLE ' 2 ' LAYER ' 70 ' ' 5 '
  crlf ' 0 ' LAYER ' 2 ' CURB ' 70 ' ' 0 ' ' 62 ' ' 3 ' ' 6 ' DASHED
  for layer in 'PNT 7' 'NUM 14' 'PNTNOTE 10' 'SPOTSHOTS 1'; do
    set -- $layer
    crlf ' 0 ' LAYER ' 2 ' "$1" ' 70 ' ' 0 ' ' 62 ' " $2 " ' 6 ' CONTINUOUS
  done
  crlf ' 0 ' ENDTAB ' 0 ' ENDSEC ' 0 ' SECTION ' 2 ' ENTITIES
  label 4002.666666666667 5002.666666666667 100
  label 4202.916666666667 5103.166666666667 101
  label 3902.791666666667 4902.666666666667 102
  crlf ' 0 ' ENDSEC ' 0 ' EOF
} >"$expected/1site.DXF"
same_file 1site.DXF "$expected/1site.DXF"
[ "$(cat "$work/site")" = "a work file of the same name" ] || fail "work file touched"
[ "$(cat "$work/site.RAN")" = "a record file of the same name" ] || fail "record file touched"
keys x
wait_for "SD[R]>Pts"

# A real drawing of a survey laser (R12 with R2000 groups), copied into the
# work folder (a long path typed at the prompt would wrap and scroll). The
# name is typed without its extension, in another case.
sample=$source_dir/../shared/samples/dxf/ezdxf_Leica_Disto_S910.dxf
if [ -r "$sample" ]; then
  cp "$sample" "$work/"
  keys d
  wait_for "(Do NOT include extension)"
  answer ezdxf_leica_disto_s910
  wait_for " Target filename?"
  answer disto
  wait_for " Scale of existing drawing?"
  answer 20
  wait_for " Beg. point number?"
  answer ""
  wait_for "Hit any key ..."
  [ "$(row 10)" = "  Created points 1 to 10" ] || fail "sample points"
  [ "$(wc -l <"$work/disto.PTS")" = 10 ] || fail "sample PTS lines"
  head -1 "$work/disto.PTS" | grep -qx $'1,.001331,-.028899,0,DXF\r' || fail "first sample point"
  if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
    # As many points as ezdxf finds, after the repeats are removed.
    distinct=$(/usr/bin/python3 "$source_dir/tests/dxfimport/ezdxf_points.py" "$sample" 2>/dev/null |
      awk '$1 != 0 && $2 != 0 && !seen[$0]++' | wc -l)
    [ "$distinct" = 10 ] || fail "ezdxf finds $distinct points"
  fi
  keys x
  wait_for "SD[R]>Pts"
fi

# The round trip, once the drafting command is there: a job drafted with
# "p", its drawing back to points with "d". The job has a point twice, so
# its drawing gives one point fewer.
crlf '7,5000.25,4000.5,100.2,CURB' '8,5010,4010.75,99.5,CURB' '9,5000.25,4000.5,0,CHECK' \
  '12,4990.125,4020,101,FENCE' >"$work/job.pts"
crlf 'CURB               03        DASHED' >"$work/Layers.Dat"
keys p
drafting=no
for _ in $(seq 20); do
  screen | grep -qF "(include the extension):" && { drafting=yes; break; }
  sleep 0.1
done
if [ "$drafting" = yes ]; then
  answer job.pts
  wait_for "Do NOT include extension -"
  answer drawn
  wait_for "Drawing scale?"
  answer ""
  wait_for "Layer name?"
  answer curb
  wait_for " Enter beg. point number"
  answer 7
  wait_for " Next point number?"
  answer 8
  wait_for " To point:  8"
  answer 12
  wait_for " To point:  12"
  answer q
  wait_for "SD[R]>Pts"
  keys d
  wait_for "(Do NOT include extension)"
  answer drawn
  wait_for " Target filename?"
  answer back
  wait_for " Scale of existing drawing?"
  answer ""
  wait_for " Beg. point number?"
  answer 7
  wait_for "Hit any key ..."
  crlf '7,5000.25,4000.5,0,DXF' '8,5010,4010.75,0,DXF' '9,4990.125,4020,0,DXF' >"$expected/back.PTS"
  same_file back.PTS "$expected/back.PTS"
  keys x
  wait_for "SD[R]>Pts"
fi

# A drawing that is not there: the common route, nothing written.
keys d
wait_for "(Do NOT include extension)"
answer nosuch
wait_for " Target filename?"
answer site
wait_for "nosuch.DXF does not exist."
same_file site.PTS "$expected/site.PTS"
keys x
wait_for "SD[R]>Pts"

keys q
wait_for_exit
[ "$(cat "$work/.status")" = 0 ] || fail "exit status"
echo "dxf import: ok"
