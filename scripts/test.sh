#!/usr/bin/env bash
# The project's test command: installs what is missing, configures and builds the
# Linux and the Windows side, and runs every test (Linux tests under the
# sanitizers, Windows tests under Wine). Ends with ctest's summary.
#   scripts/test.sh [BUILD_DIR]
set -euo pipefail
root=$(dirname "$(dirname "$(realpath "$0")")")
build=${1:-$root/build}

"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --parallel 2 --timeout 900
