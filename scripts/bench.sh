#!/usr/bin/env bash
# Runs the benchmarks and writes their figures into README.md: each table
# stands between its marker lines, "<!-- bench:NAME -->" and
# "<!-- /bench:NAME -->", and is written whole by the run that measured it,
# so that no table outlives the code it measured. What each one includes is
# said beside it in the README's Performance section.
#
#   scripts/bench.sh             every table
#   scripts/bench.sh NAME...     the named tables only
#
# A new table: a function that prints it (Markdown) on standard output, its
# pair of marker lines in README.md, and a line "table NAME function" at the
# end of this script.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVANE_BUILD_DIR:-$here/build}
readme=$here/README.md
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/resources/Option.dat" "$work/Option.dat"
mkdir -p "$work/rt" && chmod 700 "$work/rt"
export XDG_RUNTIME_DIR="$work/rt"
render=$build/tolvane-render

# --- measuring ------------------------------------------------------------

elapsed_us() { # runs "$@" quietly in the work folder, sets us to its wall time in microseconds
  local s=${EPOCHREALTIME//[!0-9]/}
  (cd "$work" && "$@") >/dev/null 2>&1
  us=$((${EPOCHREALTIME//[!0-9]/} - s))
}
median() {
  local -a v
  mapfile -t v < <(printf '%s\n' "$@" | sort -n)
  echo $(((v[(${#v[@]} - 1) / 2] + v[${#v[@]} / 2]) / 2))
}
ms() { local d=$((($1 + 50) / 100)); printf '%d.%d ms' $((d / 10)) $((d % 10)); }
s() { local d=$((($1 + 5000) / 10000)); printf '%d.%02d s' $((d / 100)) $((d % 100)); }
ratio() { local r=$((($1 * 100 + $2 / 2) / $2)); printf '%d.%02d' $((r / 100)) $((r % 100)); }
peak_mib() { # peak memory (maximum resident set) of "$@" in the work folder, in MiB
  (cd "$work" && /usr/bin/time -o "$work/peak" -f %M "$@") >/dev/null 2>&1 || true
  awk '{ printf "%.1f MiB", $1 / 1024 }' "$work/peak"
}
# tolvane-bench's benchmarks matching $1, medians of 5 repetitions: "name time unit" lines.
medians_of_5() {
  "$build/bench/tolvane-bench" --benchmark_filter="$1" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g' | awk '$1 ~ /_median$/ { sub(/_median$/, "", $1); print $1, $2, $3 }'
}

# --- the tables -------------------------------------------------------------

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
machine() { # the run itself, written with every run
  local cpu changed=
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
  git -C "$here" diff --quiet HEAD 2>/dev/null || changed=", with changes not committed"
  echo "| this run | |"
  echo "|---|---|"
  echo "| tables | ${wanted[*]:-all} |"
  echo "| date | $(date -u '+%Y-%m-%d %H:%M UTC') |"
  echo "| commit | $(git -C "$here" rev-parse --short HEAD)$changed |"
  echo "| build | $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt") |"
  echo "| processors | $(nproc) x $cpu |"
  echo "| load average before the run (1, 5, 15 minutes) | $load_before |"
}

engines() {
  "$build/bench/tolvane-bench" --benchmark_filter='^BM_(Engine|Limit)_' \
    --benchmark_min_time=0.5 --benchmark_color=false 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g' | sed -n '/^engine /,$p' | awk '
    function us(v) { return v < 10 ? sprintf("%.1f us", v) : sprintf("%.0f us", v) }
    BEGIN {
      name["rest"] = "rest source (`SPTrj`)"; name["moving"] = "moving source (`SPTrj`, v/c 0.1)"
      name["gravity"] = "gravity (`GrTrj`)"; name["spin"] = "spin chart (3 lines, 6 labels)"
      name["dragging"] = "dragging (`LPDist`)"; name["nonreldrag"] = "non-relativistic dragging (`LPDist`)"
      name["aberration"] = "aberration (`LPDist`)"; name["schrodinger"] = "Schroedinger wave (`LPDist`)"
      name["front"] = "fronts (`FPFrontP`, v/c 0.4)"; name["coulomb"] = "Coulomb rest source (`CLTrj`)"
      print "| engine | engine | limit | ratio |"; print "|---|---|---|---|"
    }
    NR > 1 && NF == 4 { printf "| %s | %s | %s | %s |\n", ($1 in name) ? name[$1] : $1, us($2), us($3), $4 }'
}

vector() {
  local t kb
  t=$(medians_of_5 '^BM_Vector_')
  (cd "$work" && for f in r.svg r.pdf r.bmp; do "$render" rest-source --out "$f"; done) >/dev/null 2>&1
  kb() { echo "$((($(stat -c %s "$work/$1") + 512) / 1024)) KB"; }
  writing() { awk -v n="$1" '$1 == n { print $2, $3 }' <<<"$t"; }
  echo "| default rest source | size | writing |"
  echo "|---|---|---|"
  echo "| SVG (\`tolvane-render rest-source --out r.svg\`) | $(kb r.svg) | $(writing BM_Vector_svg_rest) |"
  echo "| PDF (\`--out r.pdf\`) | $(kb r.pdf) | $(writing BM_Vector_pdf_rest) |"
  echo "| BMP, for comparison | $(kb r.bmp) | |"
}

replay() {
  medians_of_5 '^BM_(Draw|Replay1080)/' | awk '
    { split($1, p, "/"); k = p[2]
      if (!(k in seen)) { seen[k] = 1; order[++n] = k }
      if (p[1] == "BM_Draw") draw[k] = $2; else if (p[3] == "ratio1") one[k] = $2; else two[k] = $2 }
    END {
      print "| picture | command | again, ratio 1 | again, ratio 2 |"; print "|---|---|---|---|"
      for (i = 1; i <= n; i++)
        printf "| %s | %.2f ms | %.2f ms | %.2f ms |\n", order[i], draw[order[i]], one[order[i]], two[order[i]]
    }'
}

seek() {
  medians_of_5 '^BM_Seek/' | awk '
    { split($1, p, "/"); k = p[2]
      if (!(k in seen)) { seen[k] = 1; order[++n] = k }
      if (p[3] == "middle") mid[k] = $2; else end[k] = $2 }
    END {
      print "| picture | slider at its middle | slider at its end |"; print "|---|---|---|"
      for (i = 1; i <= n; i++)
        printf "| %s | %.2f ms | %.2f ms |\n", order[i], mid[order[i]], end[order[i]]
    }'
}

panel() {
  # The program exits with 1 when a picture misses the goal; the table says which.
  { "$build/bench/tolvane-bench-panel" --benchmark_repetitions=9 \
      --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
      --benchmark_color=false 2>/dev/null || true; } |
    sed -n '/^picture /,$p' | awk '
    NR == 1 { print "| picture | bare draw | panel path | ratio | within the goal |"; print "|---|---|---|---|---|"; next }
    NF == 5 { printf "| %s | %.2f ms | %.2f ms | %.2f | %s |\n", $1, $2, $3, $4, ($5 == "yes") ? "yes" : "no" }'
}

# The renderer's whole process against a bare Qt Gui program that draws the
# same title and pixels and writes the same BMP, in turn, so that drift in
# the machine's load hits both alike.
floor() {
  local runs=21 i rt=() ft=() rmed fmed
  local -a r=("$render" rest-source --out x.bmp) f=("$build/bench/tolvane-floor" y.bmp)
  for _ in 1 2; do elapsed_us "${r[@]}"; elapsed_us "${f[@]}"; done
  for ((i = 0; i < runs; i++)); do
    elapsed_us "${r[@]}"; rt+=("$us")
    elapsed_us "${f[@]}"; ft+=("$us")
  done
  rmed=$(median "${rt[@]}") fmed=$(median "${ft[@]}")
  echo "| whole process, median of $runs | wall time |"
  echo "|---|---|"
  echo "| \`tolvane-render rest-source --out x.bmp\` | $(ms "$rmed") |"
  echo "| \`tolvane-floor\` | $(ms "$fmed") |"
  echo "| ratio | $(ratio "$rmed" "$fmed") |"
}

ten_processes() {
  local v
  for v in 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9; do
    "$render" moving-source --set vc=$v --out "p-$v.png"
  done
}

# Ten pictures in one process (a sweep) against ten processes, in turn.
sweep() {
  local i one=() ten=()
  for ((i = 0; i < 5; i++)); do
    elapsed_us "$render" moving-source --sweep vc=0:0.9:10 --out 'sw-%02d.png'; one+=("$us")
    elapsed_us ten_processes; ten+=("$us")
  done
  echo "| whole processes, median of 5 | wall time |"
  echo "|---|---|"
  echo "| sweep of 10 pictures, one process | $(s "$(median "${one[@]}")") |"
  echo "| the same 10 pictures, 10 processes | $(s "$(median "${ten[@]}")") |"
}

# A sweep on two threads against one, in turn: 100 rest-source pictures into
# PNG files; wall and processor time (user and system) of the whole process.
two_threads() {
  local i n wall=() cpu=() w c
  for ((i = 0; i < 5; i++)); do
    for n in 2 1; do
      (cd "$work" && /usr/bin/time -o "$work/t" -f '%e %U %S' "$render" rest-source \
        --sweep omega=10:12:100 --jobs $n --out 'j-%03d.png') >/dev/null 2>&1
      read -r w c <<<"$(awk '{ printf "%d %d", $1 * 1000000, ($2 + $3) * 1000000 }' "$work/t")"
      wall[n]+=" $w" cpu[n]+=" $c"
    done
  done
  local w2 w1 c2 c1
  # shellcheck disable=SC2086
  w2=$(median ${wall[2]}) w1=$(median ${wall[1]}) c2=$(median ${cpu[2]}) c1=$(median ${cpu[1]})
  echo "| 100 pictures, median of 5 | wall time | processor time |"
  echo "|---|---|---|"
  echo "| \`--jobs 2\` | $(s "$w2") | $(s "$c2") |"
  echo "| \`--jobs 1\` | $(s "$w1") | $(s "$c1") |"
  echo "| ratio | $(ratio "$w2" "$w1") | $(ratio "$c2" "$c1") |"
}

memory() {
  echo "| run | peak memory |"
  echo "|---|---|"
  echo "| \`tolvane-render rest-source --out x.bmp\` | $(peak_mib "$render" rest-source --out x.bmp) |"
  echo "| a sweep of 400 values into PNG files, \`--jobs 2\` | $(peak_mib "$render" rest-source \
    --sweep omega=10:12:400 --jobs 2 --out 'm-%03d.png') |"
  echo "| the same sweep into a GIF, \`--jobs 2\` | $(peak_mib "$render" rest-source \
    --sweep omega=10:12:400 --jobs 2 --gif m.gif) |"
  echo "| the same GIF, \`--jobs 1\` | $(peak_mib "$render" rest-source \
    --sweep omega=10:12:400 --jobs 1 --gif m.gif) |"
  # The window program alone, not the X server it runs under.
  (cd "$work" && QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    /usr/bin/time -o "$work/peak" -f %M "$build/tests/tst_e2e") >/dev/null 2>&1 || true
  echo "| the window program after trajectory, chart, colour-mode, data-maker and moving-source runs (\`tst_e2e\` under Xvfb) | $(
    awk '{ printf "%.1f MiB", $1 / 1024 }' "$work/peak") |"
}

# Video at 1280 x 720: the encoders alone beside the drawing that makes the
# frames, then the whole renderer process with its file.
video() {
  local t draw mp4 webm
  t=$("$build/bench/tolvane-bench" --benchmark_filter='^BM_Video' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g' | awk '$1 ~ /_median$/ { sub(/_median$/, "", $1); print $1, $2 }')
  per() { awk -v n="$1" '$1 == n { print $2 }' <<<"$t"; }
  draw=$(per BM_VideoDraw/rest-source) mp4=$(per BM_VideoEncode/mp4) webm=$(per BM_VideoEncode/webm)
  row() { # format, settings, ms for 60 frames, file
    local whole size
    elapsed_us "$render" rest-source --video "$4" --frame 1280x720
    whole=$us
    size=$((($(stat -c %s "$work/$4") + 512) / 1024))
    awk -v f="$1" -v s="$2" -v e="$3" -v d="$draw" -v w="$whole" -v k="$size" 'BEGIN {
      printf "| %s | %s | %.0f frames/s (%.1f ms a frame) | %.2f ms | %.2f s, %d KB |\n",
        f, s, 60000 / e, e / 60, d / 60, w / 1e6, k }'
  }
  echo "| format | encoder settings | encoding alone | drawing a frame | whole \`tolvane-render rest-source --video F --frame 1280x720\` (100 frames) |"
  echo "|---|---|---|---|---|"
  row "MP4" "H.264 (libx264), preset veryfast, CRF 16, yuv420p" "$mp4" v.mp4
  row "WebM" "VP9 (libvpx-vp9), realtime, cpu-used 8, row-mt, CRF 20, yuv420p" "$webm" v.webm
}

# --- the README -------------------------------------------------------------

# Replaces what stands between the markers of table $1 with standard input.
put() {
  local start="<!-- bench:$1 -->" end="<!-- /bench:$1 -->"
  if ! grep -qxF "$start" "$readme" || ! grep -qxF "$end" "$readme"; then
    echo "bench.sh: README.md has no $start ... $end" >&2
    return 1
  fi
  TABLE=$(cat) awk -v start="$start" -v end="$end" '
    $0 == start { print; print ENVIRON["TABLE"]; skip = 1; next }
    $0 == end { skip = 0 }
    !skip' "$readme" >"$readme.new"
  mv "$readme.new" "$readme"
}

wanted=("$@")
table() { # table NAME FUNCTION: measures and writes one table, unless others were named
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $1 "* ]]; then return 0; fi
  echo "$1:"
  "$2" | tee "$work/table" | sed 's/^/  /'
  put "$1" <"$work/table"
}

put machine < <(machine)
table engines engines
table vector vector
table replay replay
table seek seek
table panel panel
table floor floor
table sweep sweep
table jobs two_threads
table memory memory
table video video
# The Python module, where it was built.
python_draw() {
  PYTHONPATH="$build/python" /usr/bin/python3 "$here/bench/bench_python.py" \
    "$build/bench/tolvane-bench" || true
}
if ls "$build"/python/tolvane*.so >/dev/null 2>&1; then table python python_draw; fi
