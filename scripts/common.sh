# Shared by scripts/run, scripts/test and scripts/bench: installs what is
# missing and configures and builds a tree. Source it, do not run it.

BRIVONA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

BRIVONA_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-webengine-dev qt6-tools-dev
  qt6-l10n-tools qt6-translations-l10n libgl-dev
  libbenchmark-dev libgeographiclib-dev libxlsxwriter-dev libfftw3-dev libboost-dev python3-numpy
  libreoffice-calc-nogui unzip
  clang libclang-rt-14-dev
  poppler-utils
  tcl python3
  desktop-file-utils appstream
  lintian man-db bash-completion
  xvfb x11-utils
)

brivona_install_packages() {
  local missing=() p
  for p in "${BRIVONA_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

brivona_jobs() {
  nproc 2>/dev/null || echo 2
}

# brivona_build DIR [cmake options...]
brivona_build() {
  local dir=$1
  shift
  cmake -S "$BRIVONA_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(brivona_jobs)"
}
