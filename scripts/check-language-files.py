#!/usr/bin/env python3
"""Check Tickmind language files (*.lng).

Usage: check-language-files.py [--reference FILE] [--version V] [FILE ...]

Without FILE arguments every resources/language/*.lng of the repository is checked.
For each file the script checks that

  * it is UTF-8 without a byte order mark and every line ends with CR LF;
  * it has the sections Info, wnd#01 .. wnd#14, Messages and data, in this order, once each;
  * the Info keys Language, LanguageCode, TranslationInfo, FileVersion, TranslationAuthor, TickmindVersion,
    HelpFile and Alert are present and not empty, and TickmindVersion is the program version;
  * each numbered section has exactly the number of lines the program reads, keyed 0 .. N-1
    in decimal without gaps, duplicates or other keys, and no value is empty or starts or ends
    with a blank;
  * the format placeholders (%s, %d, ...) of every line are those the program passes values
    for, in the same order, and the same as in the same line of the reference file
    (english.lng beside the checked file unless --reference is given).

It prints one summary line per file (after the problems found in it) and exits with 1 when
any file has a problem, 2 when a file cannot be read.
"""

import argparse
import glob
import os
import re
import sys

PROGRAM_VERSION = "2.4"

# Numbered sections and the number of lines the program reads from each.
SECTION_LINES = [
    ("wnd#01", 120), ("wnd#02", 19), ("wnd#03", 5), ("wnd#04", 27), ("wnd#05", 31),
    ("wnd#06", 94), ("wnd#07", 95), ("wnd#08", 23), ("wnd#09", 10), ("wnd#10", 46),
    ("wnd#11", 33), ("wnd#12", 11), ("wnd#13", 24), ("wnd#14", 7), ("Messages", 28),
    ("data", 26),
]
SECTION_ORDER = ["Info"] + [name for name, _ in SECTION_LINES]

INFO_KEYS = ["Language", "LanguageCode", "TranslationInfo", "FileVersion", "TranslationAuthor",
             "TickmindVersion", "HelpFile", "Alert"]

# Lines that the program passes through a format operation, with the kinds of the values it
# passes, in order ("s" text, "d" integer). Every other line must hold no placeholder.
# None: the line is not used by the program; any placeholders are accepted.
FORMATTED_LINES = {
    ("Info", "Alert"): ["s", "s"],          # file, program version
    ("wnd#02", 2): ["s"],                   # 2006 version found
    ("wnd#02", 8): ["d", "d"],              # 2100 bytes received, total
    ("wnd#02", 15): ["s"],                  # 2107 version being downloaded
    ("wnd#02", 17): ["s"],                  # the file the server offers
    ("wnd#02", 18): ["s"],                  # the path a download would replace
    ("wnd#05", 27): ["d", "s"],             # 2201 count, unit
    ("wnd#05", 28): ["s", "d"],             # 2202 day, count of months
    ("wnd#05", 29): ["d", "s", "s"],        # 2203 count, unit, weekdays
    ("wnd#07", 17): ["d", "d"],             # 2400 backup files, total bytes
    ("wnd#07", 84): ["s", "s"],             # log-in entry not changed: entry, why
    ("wnd#07", 85): ["s"],                  # backups not deleted: files and why
    ("wnd#07", 88): ["s"],                  # language file not loaded
    ("wnd#07", 91): ["s"],                  # keyring silent at load: why
    ("wnd#07", 93): ["s"],                  # keyring refused the password: why
    ("wnd#07", 94): ["s"],                  # keyring silent, INI form kept: why
    ("wnd#08", 18): ["s"],                  # 2502 type name
    ("wnd#08", 19): ["s"],                  # 2503 type name
    ("wnd#08", 20): ["s"],                  # 2504 type name
    ("wnd#08", 21): None,                   # 2505 not used
    ("wnd#08", 22): ["s"],                  # type name kept for the task files
    ("wnd#10", 29): ["d", "d"],             # 2800 tasks, activations
    ("wnd#10", 36): ["d"],                  # 2807 minutes
    ("wnd#10", 43): ["s", "s"],             # 2815 program and version, generation time
    ("wnd#10", 45): ["d"],                  # the report's row limit
    ("wnd#12", 7): ["s"],                   # refused shutdown: why
    ("wnd#12", 8): ["s"],                   # refused power off: why
    ("wnd#12", 9): ["s"],                   # refused restart: why
    ("wnd#12", 10): ["s"],                  # refused log off: why
    ("Messages", 5): ["s"],                 # 2005 product and version
    ("Messages", 8): ["d"],                 # 2010 open reminders
    ("Messages", 10): ["d"],                # 2012 tasks imported
    ("Messages", 14): ["s"],                # 2015 command
    ("Messages", 15): ["s"],                # 2021 file name
    ("Messages", 16): ["s"],                # 2022 template name
    ("Messages", 18): ["s"],                # 2024 task name
    ("Messages", 21): ["d", "s"],           # 2027 import mode, file
    ("Messages", 22): ["s"],                # 2028 shutdown kind
    ("Messages", 23): ["s", "d"],           # 2029 file, tasks skipped
    ("Messages", 25): ["s"],                # 2031 key
    ("Messages", 26): ["s"],                # unreadable task file: why
    ("Messages", 27): ["s"],                # dated backup not made: why
}

# The placeholders understood by the program's format operation: "%", an optional index
# ("1:"), an optional "-", width and precision, then the kind. "%%" is a plain percent sign.
PLACEHOLDER = re.compile(r"%%|%(?:\d+:)?-?\d*(?:\.\d+)?([dusxDUSX])")

VALUE_KIND = {"d": "d", "u": "d", "x": "d", "s": "s"}


def placeholders(text):
    """The placeholders of a text as written, e.g. ["%d", "%s"]."""
    return [m.group(0) for m in PLACEHOLDER.finditer(text) if m.group(0) != "%%"]


def placeholder_kinds(text):
    return [VALUE_KIND[m.group(1).lower()] for m in PLACEHOLDER.finditer(text) if m.group(1)]


class LanguageFile:
    def __init__(self, path):
        self.path = path
        self.problems = []
        self.sections = {}       # name -> list of (key, value, line number)
        self.section_order = []
        self.line_count = 0
        self._read()

    def problem(self, text, line=None):
        where = f"{os.path.basename(self.path)}:{line}: " if line else f"{os.path.basename(self.path)}: "
        self.problems.append(where + text)

    def _read(self):
        with open(self.path, "rb") as f:
            data = f.read()
        if data.startswith(b"\xef\xbb\xbf"):
            self.problem("starts with a UTF-8 byte order mark")
            data = data[3:]
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError as e:
            self.problem(f"not valid UTF-8 at byte {e.start}")
            text = data.decode("utf-8", errors="replace")

        # Lines with their endings; a file's last line may lack one.
        lines = re.findall(r"([^\r\n]*)(\r\n|\r|\n|$)", text)
        if lines and lines[-1] == ("", ""):
            lines.pop()
        self.line_count = len(lines)
        bad_endings = [n for n, (_, end) in enumerate(lines, start=1) if end != "\r\n"]
        if bad_endings:
            shown = ", ".join(map(str, bad_endings[:10])) + (", ..." if len(bad_endings) > 10 else "")
            self.problem(f"{len(bad_endings)} line(s) not ended by CR LF (lines {shown})")

        current = None
        for number, (line, _) in enumerate(lines, start=1):
            stripped = line.strip()
            if stripped == "":
                continue
            if stripped.startswith("[") and stripped.endswith("]"):
                name = stripped[1:-1]
                if name in self.sections:
                    self.problem(f"section [{name}] appears again", number)
                    current = None  # the program reads the first one only
                    continue
                if name not in SECTION_ORDER:
                    self.problem(f"unknown section [{name}]", number)
                self.sections[name] = []
                self.section_order.append(name)
                current = name
                continue
            if stripped.startswith(";"):
                if current is not None:
                    self.problem("comment line inside a section", number)
                continue
            if "=" not in line:
                self.problem("line without '=' (ignored by the program)", number)
                continue
            if current is None:
                self.problem("entry outside any section", number)
                continue
            key, value = line.split("=", 1)
            self.sections[current].append((key, value, number))

    def info(self, key):
        for k, v, _ in self.sections.get("Info", []):
            if k.lower() == key.lower():
                return v
        return None

    def numbered_lines(self, name):
        """Line number -> value for the section, as far as the keys are proper line numbers."""
        return {int(k): v for k, v, _ in self.sections.get(name, []) if re.fullmatch(r"0|[1-9]\d*", k)}


def check_file(lang, version):
    present = [s for s in lang.section_order if s in SECTION_ORDER]
    if present != [s for s in SECTION_ORDER if s in present]:
        lang.problem("sections are not in the order " + ", ".join(SECTION_ORDER))

    if "Info" not in lang.sections:
        lang.problem("section [Info] is missing")
    for key in INFO_KEYS:
        value = lang.info(key)
        if value is None:
            lang.problem(f"[Info] key {key} is missing")
        elif value.strip() == "":
            lang.problem(f"[Info] key {key} is empty")
    tickmind_version = lang.info("TickmindVersion")
    if tickmind_version is not None and tickmind_version != version:
        lang.problem(f"[Info] TickmindVersion is {tickmind_version!r}, not {version!r}")
    alert = lang.info("Alert")
    if alert is not None:
        check_placeholders(lang, ("Info", "Alert"), alert, None)

    for name, expected in SECTION_LINES:
        entries = lang.sections.get(name)
        if entries is None:
            lang.problem(f"section [{name}] is missing")
            continue
        if len(entries) != expected:
            lang.problem(f"[{name}] has {len(entries)} lines, expected {expected}")
        seen = set()
        for key, value, number in entries:
            if not re.fullmatch(r"0|[1-9]\d*", key):
                lang.problem(f"[{name}] key {key!r} is not a line number", number)
                continue
            index = int(key)
            if index in seen:
                lang.problem(f"[{name}] line {index} appears twice", number)
            seen.add(index)
            if index >= expected:
                lang.problem(f"[{name}] line {index} is beyond the last line {expected - 1}", number)
            if value == "":
                lang.problem(f"[{name}] line {index} is empty", number)
            elif value != value.strip():
                lang.problem(f"[{name}] line {index} starts or ends with a blank", number)
            check_placeholders(lang, (name, index), value, number)
        missing = [i for i in range(expected) if i not in seen]
        if missing:
            lang.problem(f"[{name}] lines missing: " + ", ".join(map(str, missing)))


def check_placeholders(lang, where, value, number):
    section, line = where
    label = f"[{section}] {line}"
    if where in FORMATTED_LINES:
        expected = FORMATTED_LINES[where]
        if expected is None:
            return
        kinds = placeholder_kinds(value)
        if kinds != expected:
            lang.problem(f"{label} has placeholders {placeholders(value)}, the program passes "
                         f"{['%' + k for k in expected]}", number)
    elif placeholders(value):
        lang.problem(f"{label} has placeholders {placeholders(value)} but is not formatted", number)


def compare_with_reference(lang, ref):
    """Every line must carry the same placeholders, in the same order, as the reference."""
    pairs = [(("Info", "Alert"), lang.info("Alert"), ref.info("Alert"))]
    for name, _ in SECTION_LINES:
        mine, theirs = lang.numbered_lines(name), ref.numbered_lines(name)
        for index in sorted(set(mine) & set(theirs)):
            pairs.append(((name, index), mine[index], theirs[index]))
    for (section, line), value, ref_value in pairs:
        if value is None or ref_value is None:
            continue
        if placeholders(value) != placeholders(ref_value):
            lang.problem(f"[{section}] {line} has placeholders {placeholders(value)}, "
                         f"{os.path.basename(ref.path)} has {placeholders(ref_value)}")


def main(argv):
    parser = argparse.ArgumentParser(description="Check Tickmind language files.")
    parser.add_argument("files", nargs="*", help="language files (default: resources/language/*.lng)")
    parser.add_argument("--reference", help="file whose placeholders every file must match "
                        "(default: english.lng beside each file)")
    parser.add_argument("--version", default=PROGRAM_VERSION,
                        help=f"program version the files must name (default {PROGRAM_VERSION})")
    args = parser.parse_args(argv)

    files = args.files
    if not files:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        files = sorted(glob.glob(os.path.join(root, "resources", "language", "*.lng")))
        if not files:
            print("no language files found in resources/language", file=sys.stderr)
            return 2

    loaded = {}

    def load(path):
        key = os.path.abspath(path)
        if key not in loaded:
            loaded[key] = LanguageFile(path)
        return loaded[key]

    failed = False
    for path in files:
        try:
            lang = load(path)
        except OSError as e:
            print(f"{path}: cannot be read: {e.strerror}", file=sys.stderr)
            return 2
        check_file(lang, args.version)

        ref_path = args.reference or os.path.join(os.path.dirname(os.path.abspath(path)), "english.lng")
        if os.path.abspath(ref_path) != os.path.abspath(path):
            if os.path.exists(ref_path):
                compare_with_reference(lang, load(ref_path))
            elif args.reference:
                print(f"{ref_path}: cannot be read", file=sys.stderr)
                return 2
            else:
                lang.problem(f"no reference file {os.path.basename(ref_path)} beside it")

        for p in lang.problems:
            print(p)
        lines = sum(len(lang.sections.get(name, [])) for name, _ in SECTION_LINES)
        if lang.problems:
            failed = True
            print(f"{path}: FAILED, {len(lang.problems)} problem(s)")
        else:
            print(f"{path}: OK ({lang.info('Language')}, {len(SECTION_LINES)} numbered sections, {lines} lines)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
