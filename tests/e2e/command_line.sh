#!/usr/bin/env bash
# The command line as scripts use it: without a terminal (setsid, standard
# input from /dev/null), in a pipe, its files and exit statuses.
set -u
program=$1
source_dir=$2
source "$(dirname "$0")/sanitizer_lib.bash"
work=$(mktemp -d /tmp/quorvel-e2e-cli.XXXXXX)
trap 'status=$?; rm -rf "$work"; exit_with_sanitizer_verdict $status' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp "$source_dir"/examples/* "$work"
cd "$work" || exit 1
printf ' Set Units Feet\r\nStore 7 5000.25 4000.5 100.2 *FENCE COR* /\r\n' >road.cin
expected_pts=$'7,5000.25,4000.5,100.2,FENCE COR\r'

# No terminal at all: the conversions run and say nothing.
setsid "$program" convert road.cin </dev/null >out.txt 2>err.txt
status=$?
[ "$status" -eq 0 ] || fail "status $status without a terminal: $(cat err.txt)"
[ ! -s out.txt ] && [ ! -s err.txt ] || fail "it spoke: $(cat -A out.txt err.txt)"
[ "$(cat road.PTS)" = "$expected_pts" ] || fail "road.PTS: $(cat -A road.PTS)"
mkdir pts
cp job.sdr a.sdr && cp job.crd b.crd && cp JOB.H48 c.h48
setsid "$program" convert --to pts -d pts -j 4 a.sdr b.crd c.h48 </dev/null 2>err.txt
status=$?
[ "$status" -eq 0 ] || fail "batch status $status: $(cat err.txt)"
grep -qx "quorvel: 3 of 3 files converted" err.txt || fail "summary: $(cat err.txt)"
head -c 29 pts/a.pts | grep -q "^1, 5000, 5000, 100,CONTROL IP" || fail "pts/a.pts"
[ ! -e test0 ] && [ ! -e pts/test0 ] && [ ! -e ordersrc2 ] || fail "work files left"
# Nothing of a terminal's escapes, nothing of a progress bar.
! grep -q $'\033' err.txt || fail "escapes on standard error"

# In a pipe, both ends.
got=$(cat road.cin | "$program" convert - --from cin | cat)
[ "$got" = "$expected_pts" ] || fail "pipe: $got"
got=$(cat site.pts | "$program" convert - --from pts --to hp48 | head -n 1)
[ "$got" = $'%%HP: T(1)A(D)F(.);\r' ] || fail "pipe to hp48: $got"
got=$(setsid "$program" polar 100 100 </dev/null)
[ "$got" = "Az:  45   N 45 E   Dist:  141.4214" ] || fail "polar: $got"

# The statuses: 1 for a file, 2 for a usage error, and the one wording.
"$program" convert missing.sdr 2>err.txt </dev/null
[ $? -eq 1 ] || fail "a missing source is not 1"
grep -qx "quorvel: missing.sdr: does not exist" err.txt || fail "message: $(cat err.txt)"
"$program" convert road.cin 2>err.txt </dev/null
[ $? -eq 1 ] || fail "an existing output is not 1"
"$program" convert --no-such-option road.cin 2>/dev/null </dev/null
[ $? -eq 2 ] || fail "a usage error is not 2"
"$program" --help </dev/null | grep -q "convert" || fail "--help"

# Field data ends with its summary line; no point, or --strict on what was
# skipped, fails the file and writes nothing.
printf 'JB,NMJOB\r\nMO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\nBP,PN9,LA45.1,LN-66.0,EL1.0,--\r\n' >gps.rw5
printf 'OC,OP1,N 1000.000,E 1000.000,EL100.000\r\nBK,OP1,BP2,BS90.0000,BC0.0000\r\n' >>gps.rw5
printf 'LS,HI1.500,HR1.500\r\nSS,OP1,FP3,AR0.0000,ZE90.0000,SD10.000,--CURB\r\n' >>gps.rw5
setsid "$program" convert gps.rw5 </dev/null 2>err.txt
[ $? -eq 0 ] || fail "field status: $(cat err.txt)"
[ "$(cat err.txt)" = "quorvel: gps.rw5: 2 points from 1 setup; skipped 1 record: line 3 (BP, a GPS base)" ] ||
  fail "field summary: $(cat err.txt)"
grep -q "^3, 1000, 1010, 100,CURB" gps.pts || fail "gps.pts: $(cat -A gps.pts)"
setsid "$program" convert gps.rw5 strict.pts --strict </dev/null 2>err.txt
[ $? -eq 1 ] && [ ! -e strict.pts ] || fail "--strict: $(cat err.txt)"
head -n 3 gps.rw5 >base.rw5
setsid "$program" convert base.rw5 </dev/null 2>err.txt
[ $? -eq 1 ] && [ ! -e base.pts ] || fail "no point: $(cat err.txt)"
grep -qx "quorvel: base.rw5: holds no point; skipped 1 record: line 3 (BP, a GPS base)" err.txt ||
  fail "no point: $(cat err.txt)"
setsid "$program" convert gps.rw5 - -q </dev/null 2>err.txt >/dev/null
[ ! -s err.txt ] || fail "-q spoke: $(cat err.txt)"

# A signal during a conversion: the old output stays, no temporary is left,
# the status is 128 + the signal.
awk 'BEGIN { for (i = 1; i <= 1000000; i++)
               printf "%d,%.3f,%.3f,%.2f,SHOT\r\n", i % 30000 + 1, 5000 + i % 977, 4000 + i % 1013, 100 }' \
  >big.pts
printf 'old\r\n' >BIG.H48
setsid "$program" convert big.pts --to hp48 --overwrite </dev/null &
pid=$!
for _ in $(seq 200); do compgen -G ".BIG.H48.*.tmp" >/dev/null && break; sleep 0.01; done
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 143 ] || fail "status $status after SIGTERM"
! compgen -G ".*.tmp" >/dev/null || fail "a temporary left: $(ls -a)"
[ "$(cat BIG.H48)" = $'old\r' ] || fail "BIG.H48 changed"
# Any kind to any kind in one step; a second name that exists is no output.
printf '110001+00000001 81..00+04000000 82..00+05000000 83..00+00100000\r\n' >a.gsi
printf 'old\r\n' >b.csv
"$program" convert --overwrite a.gsi b.csv 2>err.txt </dev/null
[ $? -eq 2 ] || fail "two names, the second existing, is not a usage error"
grep -qx "quorvel: b.csv exists: give -o b.csv --overwrite to replace it, or list it as a source with -d" err.txt ||
  fail "message: $(cat err.txt)"
[ "$(cat b.csv)" = $'old\r' ] || fail "b.csv changed"
"$program" convert a.gsi -o job.dxf </dev/null || fail "GSI to DXF"
grep -q "^POINT" job.dxf && tail -c 9 job.dxf | grep -q "EOF" || fail "job.dxf: $(head -c 200 job.dxf)"
got=$(cat site.pts | "$program" convert - --to csv | head -n 1)
[ "$got" = $'1,5000,5000,100,CP1 IRON ROD\r' ] || fail "a PTS on standard input: $got"
"$program" --version </dev/null | grep -q "^quorvel 0\.1" || fail "--version"
echo "command line: ok"
