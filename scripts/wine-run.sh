#!/usr/bin/env bash
# Runs one Windows program under Wine inside the test session.
#   wine-run.sh BUILD_DIR PROGRAM.exe [ARGS...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/wine-env.sh" "$1"
shift
if [ -f "$session_env" ]; then
    source "$session_env"
fi
exec wine "$@"
