# shellcheck shell=bash
# Sourced by scripts that run the game in a virtual X display (the end-to-end test, the benchmark).
# start_virtual_display LOG starts Xvfb on a display number no other X server holds, waits (bounded)
# until it answers, and exports DISPLAY; stop_virtual_display ends it. Callers stop it from a trap.

virtual_display_pid=""

start_virtual_display() {
    local log=$1 number tries
    for ((number = 90; number < 190; number++)); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        # -noreset: by default the server resets when its last client leaves, and a reset closes every
        # connection still being set up, so a program started just as the one before it ended would find
        # no display.
        Xvfb ":$number" -screen 0 720x1080x24 -nolisten tcp -noreset >"$log" 2>&1 &
        virtual_display_pid=$!
        # A busy machine can take seconds to start the server; one that cannot take the number ends at once.
        for ((tries = 0; tries < 300; tries++)); do
            # Two callers may try one number at once: only the one whose server holds the lock owns it.
            if xdpyinfo -display ":$number" >/dev/null 2>&1 && owns_display_lock "$number"; then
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

# True when the lock file of display `number` names the server this script started.
owns_display_lock() {
    local holder
    holder=$(tr -d ' \n' <"/tmp/.X$1-lock" 2>/dev/null) && [[ $holder == "$virtual_display_pid" ]]
}

stop_virtual_display() {
    if [[ -n $virtual_display_pid ]]; then
        kill "$virtual_display_pid" 2>/dev/null || true
        wait "$virtual_display_pid" 2>/dev/null || true
        virtual_display_pid=""
    fi
}
