#!/usr/bin/env bash
# The toolkit gallery: builds everything (installing what is missing) and runs
# gallery.exe under Wine. On the user's display when DISPLAY is set and CI is
# not; otherwise on a virtual display of its own, where it takes a screenshot
# (BUILD_DIR/shots/gallery.png) and closes.
#   scripts/gallery.sh [BUILD_DIR]
set -euo pipefail
root=$(dirname "$(dirname "$(realpath "$0")")")
build=$(realpath -m "${1:-$root/build}")

"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --parallel "${ORL_JOBS:-2}"
program="$build/windows/gallery/gallery.exe"
session="$build/gallery-session"
mkdir -p "$session"

if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
    source "$root/scripts/wine-env.sh" "$session"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "creating the gallery's Wine prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1
    fi
    echo "the gallery opens on your display $DISPLAY; Escape or the close box ends it"
    exec wine "$program"
fi

shots="$build/shots"
mkdir -p "$shots"
trap '"$root/scripts/wine-session.sh" stop "$session" >/dev/null' EXIT
"$root/scripts/wine-session.sh" start "$session"
source "$session/wine-session.env"
"$root/scripts/wine-run.sh" "$session" "$program" 30 &
runner=$!
# Wait until the window is on the display, then until it has painted.
for _ in $(seq 1 300); do
    xdotool search --name "Toolkit gallery" >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 2
import -window root "$shots/gallery.png"
xdotool search --name "Toolkit gallery" key Escape >/dev/null 2>&1 || true
wait "$runner" || true
echo "wrote $shots/gallery.png"
