#!/usr/bin/env bash
# Engine timings against their limits, the parameter panel's redraw, the
# renderer's start-to-finish time and peak memory, and the peak memory of the
# window program after runs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" >/dev/null
build=${TOLVANE_BUILD_DIR:-$here/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/resources/Option.dat" "$work/Option.dat"

"$build/bench/tolvane-bench" --benchmark_min_time=0.5 2>/dev/null | sed -n '/^engine /,$p'

echo
echo "parameter panel, from a changed value to the new picture on screen, beside the"
echo "bare draw of the same command in the same run (medians of 9, interleaved):"
mkdir -p "$work/panel-rt" && chmod 700 "$work/panel-rt"
XDG_RUNTIME_DIR="$work/panel-rt" "$build/bench/tolvane-bench-panel" --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
  sed -n '/_median/p;/^picture/,$p' || true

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

# The renderer's whole process against the floor: a bare Qt Gui program that
# draws the same title and pixels and saves the same BMP. Alternating runs so
# that drift in the machine's load hits both alike.
elapsed_us() { # runs "$@" quietly, sets us to its wall time in microseconds
  local s=${EPOCHREALTIME//[!0-9]/}
  "$@" >/dev/null 2>&1
  us=$((${EPOCHREALTIME//[!0-9]/} - s))
}
median_us() {
  local -a v
  mapfile -t v < <(printf '%s\n' "$@" | sort -n)
  echo $(((v[(${#v[@]} - 1) / 2] + v[${#v[@]} / 2]) / 2))
}
ms() { local d=$((($1 + 50) / 100)); printf '%d.%d' $((d / 10)) $((d % 10)); }
render=("$build/tolvane-render" rest-source --out x.bmp)
floor=("$build/bench/tolvane-floor" y.bmp)
runs=21 us=0
for _ in 1 2; do elapsed_us "${render[@]}"; elapsed_us "${floor[@]}"; done
rt=() ft=()
for ((i = 0; i < runs; i++)); do
  elapsed_us "${render[@]}"; rt+=("$us")
  elapsed_us "${floor[@]}"; ft+=("$us")
done
rmed=$(median_us "${rt[@]}") fmed=$(median_us "${ft[@]}")
r=$(((rmed * 100 + fmed / 2) / fmed))
printf 'floor: renderer %s ms, floor %s ms, ratio %d.%02d (medians of %d runs each, alternating)\n' \
  "$(ms "$rmed")" "$(ms "$fmed")" $((r / 100)) $((r % 100)) "$runs"

echo
echo "window program (the real window under Xvfb, after trajectory, chart and mode runs):"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  /usr/bin/time -o t3 -f "  peak memory %M KiB" "$build/tests/tst_e2e" >/dev/null 2>&1 || true
cat t3

# ---- The Python module: tolvane.draw(...).image() against BM_Draw ----
if [ -e "$build/python" ] && ls "$build"/python/tolvane*.so >/dev/null 2>&1; then
  echo
  echo "Python module, tolvane.draw(COMMAND, seed=1).image() against the C++ draw (BM_Draw),"
  echo "medians of 15 in five rounds, in turn per command:"
  PYTHONPATH="$build/python" /usr/bin/python3 "$here/bench/bench_python.py" \
    "$build/bench/tolvane-bench" || true
fi
