#!/usr/bin/env bash
# The main job: builds everything (installing what is missing), stages and packs
# the sample pack, and runs setup.exe under Wine on a demo machine of its own
# (the prefix BUILD_DIR/demo/wineprefix, with VST, VS3 and Winamp hosts). On the
# user's display when DISPLAY is set and CI is not; otherwise on a virtual
# display with every page clicked through and photographed. Then prints what
# was installed where.
#   scripts/run.sh [--uninstall] [BUILD_DIR]
#   --uninstall   runs the installed uninstaller the same way instead
set -euo pipefail
root=$(dirname "$(dirname "$(realpath "$0")")")
action=install
if [ "${1:-}" = "--uninstall" ]; then
    action=uninstall
    shift
fi
build=$(realpath -m "${1:-$root/build}")
demo="$build/demo"

"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -G Ninja
cmake --build "$build" --parallel "${ORL_JOBS:-2}"
echo "sample pack: $build/sample-pack/data_vs360_brisa_V1060.bin"
echo "shipped setup.exe (stripped): $build/sample-pack/setup.exe," \
     "$(stat -c %s "$build/sample-pack/setup.exe") bytes"

mkdir -p "$demo"
if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
    mode=--manual
    source "$root/scripts/wine-env.sh" "$demo"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "creating the demo machine's Wine prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1
    fi
    # Managed by the display's window manager as usual (the virtual display
    # of the automatic run has none and turns this off).
    wine reg delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f >/dev/null 2>&1 || true
    echo "running $action on your display $DISPLAY; finish it there"
else
    mode=--auto
    trap '"$root/scripts/wine-session.sh" stop "$demo" >/dev/null' EXIT
    "$root/scripts/wine-session.sh" start "$demo"
    source "$root/scripts/wine-env.sh" "$demo"
    source "$session_env"
fi
export ORL_BUILD_DIR="$build" ORL_SOURCE_DIR="$root"
python3 "$root/tests/e2e/demo.py" "$action" "$mode" "$demo/shots/$action"
