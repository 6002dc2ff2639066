#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and sanitizers from the core sources and runs
# each for SECONDS (default 60). New inputs go to fuzz/out/corpus, crashes to fuzz/crashes/.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/deps.sh --fuzz
mkdir -p fuzz/out/corpus fuzz/crashes

core_sources=(src/core/*.cpp)
# The readers of the other data files live beside their features; all are logic without Qt.
data_file_sources=(src/config/language.cpp src/editing/task_type_manager.cpp src/editing/name_history.cpp
  src/search/search_history.cpp src/mainwindow/info_dat.cpp src/mail/sms_gateways.cpp src/reminders/snooze.cpp)
status=0
for target_source in fuzz/fuzz_*.cpp; do
  target="$(basename "$target_source" .cpp)"
  extra_sources=()
  dict=fuzz/task_file.dict
  if [ "$target" = fuzz_data_files ]; then
    extra_sources=("${data_file_sources[@]}")
    dict=fuzz/data_files.dict
  fi
  echo "== building $target"
  clang++-14 -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I src -I fuzz "$target_source" "${core_sources[@]}" "${extra_sources[@]}" -o "fuzz/out/$target"
  echo "== running $target for ${seconds}s"
  # -timeout: an input that takes this long counts as a hang, reported like a crash.
  if ! "fuzz/out/$target" -max_total_time="$seconds" -timeout=10 -max_len=16384 \
      -dict="$dict" -artifact_prefix=fuzz/crashes/ -print_final_stats=1 \
      fuzz/out/corpus fuzz/seeds; then
    echo "== $target FAILED; see fuzz/crashes/" >&2
    status=1
  fi
done
exit "$status"
