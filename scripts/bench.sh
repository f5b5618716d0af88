#!/usr/bin/env bash
# Builds everything optimised, without sanitizers and tests, in its own build
# tree, and runs the benchmarks: the checksum pass against memcpy; the toolkit
# controls' painting against BitBlt of the same areas (a Windows program under
# Wine on a virtual display); then the install and uninstall of generated packs
# by the real setup program under Wine against the floor (a minimal program
# writing the same files) and an NSIS installer (bench/install_bench.py).
#   scripts/bench.sh [BUILD_DIR] [-- install benchmark options]
set -euo pipefail
root=$(dirname "$(dirname "$(realpath "$0")")")
build=$root/build-bench
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    build=$(realpath -m "$1")
    shift
fi
[ "${1:-}" = "--" ] && shift

"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORL_SANITIZE=OFF \
    -DORL_TESTS=OFF
cmake --build "$build" --parallel 2
"$build/bench/scramble_bench"
"$root/scripts/wine-session.sh" start "$build"
trap '"$root/scripts/wine-session.sh" stop "$build" >/dev/null' EXIT
"$root/scripts/wine-run.sh" "$build" "$build/windows/bench/control_paint_bench.exe"
"$root/scripts/wine-session.sh" stop "$build" >/dev/null
trap - EXIT
python3 "$root/bench/install_bench.py" "$build" "$@"
