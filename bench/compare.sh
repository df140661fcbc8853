#!/usr/bin/env bash
# Measures the desktop program against the bare SDL2 floor (bench/sdl_floor.cpp: the same window, hints
# and renderer) in a virtual X display, in pairs run in turn (game, floor, game, floor ...), each figure
# given as the median of the per-pair ratios game/floor with their min-max:
#   launch   started to the first presented frame and ended (SKIMORA_EXIT_AFTER_FRAMES=1), against the
#            floor presenting one empty frame: elapsed time and peak resident memory (/usr/bin/time -v);
#            warm (the program's cache of the first frame's art in place) and cold (no cache);
#   play     the title, Play, the instructions away, then a flap every 0.6 s for PLAY_SECONDS (the walls,
#            coins, most often the crash and the dialog), against the floor drawing as many quads of one
#            texture, covering as many pixels, under the same presses: the worst frame after the first
#            (run, draw and present), the median frame, the CPU time over the flaps as a share of one
#            core, and the peak resident memory of the whole run.
# With SDL's software renderer and with its OpenGL one (on this machine's rasteriser, whatever it is).
# Usage: bench/compare.sh [BUILD_DIR]   (a Release build is made there; default build/bench)
# Environment: PAIRS (default 15), PLAY_PAIRS (default PAIRS), PLAY_SECONDS (default 8),
# RENDERERS (default "software opengl"), ASSETS (default assets/).
set -euo pipefail
# EPOCHREALTIME and awk agree on the decimal point only in the C locale.
export LC_ALL=C

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build/bench}
pairs=${PAIRS:-15}
play_pairs=${PLAY_PAIRS:-$pairs}
play_seconds=${PLAY_SECONDS:-8}
renderers=${RENDERERS:-software opengl}
assets=${ASSETS:-$source_dir/assets}

# shellcheck source=bench/lib/drive.sh
source "$source_dir/bench/lib/drive.sh"
bench_start "$source_dir" "$build" /usr/bin/time
# A share press would open nothing anyway; no sound device is opened.
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

# Runs a command to its end under /usr/bin/time -v; prints "SECONDS KILOBYTES". Its output goes to
# $work/out. The time is taken here to the microsecond: time's own is in hundredths of a second.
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
peak_kb() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time"; }

# Into play, then the flaps, with the program's CPU time over them, as a share of one core, in $work/cpu.
script_play() {
    start_playing
    local ticks=$(cpu_ticks "$target_pid") start=$EPOCHREALTIME flap
    for ((flap = 0; flap < play_seconds * 10 / 6; flap++)); do
        press "${sky[@]}"
        sleep 0.6
    done
    awk -v a="$ticks" -v b="$(cpu_ticks "$target_pid")" -v t0="$start" -v t1="$EPOCHREALTIME" \
        -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f\n", 100 * (b - a) / hz / (t1 - t0) }' >"$work/cpu"
}

mib() { awk -v kb="$1" 'BEGIN { printf "%.1f\n", kb / 1024 }'; }
numbers() { tr -s ' ' '\n' <<<"$1" | sed '/^$/d'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
# A row: what, then three lists of numbers (game, floor, ratio), a unit's format and the goal.
row() {
    local what=$1 game=$2 floor=$3 ratios=$4 digits=$5 goal=$6
    printf '  %-30s %-22s %-22s %-18s %s\n' "$what" "$(numbers "$game" | spread "$digits")" \
        "$(numbers "$floor" | spread "$digits")" "$(numbers "$ratios" | spread 2)" "$goal"
}

echo "Skimora against the bare SDL2 floor: $(nproc) cores; medians (min-max); launch $pairs pairs, play $play_pairs pairs of ${play_seconds} s of flaps"
defaults=$(env SKIMORA_EXIT_AFTER_FRAMES=1 SKIMORA_FRAME_TIMES=1 "$build/skimora" --assets "$assets" |
    tr ' ' '\n' | awk -F= '$1 == "renderer" { print $2 }')
floor_default=$("$build/sdl_floor" startup | awk -F= '$1 == "renderer" { print $2 }')
echo "With nothing set, the game draws with SDL's ${defaults:-unknown} renderer; the floor with its $floor_default one."
for renderer in $renderers; do
    settings=(SDL_RENDER_DRIVER="$renderer")
    [[ $renderer == software ]] && settings+=(SDL_FRAMEBUFFER_ACCELERATION=0)
    declare -A list=()
    add() { list[$1]="${list[$1]:-} $2"; }
    # One unmeasured launch of each, so that the first pair finds the files in memory as the others do.
    measure env "${settings[@]}" SKIMORA_EXIT_AFTER_FRAMES=1 "$build/skimora" --assets "$assets" >/dev/null
    measure env "${settings[@]}" "$build/sdl_floor" startup >/dev/null
    for ((p = 0; p < pairs; p++)); do
        local_t=() local_kb=()
        for kind in warm cold floor; do
            # Our own cache only: OpenGL keeps its compiled shaders in the same folder, as for the floor.
            [[ $kind == cold ]] && rm -rf "$work/cache/skimora"
            if [[ $kind == floor ]]; then
                read -r t kb < <(measure env "${settings[@]}" "$build/sdl_floor" startup)
            else
                read -r t kb < <(measure env "${settings[@]}" SKIMORA_EXIT_AFTER_FRAMES=1 "$build/skimora" --assets "$assets")
            fi
            add "$kind.t" "$t"
            add "$kind.kb" "$(mib "$kb")"
            local_t+=("$t") local_kb+=("$kb")
        done
        add warm.tr "$(ratio "${local_t[0]}" "${local_t[2]}")"
        add cold.tr "$(ratio "${local_t[1]}" "${local_t[2]}")"
        add warm.kbr "$(ratio "${local_kb[0]}" "${local_kb[2]}")"
        add cold.kbr "$(ratio "${local_kb[1]}" "${local_kb[2]}")"
    done
    for ((p = 0; p < play_pairs; p++)); do
        drive script_play /usr/bin/time -v -o "$work/time" env "${settings[@]}" SKIMORA_FRAME_TIMES=1 \
            "$build/skimora" --assets "$assets"
        local_worst=$(field worst_ms) local_median=$(field median_ms) local_cpu=$(cat "$work/cpu") local_kb=$(peak_kb)
        objects=$(field objects) pixels=$(field pixels)
        drive script_play /usr/bin/time -v -o "$work/time" env "${settings[@]}" "$build/sdl_floor" play "$objects" "$pixels"
        add g.worst "$local_worst"; add f.worst "$(field worst_ms)"; add r.worst "$(ratio "$local_worst" "$(field worst_ms)")"
        add g.median "$local_median"; add f.median "$(field median_ms)"; add r.median "$(ratio "$local_median" "$(field median_ms)")"
        add g.cpu "$local_cpu"; add f.cpu "$(cat "$work/cpu")"; add r.cpu "$(ratio "$local_cpu" "$(cat "$work/cpu")")"
        add g.kb "$(mib "$local_kb")"; add f.kb "$(mib "$(peak_kb)")"; add r.kb "$(ratio "$local_kb" "$(peak_kb)")"
    done
    echo
    echo "SDL's $renderer renderer (${settings[*]})"
    printf '  %-30s %-22s %-22s %-18s %s\n' "" game floor "ratio" goal
    row "launch, warm, s" "${list[warm.t]}" "${list[floor.t]}" "${list[warm.tr]}" 3 "at most 1.25"
    row "launch, cold, s" "${list[cold.t]}" "${list[floor.t]}" "${list[cold.tr]}" 3 ""
    row "peak memory, warm launch, MiB" "${list[warm.kb]}" "${list[floor.kb]}" "${list[warm.kbr]}" 1 "at most 1.25"
    row "peak memory, cold launch, MiB" "${list[cold.kb]}" "${list[floor.kb]}" "${list[cold.kbr]}" 1 ""
    row "play: worst frame, ms" "${list[g.worst]}" "${list[f.worst]}" "${list[r.worst]}" 1 "at most 1.25"
    row "play: median frame, ms" "${list[g.median]}" "${list[f.median]}" "${list[r.median]}" 2 ""
    row "play: CPU, % of a core" "${list[g.cpu]}" "${list[f.cpu]}" "${list[r.cpu]}" 1 ""
    row "play: peak memory, MiB" "${list[g.kb]}" "${list[f.kb]}" "${list[r.kb]}" 1 ""
    unset list
done
