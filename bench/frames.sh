#!/usr/bin/env bash
# The longest frames of a whole scripted game of the real program, against the bare SDL2 floor
# (bench/sdl_floor.cpp) presenting frames for as long under the same presses, in a virtual X display, with
# SDL's default renderer and with its software renderer. Two scripts, each run on the game and then on the
# floor, RUNS times in turn:
#   game     the title, Play, the instructions, the walls coming in, flaps through them (a coin when the
#            gates fall right), the fall, the crash flash, the game-over dialog, a restart, a second game
#            to its dialog and a press on the Facebook button (a stand-in xdg-open opens nothing);
#   resize   the title, then the window resized to RESIZE (default 1280x1920) and back.
# A frame is its run, draw and present (SKIMORA_FRAME_TIMES=1); the first frame, which the program starts
# with, is left out. Each line gives the median over the runs of the worst frame with its min-max, the
# ratio of the game's to the floor's, the median frame, and the longest frames of the last run
# (frame:ms) to tell where the hitches fall.
# Usage: bench/frames.sh [BUILD_DIR]   (a Release build is made there; default build/bench)
# Environment: RUNS (default 3), SCRIPTS (default "game resize"), RENDERERS (default "default software").
set -euo pipefail
export LC_ALL=C

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/bench}
runs=${RUNS:-3}
scripts=${SCRIPTS:-game resize}
renderers=${RENDERERS:-default software}
resize=${RESIZE:-1280x1920}

for tool in Xvfb xdpyinfo xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
done
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKIMORA_BENCH=ON -DSKIMORA_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target skimora sdl_floor >/dev/null

# shellcheck source=scripts/virtual-display.sh
source "$source_dir/scripts/virtual-display.sh"
work=$(mktemp -d)
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill -KILL "$program_pid" 2>/dev/null
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work/xvfb.log" || { echo "could not start Xvfb" >&2; exit 1; }

# A share press opens nothing: the stand-in xdg-open only notes that it was asked.
mkdir -p "$work/bin"
printf '#!/bin/sh\ntouch %q\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy

window=""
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
# Plays a whole game with its restart and share press; the same presses at the same times reach the floor.
script_game() {
    sleep 1.5
    press 320 640 # Play
    sleep 1.0
    press "${sky[@]}" # the instructions go and the walls come in
    sleep 0.4
    press "${sky[@]}" # the duck falls
    sleep 0.3
    local flap
    # A flap every 0.6 s holds the duck between y 400 and 530 while the walls pass.
    for ((flap = 0; flap < 12; flap++)); do
        press "${sky[@]}"
        sleep 0.6
    done
    sleep 3.5 # the fall, the flash, the dialog sliding in
    press 320 475 # restart
    sleep 1.5
    press "${sky[@]}"
    sleep 0.4
    press "${sky[@]}"
    sleep 3.5
    press 235 565 # Facebook
    sleep 1.0
}

script_resize() {
    sleep 1.5
    xdotool windowsize "$window" "${resize%x*}" "${resize#*x}"
    sleep 2.0
    xdotool windowsize "$window" 640 960
    sleep 2.0
}

# Runs a program under a script; its report line goes to $work/out.
drive() {
    local script=$1
    shift
    rm -f "$work/opened"
    "$@" >"$work/out" 2>"$work/err" &
    program_pid=$!
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        find_window && break
        sleep 0.05
    done
    [[ -n $window ]] || { echo "no window: $*" >&2; cat "$work/err" >&2; exit 1; }
    "script_$script"
    kill -TERM "$program_pid"
    wait "$program_pid" || { echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
    program_pid=""
    window=""
}

field() { tr ' ' '\n' <"$work/out" | awk -F= -v k="$1" '$1 == k { print $2 }'; }
# The median, min and max of the numbers on standard input, with DIGITS decimals (default 1).
spread() {
    sort -g | awk -v d="${1:-1}" '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        f = "%." d "f"
        printf f " (" f "-" f ")", m, v[1], v[NR] }'
}

echo "Skimora's longest frames against the bare SDL2 floor: $(nproc) cores, $runs runs each"
for renderer in $renderers; do
    settings=()
    [[ $renderer == software ]] && settings=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
    for script in $scripts; do
        game_worst=() floor_worst=() game_median=() floor_median=() ratios=()
        for ((r = 0; r < runs; r++)); do
            data="$work/data$r"
            mkdir -p "$data"
            drive "$script" env "${settings[@]}" XDG_DATA_HOME="$data" SKIMORA_FRAME_TIMES=1 \
                "$build/skimora" --assets "$source_dir/assets"
            game_worst+=("$(field worst_ms)") game_median+=("$(field median_ms)")
            game_longest=$(field longest)
            if [[ $script == game ]]; then
                [[ -s $data/skimora/quorvane.json ]] || echo "warning: the game did not reach its game over" >&2
                [[ -e $work/opened ]] || echo "warning: the share press opened nothing" >&2
            fi
            objects=$(field objects) pixels=$(field pixels)
            drive "$script" env "${settings[@]}" "$build/sdl_floor" play "$objects" "$pixels"
            floor_worst+=("$(field worst_ms)") floor_median+=("$(field median_ms)")
            floor_longest=$(field longest)
            ratios+=("$(awk -v a="${game_worst[r]}" -v b="${floor_worst[r]}" 'BEGIN { print a / b }')")
        done
        echo
        echo "$script, $renderer renderer"
        printf '  worst frame, ms:  game %s  floor %s  ratio %s\n' \
            "$(printf '%s\n' "${game_worst[@]}" | spread)" "$(printf '%s\n' "${floor_worst[@]}" | spread)" \
            "$(printf '%s\n' "${ratios[@]}" | spread 2)"
        printf '  median frame, ms: game %s  floor %s\n' \
            "$(printf '%s\n' "${game_median[@]}" | spread)" "$(printf '%s\n' "${floor_median[@]}" | spread)"
        printf '  longest frames of the last run (frame:ms): game %s; floor %s\n' "$game_longest" "$floor_longest"
    done
done
