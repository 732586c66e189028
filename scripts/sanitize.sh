#!/usr/bin/env bash
# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang), in build-san (or $TOLVANE_SAN_BUILD_DIR), then each fuzzer for a
# bounded time ($TOLVANE_FUZZ_SECONDS, default 60). Exits non-zero on any
# failure, sanitizer report, crash, hang or leak; with $CI set, also on a
# compiler warning.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build=${TOLVANE_SAN_BUILD_DIR:-$here/build-san}
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLVANE_SANITIZE=ON -DTOLVANE_FUZZ=ON -DTOLVANE_BUILD_BENCH=OFF \
  -DTOLVANE_WERROR="$werror" >/dev/null
cmake --build "$build"

# An allocation too large to be had returns null, as the C library's does:
# the program's checks of a picture's memory are tested here too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$here/tests/lsan.supp:print_suppressions=0
mkdir -p "$build/runtime"
chmod 700 "$build/runtime"
export XDG_RUNTIME_DIR="$build/runtime"

echo "== test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd "$build" && TOLVANE_SOAK_SECONDS=${TOLVANE_SAN_SOAK_SECONDS:-30} ctest --output-on-failure --timeout 1500)

seconds=${TOLVANE_FUZZ_SECONDS:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for target in options velocity leading pattern cmdline; do
  echo "== fuzz_$target for $seconds s"
  mkdir -p "$work/$target"
  cp "$here/fuzz/corpus/$target/"* "$work/$target/"
  # New inputs go to the scratch copy; a crash leaves its input in $work for replay.
  if ! "$build/fuzz/fuzz_$target" "$work/$target" \
      -dict="$here/fuzz/$target.dict" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$work/" >"$work/$target.log" 2>&1; then
    tail -n 60 "$work/$target.log"
    for a in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
      [ -e "$a" ] && { echo "input: $(basename "$a") (base64)"; base64 "$a"; }
    done
    exit 1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$target.log" |
    sed "s/^/  fuzz_$target /"
done
echo "sanitizer suite and fuzzers: all clean"
