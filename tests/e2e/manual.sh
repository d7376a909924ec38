#!/usr/bin/env bash
# The manual renders without a warning, and names every option of every
# command, the terminal it needs and the variable that forces the pictures.
set -u
page=$1/doc/quorvel.1
program=${2:-}
command -v man >/dev/null || { echo "SKIP: man-db is not installed"; exit 77; }
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "FAIL: $warnings"; exit 1; }
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
for words in "80 columns by 25 rows" QUORVEL_PICTURES LIMITS; do
  grep -qF -- "$words" <<<"$text" || { echo "FAIL: the manual does not name $words"; exit 1; }
done
if [ -n "$program" ]; then
  for command in convert plot stakeout polar formats; do
    for option in $("$program" "$command" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
      [ "$option" = --help ] && continue
      grep -qF -- "$option" <<<"$text" ||
        { echo "FAIL: the manual does not name $command $option"; exit 1; }
    done
  done
fi
echo "manual: ok"
