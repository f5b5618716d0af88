#!/usr/bin/env bash
# Builds the data-file fuzz target with clang in build-fuzz/ and runs it for
# SECONDS (default 300) from the starting corpus. New inputs gather in
# build-fuzz/corpus; a crashing input is written to build-fuzz/crashes/ and
# belongs in fuzz/regressions/ once it is fixed (the tests replay that folder).
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(dirname "$(dirname "$(realpath "$0")")")
seconds=${1:-300}
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORL_FUZZ=ON -DORL_WINDOWS=OFF -DORL_TESTS=OFF -DORL_BENCH=OFF
cmake --build "$build" --target data_file_fuzz --parallel 2

mkdir -p "$build/corpus" "$build/crashes"
"$build/fuzz/data_file_fuzz" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$build/crashes/" \
    "$build/corpus" "$root/fuzz/corpus/data_file" "$root/fuzz/regressions"
