#!/usr/bin/env bash
# Screenshots of the toolkit showcase under Xvfb: every shared bitmap, icon,
# colour, font and drawing helper, and the setup program's pictures.
#   scripts/toolkit-showcase.sh [BUILD_DIR]   (default: build; after a build)
# Writes BUILD_DIR/shots/toolkit.png, window.png and pages.png.
set -euo pipefail
root=$(dirname "$(dirname "$(realpath "$0")")")
build=$(realpath "${1:-$root/build}")
program="$build/windows/tests/toolkit/showcase/toolkit_showcase.exe"
[ -f "$program" ] || { echo "build first: $program is missing" >&2; exit 1; }
# A session of its own, so a test run in the same build tree is not disturbed.
session="$build/showcase-session"
shots="$build/shots"
mkdir -p "$shots"
trap '"$root/scripts/wine-session.sh" stop "$session" >/dev/null' EXIT
"$root/scripts/wine-session.sh" start "$session"
source "$session/wine-session.env"

for view in toolkit window pages; do
    "$root/scripts/wine-run.sh" "$session" "$program" "$view" 20 &
    runner=$!
    # Wait until the window is on the display and has had time to paint.
    for _ in $(seq 1 100); do
        xdotool search --name "Toolkit showcase" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1.5
    import -window root "$shots/$view.png"
    xdotool search --name "Toolkit showcase" key Escape >/dev/null 2>&1 || true
    wait "$runner" || true
    echo "wrote $shots/$view.png"
done
