#!/usr/bin/env bash
# Generates the decimal-comma locales the tests run under into one folder (used as LOCPATH),
# so no test depends on what locales the machine happens to have.
set -euo pipefail
out=$1
mkdir -p "$out"
for name in pl_PL de_DE; do
  # localedef may warn about the source data and exit 1 while still writing a usable locale.
  localedef -i "$name" -f UTF-8 "$out/$name.UTF-8" 2>/dev/null || true
  [ -s "$out/$name.UTF-8/LC_NUMERIC" ] || { echo "cannot generate the $name.UTF-8 locale" >&2; exit 1; }
done
touch "$out/stamp"
