#!/usr/bin/env bash
# Configures and builds into ./build (or $TOLVANE_BUILD_DIR). With $CI set,
# a warning fails the build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVANE_BUILD_DIR:-$here/build}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVANE_WERROR="$werror" >/dev/null
cmake --build "$build"
