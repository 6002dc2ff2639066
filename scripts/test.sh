#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DTICKMIND_WERROR=ON
cd "${TICKMIND_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j"$(nproc)"
