#!/usr/bin/env bash
# Builds the benchmarks optimised, without sanitizers, and runs them.
#   scripts/bench.sh [BUILD_DIR]
set -euo pipefail
root=$(dirname "$(dirname "$(realpath "$0")")")
build=${1:-$root/build-bench}

"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORL_SANITIZE=OFF \
    -DORL_WINDOWS=OFF -DORL_TESTS=OFF
cmake --build "$build" --parallel 2 --target scramble_bench
"$build/bench/scramble_bench"
