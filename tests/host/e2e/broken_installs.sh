#!/usr/bin/env bash
# Broken installs, on the real program in a virtual X display: copies of the assets with one file
# removed or damaged in turn. The main movie, an art file or the font broken stops start-up with one
# message naming the file and exit status 1. A sound or duck.png broken leaves the game running with one
# warning naming the file. A damaged save file is kept as .bad, and the game starts with an empty store:
# its first game's score is the best it saves. With no audio device the game runs silent after one warning.
# All of it with the cache of an earlier, whole install in place, which must hide no broken file; and a
# damaged cache is only made again.
# Usage: broken_installs.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/host/e2e/lib/e2e.sh
source "$(dirname "$0")/lib/e2e.sh"
# shellcheck source=tests/host/e2e/lib/screens.sh
source "$(dirname "$0")/lib/screens.sh"

# ---- What this test breaks, relative to the assets folder. --------------------------------------------
stops_startup=(main.json art/duck.svg art/title-backdrop.svg fonts/DejaVuSans-Bold.ttf)
runs_with_a_warning=(flap.mp3 duck.png)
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
    env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" ASAN_OPTIONS=detect_leaks=0 "$@" \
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
    wait_until "$start_seconds" game_ended || fail "$case_name: still running $start_seconds s after start"
    wait "$game_pid" || status=$?
    game_pid=""
    ((status == 1)) || fail "$case_name: ended with status $status, not 1; it said: $(said)"
    one_line_with "$file" || fail "$case_name: did not say so in one line naming $file; it said: $(said)"
}

# True once standard error holds a line.
said_something() { [[ -s $work/game.log ]]; }

# The program must open its window, say one warning with every argument, go on drawing frames after it
# (the title shows), and close cleanly when asked. The warning comes when the broken file is first
# used: the sound device opens and the duck picture loads after the first frame.
expect_runs() {
    wait_until "$start_seconds" find_window || fail "$case_name: no window appeared within $start_seconds s"
    wait_until "$change_seconds" said_something ||
        fail "$case_name: no warning within $change_seconds s of the window showing"
    settle check_title "$change_seconds" ||
        fail "$case_name: the title was not drawn within $change_seconds s: ${mismatches[*]}; it said: $(said)"
    one_line_with "warning" "$@" || fail "$case_name: did not give one warning naming $*; it said: $(said)"
    close_game
}

# The whole install, once, to fill the cache with its first frame and the art known to draw.
begin_case "a whole install"
start_broken_game
wait_until "$start_seconds" find_window || fail "$case_name: no window appeared within $start_seconds s"
settle check_title "$change_seconds" || fail "$case_name: the title was not drawn: ${mismatches[*]}"
close_game
[[ -s $work/cache/skimora/first-frame && -s $work/cache/skimora/drawable-art ]] ||
    fail "$case_name: the cache holds no first frame or art known to draw"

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

begin_case "a damaged cache"
for kept in first-frame drawable-art; do
    printf 'damaged \000\377' | dd of="$work/cache/skimora/$kept" bs=1 seek=40 conv=notrunc status=none
done
start_broken_game
wait_until "$start_seconds" find_window || fail "$case_name: no window appeared within $start_seconds s"
settle check_title "$change_seconds" || fail "$case_name: the title was not drawn: ${mismatches[*]}"
close_game
[[ -s $work/game.log ]] && fail "$case_name: it said: $(said)"
for kept in first-frame drawable-art; do
    grep -qa 'damaged' "$work/cache/skimora/$kept" && fail "$case_name: the damaged $kept cache was not made again"
done

begin_case "no audio device"
start_broken_game SDL_AUDIODRIVER=nonexistent
expect_runs "audio"

begin_case "damaged save file"
store="$work/data/skimora/quorvane.json"
mkdir -p "${store%/*}"
printf '{"highCoin": 12' >"$store"
start_broken_game
wait_until "$start_seconds" find_window || fail "$case_name: no window appeared within $start_seconds s"
# The store opens with the game's first frame, a moment after the window.
wait_until "$change_seconds" test -e "$store.bad" ||
    fail "$case_name: the damaged file was not set aside within $change_seconds s"
[[ $(cat "$store.bad") == '{"highCoin": 12' ]] || fail "$case_name: the .bad file does not hold the damaged one"
[[ -e $store ]] && fail "$case_name: the damaged file is still in place"
play_to_game_over
# The dialog rests well after the game over saved the store.
[[ -e $store ]] || fail "$case_name: the game over saved no store"
# The game started from an empty store, so its first game's score is its best: had the damaged file's 12
# been kept, a score below it would show beside a best of 12.
check_first_game_scores "$store"
one_line_with "warning" "quorvane.json" || fail "$case_name: did not give one warning naming the store; it said: $(said)"
close_game

echo "passed: every broken install stopped with one message or ran on with one warning"
