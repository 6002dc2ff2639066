#!/usr/bin/env python3
"""Times `tickmind-cli occurrences` against the closed-form floor (floor.cpp) on its two workloads.

Whole processes, user + system CPU, the median of several runs taken alternately with the
floor's, TZ=UTC, output to /dev/null; prints each median and the ratio. The floor is built with
g++ -O2 into a temporary folder and the task files are written from the workloads' tasks.tsv.

    bench/floor/compare.py [--cli build/src/cli/tickmind-cli] [--runs 9]
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# (workload, days from 2026-12-01, the end of the period)
WORKLOADS = [("w10000", 31, "2027-01-01 00:00"), ("w1000", 365, "2027-12-01 00:00")]


def cpu_seconds(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True, env=dict(os.environ, TZ="UTC"))
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=os.path.join(HERE, "..", "..", "build", "src", "cli", "tickmind-cli"))
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="tickmind-floor-") as work:
        floor = os.path.join(work, "floor")
        subprocess.run(["g++", "-O2", "-std=c++17", "-o", floor, os.path.join(HERE, "floor.cpp")], check=True)
        for name, days, end in WORKLOADS:
            tsv = os.path.join(HERE, name, "tasks.tsv")
            folder = os.path.join(work, name)
            subprocess.run([sys.executable, os.path.join(HERE, "tsv_to_tasks.py"), tsv, folder], check=True)
            floor_runs, cli_runs = [], []
            for _ in range(args.runs):
                floor_runs.append(cpu_seconds([floor, tsv, "2026-12-01", str(days), "--sorted"]))
                cli_runs.append(cpu_seconds([args.cli, "--data-dir", folder, "occurrences", "--from",
                                             "2026-12-01 00:00", "--to", end]))
            f, c = statistics.median(floor_runs), statistics.median(cli_runs)
            print(f"{name} over {days} days: floor {f * 1000:.1f} ms, occurrences {c * 1000:.1f} ms, "
                  f"ratio {c / f:.2f}")


if __name__ == "__main__":
    main()
