#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: widget tests
# on the offscreen platform, the real-window tests under Xvfb, the program
# driven from outside by xdotool, the hostile-parameter soak; then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzzer
# for a bounded time (scripts/sanitize.sh; TOLVANE_SKIP_SANITIZE=1 leaves that
# out).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
build=${TOLVANE_BUILD_DIR:-$here/build}
mkdir -p "$build/runtime"
export XDG_RUNTIME_DIR="$build/runtime"
chmod 700 "$XDG_RUNTIME_DIR"
(cd "$build" && ctest --output-on-failure --timeout 1500 "$@")
if [ "${TOLVANE_SKIP_SANITIZE:-0}" != 1 ]; then
  "$here/scripts/sanitize.sh"
fi
