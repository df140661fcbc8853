# shellcheck shell=bash
# Sourced by the benchmarks that play the program (or the bare SDL2 floor) in a virtual X display with
# xdotool. The caller calls bench_start first.

window=""
program_pid=""
target_pid=""
work=""

# Checks that the tools named are installed, makes a Release build of the program and the floor in BUILD,
# makes the scratch folder `work` and starts a virtual X display, both undone when the script ends.
# Usage: bench_start SOURCE_DIR BUILD TOOL...
bench_start() {
    local source_dir=$1 build=$2 tool
    shift 2
    for tool in Xvfb xdpyinfo xdotool "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
    done
    cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKIMORA_BENCH=ON -DSKIMORA_TESTS=OFF >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target skimora sdl_floor >/dev/null
    # shellcheck source=scripts/virtual-display.sh
    source "$source_dir/scripts/virtual-display.sh"
    work=$(mktemp -d)
    trap bench_end EXIT
    start_virtual_display "$work/xvfb.log" || { echo "could not start Xvfb" >&2; exit 1; }
}

bench_end() {
    # The program may have ended already; with time -v running it, the program is target_pid.
    if [[ -n $program_pid ]]; then kill -KILL "$program_pid" ${target_pid:+"$target_pid"} 2>/dev/null || true; fi
    stop_virtual_display
    rm -rf "$work"
}

find_window() {
    window=$(xdotool search --onlyvisible --name '^Skimora$' 2>/dev/null | head -1) && [[ -n $window ]]
}

# A press and release of the left button at a stage point (640 x 960) of the window's letterbox.
press() {
    # shellcheck disable=SC2034 # the geometry gives them all
    local X Y WIDTH HEIGHT SCREEN WINDOW x y
    eval "$(xdotool getwindowgeometry --shell "$window")"
    read -r x y < <(awk -v x="$1" -v y="$2" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" 'BEGIN {
        s = W / 640 < H / 960 ? W / 640 : H / 960
        printf "%d %d\n", X + (W - 640 * s) / 2 + x * s, Y + (H - 960 * s) / 2 + y * s }')
    xdotool mousemove "$x" "$y" click 1
}

sky=(40 300)
# From the title into play: Play pressed, the instructions gone and the walls coming in, the duck falling.
start_playing() {
    sleep 1.5
    press 320 640 # Play
    sleep 1.0
    press "${sky[@]}" # the instructions go and the walls come in
    sleep 0.4
    press "${sky[@]}" # the duck falls
    sleep 0.3
}

# The user and system CPU time a process has used so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Starts a program (its output to $work/out and $work/err), waits (bounded) for its window, runs the
# function named `script` (which finds the program's process in target_pid) and ends the program with
# SIGTERM, as closing the window would. /usr/bin/time -v may run the program.
drive() {
    local script=$1
    shift
    "$@" >"$work/out" 2>"$work/err" &
    program_pid=$!
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        find_window && break
        sleep 0.05
    done
    [[ -n $window ]] || { echo "no window: $*" >&2; cat "$work/err" >&2; exit 1; }
    # The program itself, not /usr/bin/time when that runs it: time would end without its report.
    target_pid=$program_pid
    [[ $(cat "/proc/$program_pid/comm" 2>/dev/null) == time ]] && target_pid=$(pgrep -P "$program_pid" | head -1)
    "$script"
    kill -TERM "$target_pid"
    wait "$program_pid" || { echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
    program_pid=""
    window=""
}

# A value "key=value" from the last run's output.
field() { tr ' ' '\n' <"$work/out" | awk -F= -v k="$1" '$1 == k { print $2 }'; }

# The median, min and max of the numbers on standard input, with DIGITS decimals (default 1).
spread() {
    sort -g | awk -v d="${1:-1}" '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        f = "%." d "f"
        printf f " (" f "-" f ")", m, v[1], v[NR] }'
}
