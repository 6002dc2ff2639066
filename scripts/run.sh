#!/usr/bin/env bash
# Builds and runs the program. Until the desktop window exists this lists the tasks of the data folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
data=${TICKMIND_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/tickmind}
mkdir -p "$data"
exec "${TICKMIND_BUILD_DIR:-$root/build}/src/cli/tickmind-cli" list "$@"
