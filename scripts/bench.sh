#!/usr/bin/env bash
# Engine timings against their limits, renderer start-to-finish time and peak
# memory, and the peak memory of the window program after runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" >/dev/null
build=${TOLVANE_BUILD_DIR:-$here/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/resources/Option.dat" "$work/Option.dat"

"$build/bench/tolvane-bench" --benchmark_min_time=0.5 2>/dev/null | sed -n '/^engine /,$p'

cd "$work"
mkdir -p "$work/rt" && chmod 700 "$work/rt"
export XDG_RUNTIME_DIR="$work/rt"
echo
echo "tolvane-render (whole process):"
/usr/bin/time -o t1 -f "  rest-source --out x.bmp: wall %e s, peak memory %M KiB" \
  "$build/tolvane-render" rest-source --out x.bmp >/dev/null 2>&1
/usr/bin/time -o t2 -f "  spin-distribution (start-up and a tiny chart): wall %e s, peak memory %M KiB" \
  "$build/tolvane-render" spin-distribution --out y.bmp >/dev/null 2>&1
cat t1 t2

echo
echo "window program (the real window under Xvfb, after trajectory, chart and mode runs):"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  /usr/bin/time -o t3 -f "  peak memory %M KiB" "$build/tests/tst_e2e" >/dev/null 2>&1 || true
cat t3
