#!/usr/bin/python3
"""tolvane.draw(...).image() from Python against the C++ draw of the same
picture (BM_Draw in tolvane-bench), for every picture command: the medians
of 15 repetitions each, in five rounds of three, the two taken in turn, so
that a drift of the machine's speed meets both alike. The goal is on the
wall times; the ratio of the CPU times is printed beside them, which a
loaded machine disturbs less.

    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python.py build/bench/tolvane-bench
"""
import json
import statistics
import subprocess
import sys
import tempfile
import time

import tolvane

GOAL = 1.15
ROUNDS = 5
REPETITIONS = 3


def cxx_times(bench, command):
    """BM_Draw/COMMAND's wall and CPU times per draw, in seconds."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [bench, f"--benchmark_filter=^BM_Draw/{command}$",
             f"--benchmark_repetitions={REPETITIONS}", "--benchmark_min_time=0.1",
             f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        results = json.load(out)["benchmarks"]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}
    return [(b["real_time"] * scale[b["time_unit"]], b["cpu_time"] * scale[b["time_unit"]])
            for b in results if b.get("run_type") == "iteration"]


def python_times(command):
    """tolvane.draw(command, seed=1).image()'s wall and CPU times, in seconds."""
    def once():
        return tolvane.draw(command, seed=1).image()
    for _ in range(3):
        once()
    start = time.perf_counter()
    n = 0
    while time.perf_counter() - start < 0.05:
        once()
        n += 1
    loops = max(1, int(n * 0.1 / 0.05))
    times = []
    for _ in range(REPETITIONS):
        start, cpu = time.perf_counter(), time.thread_time()
        for _ in range(loops):
            once()
        times.append(((time.perf_counter() - start) / loops, (time.thread_time() - cpu) / loops))
    return times


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else "build/bench/tolvane-bench"
    print("| picture | C++ draw (BM_Draw) | tolvane.draw().image() | ratio | within 1.15 | CPU ratio |")
    print("|---|---|---|---|---|---|")
    worst = 0
    for command in tolvane.commands():
        cxx, python = [], []
        for _ in range(ROUNDS):
            cxx += cxx_times(bench, command)
            python += python_times(command)
        c = statistics.median(w for w, _ in cxx)
        p = statistics.median(w for w, _ in python)
        cpu = statistics.median(u for _, u in python) / statistics.median(u for _, u in cxx)
        worst = max(worst, p / c)
        print(f"| {command} | {c * 1e3:.2f} ms | {p * 1e3:.2f} ms | {p / c:.2f} | "
              f"{'yes' if p / c <= GOAL else 'no'} | {cpu:.2f} |", flush=True)
    return 0 if worst <= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
