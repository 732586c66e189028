#!/usr/bin/python3
"""tolvane.draw(...).image() from Python against the C++ draw of the same
picture (BM_Draw in tolvane-bench), for every picture command: the medians
of 9 repetitions each, the two taken in turn per command in one run.

    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python.py build/bench/tolvane-bench
"""
import json
import statistics
import subprocess
import sys
import time

import tolvane

GOAL = 1.15
REPETITIONS = 9


def cxx_median(bench, command):
    """BM_Draw/COMMAND's median wall time per draw, in seconds."""
    out = subprocess.run(
        [bench, f"--benchmark_filter=^BM_Draw/{command}$",
         f"--benchmark_repetitions={REPETITIONS}", "--benchmark_report_aggregates_only=true",
         "--benchmark_min_time=0.2", "--benchmark_format=json"],
        capture_output=True, text=True, check=True).stdout
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}[b["time_unit"]]
            return b["real_time"] * scale
    raise RuntimeError(f"no median for {command}")


def python_median(command):
    """tolvane.draw(command, seed=1).image()'s median wall time, in seconds."""
    def once():
        return tolvane.draw(command, seed=1).image()
    for _ in range(3):
        once()
    start = time.perf_counter()
    n = 0
    while time.perf_counter() - start < 0.05:
        once()
        n += 1
    loops = max(1, int(n * 0.2 / 0.05))
    times = []
    for _ in range(REPETITIONS):
        start = time.perf_counter()
        for _ in range(loops):
            once()
        times.append((time.perf_counter() - start) / loops)
    return statistics.median(times)


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/bench/tolvane-bench"
    print("| picture | C++ draw (BM_Draw) | tolvane.draw().image() | ratio | within 1.15 |")
    print("|---|---|---|---|---|")
    worst = 0
    for command in tolvane.commands():
        c = cxx_median(bench, command)
        p = python_median(command)
        worst = max(worst, p / c)
        print(f"| {command} | {c * 1e3:.2f} ms | {p * 1e3:.2f} ms | {p / c:.2f} | "
              f"{'yes' if p / c <= GOAL else 'no'} |", flush=True)
    return 0 if worst <= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
