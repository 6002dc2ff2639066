#!/usr/bin/env bash
# Builds and runs the desktop program (arguments are passed on, e.g. --data-dir DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "${TICKMIND_BUILD_DIR:-$root/build}/src/app/tickmind" "$@"
