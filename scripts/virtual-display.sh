# shellcheck shell=bash
# Sourced by scripts that run the game in a virtual X display (the end-to-end tests, the benchmark).
# start_virtual_display LOG starts Xvfb on a display number no other X server holds, waits (bounded)
# until it answers, and exports DISPLAY; stop_virtual_display ends it. Callers stop it from a trap.
# retry, find_window and to_screen help the end-to-end tests wait for the game's window and aim at it.

virtual_display_pid=""

start_virtual_display() {
    local log=$1 number tries
    for ((number = 90; number < 190; number++)); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        Xvfb ":$number" -screen 0 720x1080x24 -nolisten tcp >"$log" 2>&1 &
        virtual_display_pid=$!
        for ((tries = 0; tries < 50; tries++)); do
            if xdpyinfo -display ":$number" >/dev/null 2>&1; then
                export DISPLAY=":$number"
                return 0
            fi
            kill -0 "$virtual_display_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$virtual_display_pid" 2>/dev/null || true
        wait "$virtual_display_pid" 2>/dev/null || true
        virtual_display_pid=""
    done
    return 1
}

stop_virtual_display() {
    if [[ -n $virtual_display_pid ]]; then
        kill "$virtual_display_pid" 2>/dev/null || true
        wait "$virtual_display_pid" 2>/dev/null || true
        virtual_display_pid=""
    fi
}

# Runs "$@" until it succeeds, at most `tries` times a tenth of a second apart.
retry() {
    local tries=$1 i
    shift
    for ((i = 0; i < tries; i++)); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

# True once a window titled Skimora exists; sets `window` to it.
find_window() { window=$(xdotool search --name '^Skimora$' 2>/dev/null | head -1) && [[ -n $window ]]; }

# Where the window's letterbox puts a stage point (x, y) on the screen: sets screen_x and screen_y.
to_screen() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # shellcheck disable=SC2034 # the callers read them
    read -r screen_x screen_y < <(awk -v x="$1" -v y="$2" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" 'BEGIN {
        s = W / 640 < H / 960 ? W / 640 : H / 960
        printf "%d %d\n", X + (W - 640 * s) / 2 + x * s, Y + (H - 960 * s) / 2 + y * s }')
}
