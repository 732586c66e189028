#!/usr/bin/env bash
# Installs the Debian packages Tolvane needs to build, run and test, when any
# is missing: every program the build, the tests, the package check and the
# scripts call, so that a minimal Debian 12 passes ./scripts/test.sh. Run as
# root (or with sudo available).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev qt6-svg-dev
  # the translations: lupdate and lrelease, CMake's LinguistTools, Qt's own
  # Japanese texts, and the Japanese locale the window's test starts under
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n locales
  fonts-dejavu-core fonts-ipafont-gothic fonts-urw-base35 fonts-liberation2
  xvfb xauth xfonts-base
  libbenchmark-dev
  clang libclang-rt-dev
  libgif-dev
  # video export: Debian's FFmpeg libraries, and ffprobe and ffmpeg for the
  # tests that read the videos back
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  # the Python module, its tests and its package's check: pybind11, Debian's
  # Python 3 and numpy, pytest
  pybind11-dev python3-dev python3-numpy python3-pytest
  desktop-file-utils man-db dpkg-dev x11-utils
  # the package check: Debian's package checker, the AppStream validator, the
  # manual page checker, and the fresh Debian 12 root of --fresh
  lintian appstream mandoc mmdebstrap
  # cpack's dependency scan runs file; scripts/bench.sh runs /usr/bin/time
  # and names the commit it measured
  file time git
  xdotool openbox xclip x11-apps
  # pdftotext, which finds a printed page's text in its PDF
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The window's Japanese test starts under LANG=ja_JP.UTF-8.
has_japanese_locale() { locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; }

if [ ${#missing[@]} -eq 0 ] && has_japanese_locale; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! has_japanese_locale; then
  echo "Generating the locale ja_JP.UTF-8"
  "${as_root[@]}" sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'ja_JP.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
