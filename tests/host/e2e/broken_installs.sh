#!/usr/bin/env bash
# Broken installs, on the real program in a virtual X display: copies of the assets with one file
# removed or damaged in turn. The main movie, an art file or the font broken stops start-up with one
# message naming the file and exit status 1. A sound or duck.png broken leaves the game running with one
# warning naming the file. A damaged save file is kept as .bad, and the game starts with a best score of
# 0, which a game then saves. With no audio device the game runs silent after one warning.
# Usage: broken_installs.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=${1:?build folder}
source=${2:?source folder}

# ---- What this test breaks. Files relative to the assets folder. --------------------------------------
stops_startup=(main.json art/duck.svg fonts/DejaVuSans-Bold.ttf)
runs_with_a_warning=(flap.mp3 duck.png)
# Where Play and empty sky are, in stage pixels (640 x 960).
play_x=320
play_y=640
sky_x=40
sky_y=600
# How long a game that runs must stay up, and how long start-up may take, in seconds.
stays_up=3
startup_limit=15
# ---------------------------------------------------------------------------------------------------------

# shellcheck source=scripts/virtual-display.sh
source "$source/scripts/virtual-display.sh"
program="$build/skimora"
assets="$source/assets"
work=$(mktemp -d)
game_pid=""

cleanup() {
    if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    stop_virtual_display
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdpyinfo xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"
[[ -f $assets/main.json ]] || fail "no assets at $assets"

start_virtual_display "$work/xvfb.log" || fail "could not start Xvfb"

problems=()
# Records what went wrong in the current case, with the program's messages.
problem() {
    problems+=("$case_name: $*$(printf '\n    the program said: %s' "$(cat "$work/err.log" 2>/dev/null)")")
}

# A fresh copy of the assets and an empty data folder.
fresh_install() {
    rm -rf "$work/assets" "$work/data"
    cp -r "$assets" "$work/assets"
    mkdir -p "$work/data"
}

# Removes the file, or puts bytes in its place that no reader can take for what it should be.
break_file() {
    case $2 in
    missing) rm "$work/assets/$1" ;;
    damaged) printf 'damaged \000\377\376 not what it should be\n' >"$work/assets/$1" ;;
    esac
}

# Starts the program on the copy; arguments are extra environment settings (NAME=value).
start_program() {
    # The GL driver and D-Bus keep allocations past exit that LeakSanitizer cannot tell from ours, and a
    # leak report would turn every exit status into 1.
    env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" ASAN_OPTIONS=detect_leaks=0 "$@" \
        "$program" --assets "$work/assets" >"$work/out.log" 2>"$work/err.log" &
    game_pid=$!
}

running() { kill -0 "$game_pid" 2>/dev/null; }

# Waits for the program to end by itself, at most `startup_limit` seconds; sets `status`.
wait_for_end() {
    retry $((startup_limit * 10)) eval '! running' || return 1
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
}

# Asks the program to quit (SDL takes SIGTERM as the window closing) and waits for it, at most 10 s.
stop_program() {
    kill -TERM "$game_pid" 2>/dev/null || true
    retry 100 eval '! running' || kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}


# True when standard error holds exactly one line and it contains every argument.
one_message_with() {
    [[ $(wc -l <"$work/err.log") -eq 1 ]] || return 1
    for word in "$@"; do
        grep -qF -- "$word" "$work/err.log" || return 1
    done
}

# The program must refuse to start: exit status 1 and one message naming the file.
expect_stops() {
    local file=$1
    start_program
    if ! wait_for_end; then
        problem "still running ${startup_limit} s after start, though start-up should have stopped"
        stop_program
        return
    fi
    ((status == 1)) || problem "ended with status $status, not 1"
    one_message_with "$file" || problem "did not say it in one message naming $file"
}

# The program must open its window and keep running, having said one warning with every argument.
expect_runs() {
    if ! retry $((startup_limit * 10)) find_window; then
        problem "no window appeared within ${startup_limit} s"
        stop_program
        return
    fi
    sleep "$stays_up"
    running || problem "ended within ${stays_up} s of its window appearing"
    one_message_with "warning" "$@" || problem "did not give one warning naming $*"
    stop_program
}

# True when the screen shows something other than black at the stage point: the game has drawn.
drawn_at() {
    to_screen "$1" "$2"
    import -window root "$work/shot.png"
    [[ $(convert "$work/shot.png" -crop "1x1+$screen_x+$screen_y" +repage -format '%[hex:p{0,0}]' info:) != 000000* ]]
}

click_stage() {
    to_screen "$1" "$2"
    xdotool mousemove "$screen_x" "$screen_y" click 1
    sleep 0.2
}

for file in "${stops_startup[@]}"; do
    for how in missing damaged; do
        case_name="$file $how"
        fresh_install
        break_file "$file" "$how"
        expect_stops "$file"
    done
done

for file in "${runs_with_a_warning[@]}"; do
    for how in missing damaged; do
        case_name="$file $how"
        fresh_install
        break_file "$file" "$how"
        start_program
        expect_runs "$file"
    done
done

case_name="no audio device"
fresh_install
start_program SDL_AUDIODRIVER=nonexistent
expect_runs "audio"

case_name="damaged save file"
fresh_install
store="$work/data/skimora/quorvane.json"
mkdir -p "${store%/*}"
printf '{"highCoin": 12' >"$store"
start_program
if retry $((startup_limit * 10)) find_window; then
    # The store opens with the game's first frame, a moment after the window.
    retry 100 test -e "$store.bad" || true
    [[ $(cat "$store.bad" 2>/dev/null) == '{"highCoin": 12' ]] || problem "the damaged file was not kept as .bad"
    [[ -e $store ]] && problem "the damaged file is still in place"
    # Play, the two instruction taps, then no flap: the duck falls and the game over saves the best.
    # The program takes presses once it has drawn a frame, so the title must show first.
    retry $((startup_limit * 10)) drawn_at "$play_x" "$play_y" || problem "the title was not drawn"
    click_stage "$play_x" "$play_y"
    click_stage "$sky_x" "$sky_y"
    click_stage "$sky_x" "$sky_y"
    if retry 150 test -e "$store"; then
        grep -qE '"highCoin": 0(\.0)?$' "$store" || problem "the first game saved $(tr -d '\n' <"$store"), not a best of 0"
    else
        problem "no game over saved the store within 15 s of the start tap"
    fi
    running || problem "the program ended"
    one_message_with "warning" "quorvane.json" || problem "did not give one warning naming the store"
else
    problem "no window appeared within ${startup_limit} s"
fi
stop_program

if ((${#problems[@]} > 0)); then
    printf 'FAIL: %s\n' "${problems[@]}" >&2
    exit 1
fi
echo "passed: every broken install stopped with one message or ran on with one warning"
