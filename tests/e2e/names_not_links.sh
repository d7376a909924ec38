#!/usr/bin/env bash
# Names, not links, in real folders: an output whose name is a symbolic link
# to any source of the conversion (every route: the menu's exports and
# imports, the formats library's, the plot, the stakeout) is refused as the
# same file before anything is written; any other link at an output's name
# is replaced by the new file, its target untouched, also another user's
# link in a shared sticky folder (run by root, or by a user the rename is
# refused to); a name that was free is never replaced by a run that did not
# say --overwrite, however two runs race for it or a file appears meanwhile;
# a replaced file keeps its owner, group and permissions without
# set-user-ID bits; a name with escapes reaches standard error escaped.
# The second user is a bare user id (setpriv), so nothing is added to the
# machine; those parts are skipped when not run as root.
set -u
program=$1
source_dir=$2
source "$(dirname "$0")/sanitizer_lib.bash"
work=$(mktemp -d /tmp/quorvel-e2e-names.XXXXXX)
chmod 755 "$work"
trap 'status=$?; rm -rf "$work"; exit_with_sanitizer_verdict $status' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || exit 1
crlf() { printf '%s\r\n' "$@"; }
run() { setsid "$program" "$@" </dev/null 2>err.txt >out.txt; }
temporaries() { find "$work" -name '.*.tmp' | wc -l; }
cp "$source_dir"/examples/* .
cp site.pts site.kept
crlf '410001+00000001 81..00+00005000 82..00+00004000 83..00+00000100 ' >a.gsi
cp a.gsi a.kept
trials=0

# refused LINK TARGET ARGS...: LINK -> TARGET refused, TARGET kept.
refused() {
  local link=$1 target=$2
  shift 2
  rm -f "$link" && ln -s "$target" "$link"
  cp "$target" target.kept
  run "$@"
  [ $? -eq 1 ] || fail "$*: status not 1 ($(cat err.txt))"
  grep -qx "quorvel: $link: is the same file as the source $target" err.txt ||
    fail "$*: said $(cat err.txt)"
  cmp -s "$target" target.kept || fail "$*: the source $target was written"
  [ -L "$link" ] || fail "$*: the link was replaced"
  [ "$(temporaries)" = 0 ] || fail "$*: a temporary left"
  trials=$((trials + 1))
}
refused s.csv site.pts convert site.pts -o s.csv --overwrite --header
refused b.pts a.gsi convert a.gsi -o b.pts --overwrite
refused s.xml site.pts convert site.pts -o s.xml --overwrite
refused S.H48 site.pts convert site.pts -o S.H48 --overwrite
refused s.CIN site.pts convert site.pts -o s.CIN --overwrite
refused s.dxf site.pts convert site.pts -o s.dxf --to dxf --overwrite
refused road.PTS road.cin convert road.cin --overwrite
refused JOB.pts JOB.H48 convert JOB.H48 --overwrite
refused job.pts job.sdr convert job.sdr --overwrite
refused s.png site.pts plot site.pts -o s.png --overwrite
refused r.sav site.pts stakeout site.pts --station 1 --backsight 2 -o r.sav
# A link in another folder, to the source by its own relative path.
mkdir -p sub && ln -s ../site.pts sub/site.csv
run convert site.pts -o sub/site.csv --overwrite
grep -qx "quorvel: sub/site.csv: is the same file as the source site.pts" err.txt ||
  fail "a link in another folder: $(cat err.txt)"
cmp -s site.pts site.kept || fail "site.pts written through sub/site.csv"
trials=$((trials + 1))
echo "links to a source: $trials routes refused"

# Any other link at the name: replaced by the new file, its target kept.
crlf 'ELSEWHERE' >elsewhere.H48
cp elsewhere.H48 elsewhere.kept
rm -f out.H48 && ln -s elsewhere.H48 out.H48
run convert site.pts -o out.H48 --overwrite || fail "over a link: $(cat err.txt)"
[ ! -L out.H48 ] && head -1 out.H48 | grep -q '^%%HP' || fail "the link at out.H48 not replaced"
cmp -s elsewhere.H48 elsewhere.kept || fail "the link's target was written"
rm -f dangling.csv && ln -s nowhere/none.csv dangling.csv
run convert site.pts -o dangling.csv --overwrite || fail "over a dangling link: $(cat err.txt)"
[ ! -L dangling.csv ] && [ ! -e nowhere ] || fail "a dangling link followed"

if [ "$(id -u)" = 0 ]; then
  # Another user's link in a shared sticky folder, to a third user's file.
  mkdir -m 1777 shared && mkdir -m 700 home && chown 4343:4343 home
  crlf 'SECRET' >home/secret.txt && chown 4343:4343 home/secret.txt && chmod 600 home/secret.txt
  cp home/secret.txt secret.kept
  cp site.pts shared/site.pts && chmod 644 shared/site.pts
  planted() { rm -f shared/out.H48 && setpriv --reuid=4242 --regid=4242 --clear-groups \
    ln -s "$work/home/secret.txt" shared/out.H48; }
  planted
  (cd shared && run convert site.pts -o out.H48 --overwrite) || fail "root in the sticky folder: $(cat shared/err.txt)"
  cmp -s home/secret.txt secret.kept || fail "the planted link's target was written by root"
  [ ! -L shared/out.H48 ] || fail "the planted link stayed"
  planted
  chmod 777 shared/site.pts
  (cd shared && setpriv --reuid=4343 --regid=4343 --clear-groups "$program" convert site.pts -o out.H48 \
    --overwrite </dev/null 2>../err.txt)
  grep -qx "quorvel: out.H48: cannot be replaced: permission denied" err.txt ||
    fail "the victim in the sticky folder: $(cat err.txt)"
  cmp -s home/secret.txt secret.kept || fail "the planted link's target was written by its victim"
  [ "$(temporaries)" = 0 ] || fail "a temporary left in the sticky folder"

  # Owner, group and permissions kept, without set-user-ID and the like.
  for mode in 600 640 6777 1755; do
    crlf 'OLD' >owned.H48 && chown 4343:4242 owned.H48 && chmod "$mode" owned.H48
    run convert site.pts -o owned.H48 --overwrite || fail "owned $mode: $(cat err.txt)"
    [ "$(stat -c '%u:%g %a' owned.H48)" = "4343:4242 $(printf '%o' $((8#$mode & 8#777)))" ] ||
      fail "mode $mode became $(stat -c '%u:%g %a' owned.H48)"
  done
  setpriv --reuid=4343 --regid=4242 --clear-groups head -1 owned.H48 | grep -q '^%%HP' ||
    fail "the owner cannot read the file replaced for them"
  echo "sticky folder, owners and modes: ok"
else
  echo "sticky folder, owners and modes: skipped (not root)"
fi

# Two runs racing for one new name: one takes it, the other says so; a file
# that appears while a run works is never replaced, --overwrite or not.
awk 'BEGIN { for (i = 1; i <= 300000; i++) printf "%d,%.3f,%.3f,100,SHOT\r\n", i % 30000 + 1, 5000 + i % 977, 4000 + i % 1013 }' \
  >big.pts
won=0
for _ in $(seq 10); do
  rm -f BIG.H48
  setsid "$program" convert big.pts --to hp48 </dev/null 2>err1.txt &
  first=$!
  setsid "$program" convert big.pts --to hp48 </dev/null 2>err2.txt &
  second=$!
  wait $first; s1=$?
  wait $second; s2=$?
  [ $((s1 + s2)) -eq 1 ] || fail "two runs for one name: statuses $s1 and $s2"
  cat err1.txt err2.txt | grep -qx "quorvel: BIG.H48: already exists.*" || fail "the loser said $(cat err1.txt err2.txt)"
  [ "$(tail -c 5 BIG.H48)" = $'END\r' ] || fail "BIG.H48 not whole"
  won=$((won + 1))
done
for overwrite in "" --overwrite; do
  rm -f BIG.H48
  setsid "$program" convert big.pts --to hp48 $overwrite </dev/null 2>err.txt &
  pid=$!
  for _ in $(seq 500); do compgen -G ".BIG.H48.*.tmp" >/dev/null && break; sleep 0.002; done
  crlf 'THEIRS' >BIG.H48
  wait $pid
  [ $? -eq 1 ] && grep -qx "quorvel: BIG.H48: already exists" err.txt ||
    fail "a file that appeared ($overwrite): $(cat err.txt)"
  [ "$(cat BIG.H48)" = $'THEIRS\r' ] || fail "a file that appeared was replaced ($overwrite)"
done
[ "$(temporaries)" = 0 ] || fail "a temporary left by the races"
echo "races for one name: $won of 10 won by one run alone, the appearing file kept twice"

# A name with escapes: said escaped, as ls -b shows it.
evil=$(printf 'evil\033[2J\033]2;OWNED\a.pts')
crlf 'x' >"$evil"
run convert road.cin -o "$evil"
grep -qxF 'quorvel: evil\033[2J\033]2;OWNED\a.pts: already exists; --overwrite replaces it' err.txt ||
  fail "escapes reached standard error: $(cat -A err.txt)"
! grep -q $'\033' err.txt || fail "an escape on standard error"
echo "names not links end to end: ok"
