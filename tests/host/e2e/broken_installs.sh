#!/usr/bin/env bash
# Broken installs, on the real program in a virtual X display: copies of the assets with one file
# removed or damaged in turn. The main movie, an art file or the font broken stops start-up with one
# message naming the file and exit status 1. A sound or duck.png broken leaves the game running with one
# warning naming the file. A damaged save file is kept as .bad, and the game starts with a best score of
# 0, which a game then saves. With no audio device the game runs silent after one warning.
# Usage: broken_installs.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/host/e2e/lib/e2e.sh
source "$(dirname "$0")/lib/e2e.sh"
# shellcheck source=tests/host/e2e/lib/screens.sh
source "$(dirname "$0")/lib/screens.sh"

# ---- What this test breaks, relative to the assets folder. --------------------------------------------
stops_startup=(main.json art/duck.svg fonts/DejaVuSans-Bold.ttf)
runs_with_a_warning=(flap.mp3 duck.png)
# How long a game that runs must stay up after its window shows, in seconds.
stays_up=3
# ---------------------------------------------------------------------------------------------------------

e2e_begin "$@"
[[ -f $source/assets/main.json ]] || fail "no assets at $source/assets"

# Names the case (a failure that the library reports is then the last case printed) and makes a fresh
# copy of the assets and an empty data folder.
begin_case() {
    case_name=$1
    echo "case: $case_name"
    rm -rf "$work/assets" "$work/data"
    cp -r "$source/assets" "$work/assets"
    mkdir -p "$work/data"
}

# Removes the file, or puts bytes in its place that no reader can take for what it should be.
break_file() {
    case $2 in
    missing) rm "$work/assets/$1" ;;
    damaged) printf 'damaged \000\377\376 not what it should be\n' >"$work/assets/$1" ;;
    esac
}

# Starts the program on the copy, its standard error alone in game.log; arguments are extra
# environment settings (NAME=value).
start_broken_game() {
    # The GL driver and D-Bus keep allocations past exit that LeakSanitizer cannot tell from ours, and a
    # leak report would turn every exit status into 1.
    env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" ASAN_OPTIONS=detect_leaks=0 "$@" \
        "$program" --assets "$work/assets" >"$work/out.log" 2>"$work/game.log" &
    game_pid=$!
}

# True when standard error holds exactly one line and it contains every argument.
one_line_with() {
    [[ $(wc -l <"$work/game.log") -eq 1 ]] || return 1
    local word
    for word in "$@"; do
        grep -qF -- "$word" "$work/game.log" || return 1
    done
}

said() { tr '\n' '|' <"$work/game.log"; }

# The program must refuse to start: exit status 1 and one message naming the file.
expect_stops() {
    local file=$1 status=0
    start_broken_game
    wait_until 20 game_ended || fail "$case_name: still running 20 s after start"
    wait "$game_pid" || status=$?
    game_pid=""
    ((status == 1)) || fail "$case_name: ended with status $status, not 1; it said: $(said)"
    one_line_with "$file" || fail "$case_name: did not say so in one line naming $file; it said: $(said)"
}

# The program must open its window, keep running, say one warning with every argument, and close
# cleanly when asked.
expect_runs() {
    wait_until 20 find_window || fail "$case_name: no window appeared within 20 s"
    sleep "$stays_up"
    game_ended && fail "$case_name: ended within $stays_up s of its window showing; it said: $(said)"
    one_line_with "warning" "$@" || fail "$case_name: did not give one warning naming $*; it said: $(said)"
    close_game
}

for file in "${stops_startup[@]}"; do
    for how in missing damaged; do
        begin_case "$file $how"
        break_file "$file" "$how"
        expect_stops "$file"
    done
done

for file in "${runs_with_a_warning[@]}"; do
    for how in missing damaged; do
        begin_case "$file $how"
        break_file "$file" "$how"
        start_broken_game
        expect_runs "$file"
    done
done

begin_case "no audio device"
start_broken_game SDL_AUDIODRIVER=nonexistent
expect_runs "audio"

begin_case "damaged save file"
store="$work/data/skimora/quorvane.json"
mkdir -p "${store%/*}"
printf '{"highCoin": 12' >"$store"
start_broken_game
wait_until 20 find_window || fail "$case_name: no window appeared within 20 s"
# The store opens with the game's first frame, a moment after the window.
wait_until 10 test -e "$store.bad" || fail "$case_name: the damaged file was not set aside within 10 s"
[[ $(cat "$store.bad") == '{"highCoin": 12' ]] || fail "$case_name: the .bad file does not hold the damaged one"
[[ -e $store ]] && fail "$case_name: the damaged file is still in place"
play_to_game_over
wait_until 5 test -e "$store" || fail "$case_name: the game over saved no store within 5 s"
grep -qE '"highCoin": 0$' "$store" || fail "$case_name: the first game saved $(tr -d '\n' <"$store"), not a best of 0"
one_line_with "warning" "quorvane.json" || fail "$case_name: did not give one warning naming the store; it said: $(said)"
close_game

echo "passed: every broken install stopped with one message or ran on with one warning"
