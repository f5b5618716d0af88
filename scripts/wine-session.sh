#!/usr/bin/env bash
# Starts or stops what the Windows test programs share during one ctest run:
# a private Wine prefix in the build tree (made on first use), a persistent Wine
# server and a virtual X display.
#   wine-session.sh start|stop BUILD_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
action=$1
mkdir -p "$2"
source "$here/wine-env.sh" "$2"
log="$session_dir/wine-session.log"

# Starts Xvfb on a display number it chooses itself (-displayfd), so that
# sessions started at the same moment never share one; prints the number.
start_display() {
    local number_file="$session_dir/xvfb.display"
    rm -f "$number_file"
    # Fully detached, so ctest does not wait for its output pipes.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null \
        >"$session_dir/xvfb.log" 2>&1 3>"$number_file" &
    local pid=$!
    for _ in $(seq 1 100); do
        if [ -s "$number_file" ] && kill -0 "$pid" 2>/dev/null; then
            local n
            n=$(tr -dc '0-9' <"$number_file")
            if [ -n "$n" ] && [ -e "/tmp/.X11-unix/X$n" ]; then
                echo "$pid" >"$session_dir/xvfb.pid"
                echo "$n"
                return 0
            fi
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    return 1
}

start() {
    stop_quietly
    local n
    n=$(start_display) || { echo "could not start Xvfb" >&2; exit 1; }
    export DISPLAY=":$n"
    # The server is made persistent before anything starts it, so that it stays
    # up between test programs.
    mkdir -p "$WINEPREFIX"
    setsid wineserver -p </dev/null >>"$log" 2>&1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "creating Wine prefix $WINEPREFIX"
        setsid wineboot -i </dev/null >>"$log" 2>&1
    fi
    # The virtual display has no window manager; without this Wine waits two
    # seconds for one whenever an activated window hides or closes.
    setsid wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
        </dev/null >>"$log" 2>&1 || true
    printf 'export DISPLAY=:%s\n' "$n" >"$session_env"
    echo "Wine session ready on display :$n"
}

stop_quietly() {
    wineserver -k >/dev/null 2>&1 || true
    if [ -f "$session_dir/xvfb.pid" ]; then
        kill "$(cat "$session_dir/xvfb.pid")" 2>/dev/null || true
        rm -f "$session_dir/xvfb.pid"
    fi
    rm -f "$session_env"
}

case "$action" in
    start) start ;;
    stop) stop_quietly; echo "Wine session stopped" ;;
    *) echo "usage: $0 start|stop BUILD_DIR" >&2; exit 2 ;;
esac
