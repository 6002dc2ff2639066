#!/usr/bin/env python3
"""Writes the task file of a floor workload: each line of tasks.tsv becomes the nearest cycle.

Task t<id> is ID id-1: daily is every 1 day; weekly_mwf is Monday, Wednesday and Friday every
week; monthly on day D is day code D-1 of every month (-1, the last day, is code 32); yearly is
every 1 year; every P minutes is every 1 hour for 60, else every P minutes.

    bench/floor/tsv_to_tasks.py bench/floor/w10000/tasks.tsv DIR    # writes DIR/tasks.dat
"""
import datetime
import os
import sys

KEYS = ["ID", "Name", "Text", "Type", "NoWindow", "Command", "RunMinimized", "MinimizeOthers", "SendSMS",
        "WaitForSMS", "Start", "Stop", "CycleMode", "Cycle_1", "Cycle_2", "NoWeekend", "Activation",
        "DontRemindWhenOvertime", "Sound", "ToHot", "Ended", "Snoozed", "Accepted", "Removed", "PlaySndAgain"]
EPOCH = datetime.date(1899, 12, 30)


def cycle(kind, param):
    if kind == "daily":
        return 1, 2, 1, 0
    if kind == "weekly_mwf":
        return 3, 42, 1, -1
    if kind == "monthly":
        return 2, 32 if param < 0 else param - 1, 1, 0
    if kind == "yearly":
        return 1, 5, 1, 0
    if kind == "every":
        return (1, 1, 1, 0) if param == 60 else (1, 0, param, 0)
    raise SystemExit(f"unknown kind {kind}")


def main():
    source, folder = sys.argv[1], sys.argv[2]
    sections = ["[Tickmind]\r\nVersion=2.4\r\n"]
    with open(source) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            ident, kind, date, time, param = line.split()
            day = (datetime.date.fromisoformat(date) - EPOCH).days
            hours, minutes = (int(x) for x in time.split(":"))
            start = "%.15g" % (day + (hours * 60 + minutes) / 1440)
            mode, c1, c2, weekend = cycle(kind, int(param))
            values = {"ID": int(ident) - 1, "Name": "t" + ident, "Text": "", "Type": 0, "NoWindow": 0,
                      "Command": "", "RunMinimized": 0, "MinimizeOthers": 0, "SendSMS": 0, "WaitForSMS": 0,
                      "Start": start, "Stop": 0, "CycleMode": mode, "Cycle_1": c1, "Cycle_2": c2,
                      "NoWeekend": weekend, "Activation": start, "DontRemindWhenOvertime": 0, "Sound": "",
                      "ToHot": 1, "Ended": 0, "Snoozed": 0, "Accepted": -1, "Removed": 0, "PlaySndAgain": 0}
            body = "".join(f"{k}={values[k]}\r\n" for k in KEYS)
            sections.append(f"[Task {int(ident) - 1}]\r\n{body}")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "tasks.dat"), "w", newline="") as out:
        out.write("\r\n".join(sections))


if __name__ == "__main__":
    main()
