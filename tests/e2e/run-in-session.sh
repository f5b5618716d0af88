#!/usr/bin/env bash
# Runs one end-to-end test script inside the Wine session of a build tree (its
# prefix and its X display).
#   run-in-session.sh BUILD_DIR SCRIPT.py [ARGS...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
root=$(dirname "$(dirname "$here")")
build=$(realpath "$1")
shift
source "$root/scripts/wine-env.sh" "$build"
if [ -f "$session_env" ]; then
    source "$session_env"
fi
export ORL_BUILD_DIR="$build" ORL_SOURCE_DIR="$root"
exec python3 "$@"
