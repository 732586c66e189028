#!/usr/bin/env bash
# Installs the Debian packages Tolvane needs to build, run and test, when any
# is missing: every program the build, the tests, the package check and the
# scripts call, so that a minimal Debian 12 passes ./scripts/test.sh. Run as
# root (or with sudo available).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-svg-dev
  fonts-dejavu-core fonts-ipafont-gothic fonts-urw-base35 fonts-liberation2
  xvfb xauth xfonts-base
  libbenchmark-dev
  clang libclang-rt-dev
  libgif-dev
  desktop-file-utils man-db dpkg-dev x11-utils
  # the package check: Debian's package checker, the AppStream validator, the
  # manual page checker, and the fresh Debian 12 root of --fresh
  lintian appstream mandoc mmdebstrap
  # cpack's dependency scan runs file; scripts/bench.sh runs /usr/bin/time
  file time
  xdotool openbox xclip x11-apps
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
