# Shared by scripts/run and scripts/test: installs the missing Debian
# packages and configures and builds in build/.

root_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# What building and running the program need.
build_packages=(cmake ninja-build g++ pkg-config libncurses-dev libchafa-dev libglib2.0-dev
                libpng-dev console-setup-linux libgtest-dev libbenchmark-dev
                libexpat1-dev libpugixml-dev libproj-dev proj-data libicu-dev libcli11-dev
                libabsl-dev libgdal-dev)
# What the tests need besides: the terminal they drive, the oracles they
# compare with (LibreCAD draws the drawings, poppler makes its PDF a
# picture), clang and its libFuzzer for the fuzz targets.
test_packages=(clang libclang-rt-14-dev clang-format libgif-dev tmux python3-pil python3-ezdxf gdal-bin libxml2-utils totalopenstation
               xvfb xauth xterm x11-apps imagemagick xdotool dpkg-dev man-db lintian librecad
               poppler-utils)

# install_missing_packages [test]: the build packages, and with "test" the
# test packages too.
install_missing_packages() {
  local wanted=("${build_packages[@]}")
  [ "${1:-}" = "test" ] && wanted+=("${test_packages[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build BUILD_DIR [cmake options...] [-- targets...]
configure_and_build() {
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
    options+=("$1"); shift
  done
  cmake -S "$root_dir" -B "$dir" -G Ninja "${options[@]}" >/dev/null
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" --target "${targets[@]}"
  else
    cmake --build "$dir"
  fi
}
