#!/usr/bin/env bash
# The Debian package: built by CPack, unpacked into a root of its own
# (dpkg-deb -x), its program run from there: --version and a conversion;
# its manual compressed, its copyright beside the README, and lintian finds
# nothing but the maintainer's address (the project has no public one yet).
set -u
build_dir=$1
source_dir=$2
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || {
  echo "SKIP: dpkg-dev is not installed"; exit 77; }
root=$(mktemp -d /tmp/quorvel-package.XXXXXX)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --build "$build_dir" --target package >"$root/build.log" 2>&1 || {
  cat "$root/build.log"; fail "the package target"; }
version=$(sed -n 's/^project(quorvel VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
deb="$build_dir/quorvel_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"
dpkg-deb -I "$deb" | grep -q "^ Depends: .*libncursesw6" || fail "dependencies not computed"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/quorvel ./usr/share/man/man1/quorvel.1.gz ./usr/share/doc/quorvel/README.md \
            ./usr/share/doc/quorvel/copyright ./usr/share/doc/quorvel/changelog.gz \
            ./usr/share/quorvel/title.gif; do
  grep -q " $path\$" <<<"$contents" || fail "$path is not in the package"
done

dpkg-deb -x "$deb" "$root/unpacked"
program="$root/unpacked/usr/bin/quorvel"
"$program" --version </dev/null | grep -q "^quorvel $version" || fail "--version"
mkdir "$root/job" && cd "$root/job" || exit 1
cp "$source_dir/examples/road.cin" .
"$program" convert road.cin </dev/null || fail "the conversion"
"$build_dir/quorvel" convert road.cin built.pts </dev/null || fail "the built program"
cmp -s road.PTS built.pts || fail "the package's conversion differs from the build's"
MANPATH="$root/unpacked/usr/share/man" man --warnings quorvel 2>&1 >/dev/null | grep . && fail "man"
if command -v lintian >/dev/null; then
  findings=$(lintian --tag-display-limit 0 --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog \
               "$deb" 2>&1 | grep -v "^running with root privileges")
  [ -z "$findings" ] || fail "lintian: $findings"
else
  echo "lintian is not installed: its check is left out"
fi
echo "package: ok"
