#!/usr/bin/env bash
# Builds the Debian package into build/ (or $TICKMIND_BUILD_DIR) and prints the package file's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TICKMIND_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" >&2
rm -f "$build"/tickmind_*.deb
(cd "$build" && cpack -G DEB >&2)
package=("$build"/tickmind_*.deb)
[ -f "${package[0]}" ] || { echo "package.sh: cpack made no package" >&2; exit 1; }
echo "${package[0]}"
