#!/usr/bin/env bash
# Every signal that ends the program, at the menu, at a prompt, during a
# conversion and during the drafting: the terminal given back, the status
# 128 + the signal, no temporary left, the old output byte for byte, and
# the drafting's drawing ended as far as it was drawn (its end lines, read
# by ezdxf); during the drafting's loading, before anything is drafted, the
# old drawing stays. Then Ctrl-C during the drafting, as a user ends it, and faults
# during a conversion, which take the temporary away from the handler.
source "$(dirname "$0")/terminal_lib.bash"
# The faults come from outside: a sanitized program takes them as they come
# rather than as its own.
export ASAN_OPTIONS="$ASAN_OPTIONS:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0"

crlf() { printf '%s\r\n' "$@"; }
answer() { type_text "$1"; keys Enter; }
write_huge_pts "$work/HUGE.pts"
crlf '20,5000,4000,100.5,CURB' '21,5010,4000,101,CURB' '22,5010,4010,99,EDGE' >"$work/site.pts"
crlf 'CURB               03        DASHED' >"$work/Layers.Dat"

# Up to the place, the program waiting there or working.
go_to() {  # go_to PLACE
  keys Space
  wait_for "SD[R]>Pts"
  case $1 in
    menu) ;;
    prompt)
      keys h
      wait_for "Filename?" ;;
    conversion)
      ask_to_list_huge
      keys y
      # The listing is being written once its temporary is there.
      for _ in $(seq 1000); do [ -n "$(temporaries)" ] && return 0; sleep 0.01; done
      fail "the conversion never began" ;;
    loading)
      ask_to_draft_huge
      keys y
      for _ in $(seq 1000); do temporaries | grep -q '^\.dd\.DXF\.' && return 0; sleep 0.01; done
      fail "the loading never began" ;;
    drafting)
      keys p
      wait_for "(include the extension):"
      answer site.pts
      wait_for "Do NOT include extension -"
      answer dd
      wait_for "Drawing scale?"
      answer ""
      wait_for "dd.DXF already exists.  Replace it? (Y/N)"
      keys y
      wait_for "Layer name?"
      answer curb
      wait_for " Enter beg. point number"
      answer 20
      wait_for " Next point number?"
      answer 21
      wait_for " To point:  21" ;;
  esac
}

# The drawing ends with its end lines and ezdxf reads the line drawn.
check_drawing() {  # check_drawing WHAT
  tail -c 23 "$work/dd.DXF" | cmp -s - <(printf ' 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n') ||
    fail "$1: dd.DXF ends $(tail -c 40 "$work/dd.DXF" | od -c | head -3)"
  /usr/bin/python3 - "$work/dd.DXF" <<'PY' || fail "$1: ezdxf cannot read dd.DXF"
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = [e for e in doc.modelspace() if e.dxftype() == "LINE"]
assert len(lines) == 1 and lines[0].dxf.layer == "CURB", lines
assert (lines[0].dxf.start.x, lines[0].dxf.start.y) == (4000, 5000)
assert (lines[0].dxf.end.x, lines[0].dxf.end.y) == (4000, 5010)
PY
}

for place in menu prompt conversion drafting; do
  for signal in INT TERM HUP QUIT USR1 USR2 ALRM VTALRM XCPU; do
    what="SIG$signal $place"
    printf 'OLD' >"$work/HUGE.H48"
    printf 'OLD' >"$work/dd.DXF"
    start_recorded 80 25
    pid=$(program_pid)
    sleep 0.4
    go_to "$place"
    kill -s "$signal" "$pid"
    check_restored "$what"
    expected=$((128 + $(kill -l "$signal")))
    [ "$(cat "$work/.status")" = "$expected" ] ||
      fail "$what: status $(cat "$work/.status"), not $expected"
    [ -z "$(temporaries)" ] || fail "$what: left $(temporaries)"
    [ "$(cat "$work/HUGE.H48")" = OLD ] || fail "$what: HUGE.H48 was replaced"
    if [ "$place" = drafting ]; then
      check_drawing "$what"
    else
      [ "$(cat "$work/dd.DXF")" = OLD ] || fail "$what: dd.DXF was replaced"
    fi
    end_session
  done
done

# signal_keeps_old SIGNAL PLACE FILE: the signal at that place ends the
# program with its status, no temporary left and FILE as it was.
signal_keeps_old() {
  local signal=$1 place=$2 file=$3 what="SIG$1 at the $2"
  printf 'OLD' >"$work/$file"
  start_recorded 80 25
  pid=$(program_pid)
  sleep 0.4
  go_to "$place"
  kill -s "$signal" "$pid"
  check_restored "$what"
  [ "$(cat "$work/.status")" = $((128 + $(kill -l "$signal"))) ] ||
    fail "$what: status $(cat "$work/.status")"
  [ -z "$(temporaries)" ] || fail "$what: left $(temporaries)"
  [ "$(cat "$work/$file")" = OLD ] || fail "$what: $file was replaced"
  end_session
}

for signal in TERM HUP PWR RTMIN; do signal_keeps_old "$signal" loading dd.DXF; done

# Ctrl-C during the drafting: the drawing is the user's, ended and kept.
printf 'OLD' >"$work/dd.DXF"
start_recorded 80 25
sleep 0.4
go_to drafting
keys C-c
check_restored "Ctrl-C during the drafting"
[ "$(cat "$work/.status")" = 130 ] || fail "Ctrl-C: status $(cat "$work/.status")"
[ -z "$(temporaries)" ] || fail "Ctrl-C: left $(temporaries)"
check_drawing "Ctrl-C during the drafting"
end_session

for signal in SEGV ABRT; do signal_keeps_old "$signal" conversion HUGE.H48; done
echo "signal files end to end: ok"
