#!/usr/bin/env python3
"""Writes a tasks.dat for the activation-row benchmarks.

The mix: every day, Monday/Wednesday/Friday, day 31 / the last day / a random day of every
month, every year, every hour and every 15 minutes, each started at a random minute within
the two years before December 2026. Deterministic for a given seed.

    bench/make_workload.py --tasks 10000 --out /tmp/wl10k
    bench/make_workload.py --tasks 10000 --after 2027-01-01 --out /tmp/idle   # none due for now
"""
import argparse
import datetime
import os
import random

# (share, CycleMode, Cycle_1, Cycle_2); Cycle_1 None draws a random day code
MIX = [
    (30, 1, 2, 1),     # every day
    (20, 3, 42, 1),    # Monday, Wednesday, Friday
    (8, 2, 30, 1),     # day 31 of every month
    (8, 2, 32, 1),     # the last day of every month
    (8, 2, None, 1),   # a random day of every month
    (10, 1, 5, 1),     # every year
    (10, 1, 1, 1),     # every hour
    (6, 1, 0, 15),     # every 15 minutes
]

DEC_2026 = 46357  # 2026-12-01 as a day number (days since 1899-12-30)


def task_lines(index, rng, after):
    pick = rng.randrange(sum(m[0] for m in MIX))
    for share, mode, c1, c2 in MIX:
        if pick < share:
            break
        pick -= share
    if c1 is None:
        c1 = rng.randrange(31)
    day = after + rng.randrange(0, 730) if after is not None else DEC_2026 - rng.randrange(1, 731)
    minute = rng.randrange(1440)
    start = "%d.%s" % (day, ("%.10f" % (minute / 1440.0))[2:]) if minute else str(day)
    return [
        "[Task %d]" % index, "ID=%d" % index, "Name=Task number %d" % index,
        "Text=Some words about it", "Type=0", "Start=" + start, "Stop=0",
        "CycleMode=%d" % mode, "Cycle_1=%d" % c1, "Cycle_2=%d" % c2, "NoWeekend=-1",
        "Activation=" + start, "DontRemindWhenOvertime=0", "ToHot=1", "Ended=0",
        "Snoozed=0", "Accepted=-1", "Removed=0", "",
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tasks", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=13)
    parser.add_argument("--after", help="start every task within the two years from this date (YYYY-MM-DD)")
    parser.add_argument("--out", required=True, help="data folder to write tasks.dat into")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    after = None
    if args.after:
        after = (datetime.date.fromisoformat(args.after) - datetime.date(1899, 12, 30)).days
    lines = ["[Tickmind]", "Version=2.4", ""]
    for i in range(args.tasks):
        lines += task_lines(i, rng, after)
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "tasks.dat"), "w", encoding="ascii", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
