#!/usr/bin/env python3
"""The home sketch's variants alone, many rounds, each round in a new random order
(no position in the round favoured), on a virtual screen of their own: each start's
time to its first frame and the process's CPU time (user and system, to its exit,
which the machine's load moves less than the wall clock). Two more, to split two
steps: the bundled faces registered but not used, the painted types registered
but not used. Figures in docs/performance.md.
Usage: python3 benchmarks/sketch/floor_steps.py BUILD [ROUNDS]"""
import os
import random
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import app_vs_browser as bench  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def start(build, screen, args):
    started = time.monotonic_ns()
    window = subprocess.Popen([f"{build}/benchmarks/floor_window", *args], env=bench.quick_env(screen),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = window.stdout.readline()
    _, status, usage = os.wait4(window.pid, 0)
    window.returncode = status
    fields = line.split()
    return (int(fields[2]) - started) / 1e6, (usage.ru_utime + usage.ru_stime) * 1000, int(fields[3])


def main():
    build = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 31
    fonts = os.path.join(build, "fonts")
    variants = {"empty": [], "sketch": [bench.SKETCH],
                "fonts registered, default font": ["--fonts", fonts, bench.SKETCH],
                "painted types registered, none made": ["--painted", bench.SKETCH]}
    for name, _, options, qml in bench.FLOOR:
        variants[name] = bench.floor_args(build, options, qml)
    screen = bench.Screen()
    try:
        for args in variants.values():
            start(build, screen, args)  # the disk cache filled once
        times = {name: [] for name in variants}
        for _ in range(rounds):
            order = list(variants)
            random.shuffle(order)
            for name in order:
                times[name].append(start(build, screen, variants[name]))
    finally:
        screen.close()
    base_wall = statistics.median(t[0] for t in times["sketch"])
    base_cpu = statistics.median(t[1] for t in times["sketch"])
    print(f"{rounds} rounds, load {os.getloadavg()[0]:.2f}")
    print(f"{'variant':40} {'items':>5} {'first frame':>11} {'+sketch':>8} {'CPU':>7} {'+sketch':>8}")
    for name, runs in times.items():
        wall = statistics.median(t[0] for t in runs)
        cpu = statistics.median(t[1] for t in runs)
        print(f"{name:40} {runs[0][2]:5d} {wall:9.1f}ms {wall - base_wall:+7.1f} {cpu:5.0f}ms {cpu - base_cpu:+7.0f}")


if __name__ == "__main__":
    main()
