#!/usr/bin/env bash
# Every output of the command line whole or not at all, as a surveyor meets
# it in a real folder: a conversion whose source fails part-way (an SDR33
# dump with no record, a PTS file with a bad record after 520 good ones to
# HP48, CIN and DXF, a CIN file, a drawing with a coordinate that is no
# number) leaves no output of its own, over an old file (--overwrite: kept
# byte for byte) or a new name (nothing made, so that a batch run again
# says the same and no "already exists"); a stakeout with a point that is
# not in the file appends nothing; a full disk (a 64 KiB tmpfs, as root), a
# file-size limit and a memory limit keep the old files and say why; no
# temporary is ever left. Prints each case's trials and the bytes lost.
set -u
program=$1
source_dir=$2
source "$(dirname "$0")/sanitizer_lib.bash"
work=$(mktemp -d /tmp/quorvel-e2e-whole.XXXXXX)
cleanup() {
  local status=$?
  mountpoint -q "$work/small" 2>/dev/null && umount -l "$work/small"
  rm -rf "$work"
  exit_with_sanitizer_verdict $status
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
crlf() { printf '%s\r\n' "$@"; }
run() { setsid "$program" "$@" </dev/null 2>err.txt >out.txt; }
trials=0 lost=0 left=0
temporaries() { find "$work" -name '.*.tmp' | wc -l; }
# check_kept NAME BYTES-FILE: the old file as it was, counted.
check_kept() {
  trials=$((trials + 1))
  if ! cmp -s "$1" "$2"; then
    lost=$((lost + $(stat -c %s "$2")))
    echo "LOST: $1 ($(cat err.txt))"
  fi
  left=$((left + $(temporaries)))
}

cp "$source_dir"/examples/* .
awk 'BEGIN { for (i = 1; i <= 520; i++) printf "%d,%d.25,%d.5,100,SHOT\r\n", i, 5000 + i, 4000 + i
             printf "521,5300\r\n" }' >bad.pts
printf 'garbage\r\n' >g.sdr
crlf ' Set Units Feet' ' Store 1 5000 4000 100 *A* /' ' Store 2' >broken.cin
crlf '  0' 'SECTION' '  2' 'ENTITIES' '  0' 'POINT' ' 10' '4000' ' 20' '5000' '  0' 'POINT' \
  ' 10' '4100' ' 20' 'x' '  0' 'ENDSEC' '  0' 'EOF' >cut.dxf
crlf 'THE USER OWN FILE' >old

# case: SOURCE OUTPUT [OPTIONS]: the failure said, with status 1, over an old
# file and to a new name, twice each.
failing_case() {
  local source=$1 output=$2
  shift 2
  for round in 1 2; do
    cp old "$output"
    run convert "$source" -o "$output" --overwrite "$@"
    [ $? -eq 1 ] || fail "$source to $output: status not 1 ($(cat err.txt))"
    grep -q "^quorvel: $source: " err.txt || fail "$source: said $(cat err.txt)"
    check_kept "$output" old
    rm -f "$output"
    run convert "$source" -o "$output" "$@"
    [ $? -eq 1 ] || fail "$source to new $output: status not 1"
    grep -q "already exists" err.txt && fail "round $round: $(cat err.txt)"
    trials=$((trials + 1))
    [ ! -e "$output" ] || { echo "LEFT: $output made by a failed conversion"; lost=$((lost + 1)); }
  done
}
failing_case g.sdr g.pts
failing_case bad.pts bad.H48 --to hp48
failing_case bad.pts bad.CIN --to cin
failing_case bad.pts bad.DXF --to dxf
failing_case broken.cin broken.PTS
failing_case cut.dxf cut.PTS
# The DXF import's companions stay as they were too.
cp old cut.TXT && cp old 1cut.DXF && cp old cut.PTS
run convert cut.dxf --overwrite
check_kept cut.TXT old
check_kept 1cut.DXF old
check_kept cut.PTS old
echo "source failures: $trials trials"

# A batch run again says the same: no leftover of the first is "already there".
mkdir -p pts
cp broken.cin b1.cin && cp road.cin b2.cin
run convert -q -d pts b1.cin b2.cin
first=$(cat err.txt)
rm -f pts/b2.PTS
run convert -q -d pts b1.cin b2.cin
[ "$(cat err.txt)" = "$first" ] || fail "the batch again: $(cat err.txt), was $first"
[ ! -e pts/b1.PTS ] || fail "a failed conversion of a batch left pts/b1.PTS"

# The README's stakeout with a point the file lacks: nothing appended.
cp old R3.sav
run stakeout site.pts --station 1 --backsight 2 --points 10-14 -o R3.sav --overwrite
[ $? -eq 1 ] && grep -qx "quorvel: site.pts: has no point 14" err.txt || fail "stakeout: $(cat err.txt)"
check_kept R3.sav old
cp old RSO.sav
run stakeout site.pts --station 1 --backsight 2 --points 10,99,11
check_kept RSO.sav old
run stakeout site.pts --station 1 --backsight 2 --points 10-13
[ $? -eq 0 ] && [ "$(grep -c '^Foresight 1[0-3]:' RSO.sav)" -eq 4 ] || fail "the README's stakeout: $(cat err.txt)"
head -c "$(stat -c %s old)" RSO.sav | cmp -s - old || fail "RSO.sav lost its old lines"

# A file-size limit and a memory limit: said, the old file kept.
awk 'BEGIN { for (i = 1; i <= 400000; i++) printf "%d,%d.25,%d.5,100,SHOT\r\n", i % 30000 + 1, 5000 + i % 977, 4000 + i % 1013 }' \
  >big.pts
cp old BIG.H48
(ulimit -f 64 && setsid "$program" convert big.pts --to hp48 --overwrite </dev/null 2>err.txt)
grep -qx "quorvel: BIG.H48: cannot be written: too large for the file-size limit" err.txt ||
  fail "file-size limit: $(cat err.txt)"
check_kept BIG.H48 old
# (A sanitized program maps more than any such limit: it cannot start in one.)
if { (ulimit -v 60000 && "$program" --version </dev/null >/dev/null 2>&1); } 2>/dev/null; then
  # The menu's export reads its source whole: 73 MB in 60 MB of memory.
  awk 'BEGIN { for (i = 1; i <= 2000000; i++) printf "%d,%d.25,%d.5,100,SHOT\r\n", i % 30000 + 1, 5000 + i % 977, 4000 + i % 1013 }' \
    >huge.pts
  cp old HUGE.H48
  (ulimit -v 60000 && setsid "$program" convert huge.pts --to hp48 --overwrite </dev/null 2>err.txt)
  grep -qx "quorvel: not enough memory to read huge.pts" err.txt || fail "memory limit: $(cat err.txt)"
  check_kept HUGE.H48 old
else
  echo "memory limit: skipped (the program cannot start within one)"
fi

# A full disk: the old listing kept whole, the failure said.
if [ "$(id -u)" = 0 ] && mkdir small && mount -t tmpfs -o size=64k tmpfs small 2>/dev/null; then
  cp bad.pts small/site.pts
  head -n 1000 big.pts >small/more.pts
  cp old small/SITE.H48
  dd if=/dev/zero of=small/filler bs=1k count=36 2>/dev/null
  (cd small && setsid "$program" convert more.pts -o SITE.H48 --to hp48 --overwrite </dev/null 2>../err.txt)
  grep -qx "quorvel: SITE.H48: cannot be written: disk full" err.txt || fail "full disk: $(cat err.txt)"
  check_kept small/SITE.H48 old
  umount -l small
else
  echo "full disk: skipped (cannot mount a small file system)"
fi

echo "whole or nothing: $trials trials, $lost bytes of user files lost, $left temporaries left"
[ "$lost" -eq 0 ] && [ "$left" -eq 0 ] || fail "files lost or temporaries left"
echo "whole or nothing end to end: ok"
