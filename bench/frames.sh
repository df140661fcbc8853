#!/usr/bin/env bash
# The longest frames of a whole scripted game of the real program, against the bare SDL2 floor
# (bench/sdl_floor.cpp) presenting frames for as long under the same presses, in a virtual X display, with
# SDL's software renderer and with its OpenGL one (SDL_RENDER_DRIVER, for both). Two scripts, each run on the game and then on the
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
# Environment: RUNS (default 3), SCRIPTS (default "game resize"), RENDERERS (default "software opengl").
set -euo pipefail
export LC_ALL=C

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/bench}
runs=${RUNS:-3}
scripts=${SCRIPTS:-game resize}
renderers=${RENDERERS:-software opengl}
resize=${RESIZE:-1280x1920}

# shellcheck source=bench/lib/drive.sh
source "$source_dir/bench/lib/drive.sh"
bench_start "$source_dir" "$build"

# A share press opens nothing: the stand-in xdg-open only notes that it was asked.
mkdir -p "$work/bin"
printf '#!/bin/sh\ntouch %q\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"

# Plays a whole game with its restart and share press; the same presses at the same times reach the floor.
script_game() {
    start_playing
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

echo "Skimora's longest frames against the bare SDL2 floor: $(nproc) cores, $runs runs each"
for renderer in $renderers; do
    settings=(SDL_RENDER_DRIVER="$renderer")
    [[ $renderer == software ]] && settings+=(SDL_FRAMEBUFFER_ACCELERATION=0)
    for script in $scripts; do
        game_worst=() floor_worst=() game_median=() floor_median=() ratios=()
        for ((r = 0; r < runs; r++)); do
            # A fresh store each run, so that the check of the game over below sees this run's.
            data="$work/data$r"
            rm -rf "$data"
            mkdir -p "$data"
            rm -f "$work/opened"
            drive "script_$script" env "${settings[@]}" XDG_DATA_HOME="$data" SKIMORA_FRAME_TIMES=1 \
                "$build/skimora" --assets "$source_dir/assets"
            game_worst+=("$(field worst_ms)") game_median+=("$(field median_ms)")
            game_longest=$(field longest)
            if [[ $script == game ]]; then
                [[ -s $data/skimora/quorvane.json ]] || echo "warning: the game did not reach its game over" >&2
                [[ -e $work/opened ]] || echo "warning: the share press opened nothing" >&2
            fi
            objects=$(field objects) pixels=$(field pixels)
            drive "script_$script" env "${settings[@]}" "$build/sdl_floor" play "$objects" "$pixels"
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
