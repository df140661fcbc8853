#!/usr/bin/env bash
# Measures the desktop program against the bare SDL2 floor (bench/sdl_floor.cpp) in one run, under a
# virtual X display, once with SDL's default renderer and once with its software renderer:
#   launch   the game started to its first presented frame, against the floor presenting one empty
#            frame (elapsed time and peak memory from /usr/bin/time -v, median of RUNS runs);
#   frame    the game's median time to run, draw and present a frame over FRAMES frames of its title
#            screen, against the floor drawing as many quads of one texture covering as many pixels.
# Usage: bench/compare.sh [BUILD_DIR]   (a Release build is made there; default build/bench)
# Environment: RUNS (default 5), FRAMES (default 300), ASSETS (default: assets/, else the test fixture).
set -euo pipefail
# EPOCHREALTIME and awk agree on the decimal point only in the C locale.
export LC_ALL=C

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/bench}
runs=${RUNS:-5}
frames=${FRAMES:-300}
assets=${ASSETS:-$source_dir/assets}
[[ -f $assets/main.json ]] || assets=$source_dir/tests/host/fixtures

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKIMORA_BENCH=ON -DSKIMORA_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target skimora sdl_floor >/dev/null

# shellcheck source=scripts/virtual-display.sh
source "$source_dir/scripts/virtual-display.sh"
work=$(mktemp -d)
cleanup() {
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display "$work/xvfb.log" || { echo "could not start Xvfb" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"

# Runs a command under /usr/bin/time -v; prints "SECONDS KILOBYTES"; its output goes to $work/out. The
# time is taken here to the microsecond: time's own elapsed figure is in hundredths of a second, too coarse
# for launches of a tenth of one.
measure() {
    local start=$EPOCHREALTIME
    /usr/bin/time -v -o "$work/time" "$@" >"$work/out" 2>"$work/err" || {
        echo "failed: $*" >&2
        cat "$work/err" >&2
        exit 1
    }
    local end=$EPOCHREALTIME
    awk -F': ' -v start="$start" -v end="$end" '/Maximum resident set size/ { kb = $2 }
                END { printf "%.4f %d\n", end - start, kb }' "$work/time"
}

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A value "key=value" from the last run's output.
field() { tr ' ' '\n' <"$work/out" | awk -F= -v k="$1" '$1 == k { print $2 }'; }

row() { printf '%-34s %12s %12s %7.2f   <= %s\n' "$1" "$2" "$3" "$(awk -v a="$4" -v b="$5" 'BEGIN { print a / b }')" "$6"; }

compare() {
    local label=$1
    shift
    local floor_times=() floor_kb=() game_times=() game_kb=() renderer
    for ((r = 0; r < runs; r++)); do
        read -r t kb < <(measure env "$@" "$build/sdl_floor" startup)
        floor_times+=("$t") floor_kb+=("$kb")
        renderer=$(field renderer)
        read -r t kb < <(measure env "$@" SKIMORA_EXIT_AFTER_FRAMES=1 "$build/skimora" --assets "$assets")
        game_times+=("$t") game_kb+=("$kb")
    done
    local floor_t floor_m game_t game_m
    floor_t=$(printf '%s\n' "${floor_times[@]}" | median)
    floor_m=$(printf '%s\n' "${floor_kb[@]}" | median)
    game_t=$(printf '%s\n' "${game_times[@]}" | median)
    game_m=$(printf '%s\n' "${game_kb[@]}" | median)

    local played_kb objects pixels game_frame floor_frame
    read -r _ played_kb < <(measure env "$@" SKIMORA_EXIT_AFTER_FRAMES="$frames" SKIMORA_FRAME_TIMES=1 \
        "$build/skimora" --assets "$assets")
    objects=$(field objects)
    pixels=$(field pixels)
    game_frame=$(field median_ms)
    measure env "$@" "$build/sdl_floor" frames "$objects" "$pixels" "$frames" >/dev/null
    floor_frame=$(field median_ms)

    echo
    echo "$label: SDL's $renderer renderer; $objects objects drawn a frame covering $pixels pixels"
    printf '%-34s %12s %12s %7s   %s\n' "" game floor ratio goal
    row "launch to first frame" "$(printf '%.3f s' "$game_t")" "$(printf '%.3f s' "$floor_t")" "$game_t" "$floor_t" 1.25
    row "peak memory, first frame" "$((game_m / 1024)) MB" "$((floor_m / 1024)) MB" "$game_m" "$floor_m" 1.25
    row "peak memory, $frames frames" "$((played_kb / 1024)) MB" "$((floor_m / 1024)) MB" "$played_kb" "$floor_m" 1.25
    row "frame: run, draw, present" "$(printf '%.2f ms' "$game_frame")" "$(printf '%.2f ms' "$floor_frame")" \
        "$game_frame" "$floor_frame" 2
}

echo "Skimora against the bare SDL2 floor: $(nproc) cores, movie $assets, median of $runs launches"
compare "default renderer"
compare "software renderer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
