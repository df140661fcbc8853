# shellcheck shell=bash
# Sourced by the end-to-end tests, which drive the real program in a virtual X display with real mouse
# events and judge it by the colours of screenshots. A test calls e2e_begin "$@" first; every wait here
# has a bound in seconds, and the program and the display end on every exit. On a failure the test
# prints one FAIL line and leaves its screenshots in BUILD_DIR/e2e-failures/<test name>/.
#
# Points are stage pixels (640 x 960) unless a name says screen; colours are #rrggbb.

# shellcheck disable=SC2034 # build, source and program are for the test that sources this file.

e2e_lib_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/virtual-display.sh
source "$e2e_lib_folder/../../../../scripts/virtual-display.sh"

# Bounds on waiting for the program, seconds. A passing run waits only as long as the program takes, so
# they are set for the slowest machine we run on: two cores, busy with other work, running the sanitizer
# build with a CPU rasteriser, where a frame can take a tenth of a second and a stall of more than half a
# second counts as one frame, so the game's clock runs slow.
start_seconds=90   # from starting the program to its window, or to its end when it must refuse to start
change_seconds=60  # from an action to the frame that shows its outcome, or to the file it writes
end_seconds=30     # from asking the program to quit to its end

game_pid=""
window=""
# What the last check found wrong, one entry a point.
mismatches=()

# Takes BUILD_DIR and SOURCE_DIR; makes the test's scratch folder, arms the clean-up, checks the tools
# and starts the virtual display (exports DISPLAY).
e2e_begin() {
    build=${1:?build folder}
    source=${2:?source folder}
    test_name=$(basename "$0" .sh)
    program="$build/skimora"
    failures="$build/e2e-failures/$test_name"
    work=$(mktemp -d)
    mkdir -p "$work/kept"
    trap e2e_cleanup EXIT
    # A command that fails outside every check still ends the test with one FAIL line. Subshells inherit
    # the trap (set -E); there it only ends the subshell, and the step that ran it fails in the test's own
    # shell, so the line is said once, by the test.
    set -E
    # shellcheck disable=SC2016 # expanded when the trap runs
    trap '[[ $BASHPID == "$$" ]] || exit 1; fail "a step of the test failed unexpectedly: $BASH_COMMAND"' ERR
    # A passing run leaves no screenshots of an older failure behind.
    rm -rf "$failures"
    local tool
    for tool in Xvfb xdpyinfo xdotool import convert; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
    done
    [[ -x $program ]] || fail "no program at $program"
    start_virtual_display "$work/xvfb.log" || fail "could not start Xvfb"
}

e2e_cleanup() {
    if [[ -n $game_pid ]] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    stop_virtual_display
    wait 2>/dev/null || true
    rm -rf "$work"
}

# Prints one line saying what went wrong, keeps the screenshots and the program's output for a person
# to look at, and ends the test. A program that has ended left its reason in its output (a sanitizer's
# report, an error), so then that output follows the line.
fail() {
    trap - ERR
    mkdir -p "$failures"
    cp "$work"/kept/*.png "$failures/" 2>/dev/null || true
    [[ -f $work/shot.png ]] && cp "$work/shot.png" "$failures/last.png"
    [[ -f $work/game.log ]] && cp "$work/game.log" "$failures/game.log"
    echo "FAIL: $test_name: $* (screenshots and the program's output in $failures)" >&2
    if [[ -s $work/game.log ]] && game_ended; then
        echo "--- the program ended; its output:" >&2
        cat "$work/game.log" >&2
    fi
    exit 1
}

# The current time in hundredths of a second.
now_centiseconds() {
    local seconds=${EPOCHREALTIME%[.,]*} fraction=${EPOCHREALTIME#*[.,]}
    echo $((seconds * 100 + 10#${fraction:0:2}))
}

# Runs "$@" a tenth of a second apart until it succeeds or `seconds` have passed.
wait_until() {
    local seconds=$1
    shift
    local deadline=$(($(now_centiseconds) + seconds * 100))
    while true; do
        "$@" && return 0
        (($(now_centiseconds) >= deadline)) && return 1
        sleep 0.1
    done
}

# Starts the program on the real movie with no sound device and its save store and cache under the
# scratch folder ($work/data/skimora, $work/cache/skimora), then waits for its window.
start_game() {
    mkdir -p "$work/data"
    # The GL driver and D-Bus keep allocations past exit that LeakSanitizer cannot tell from ours; leaks of
    # the host's own code are the unit tests' to find.
    env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" ASAN_OPTIONS=detect_leaks=0 \
        "$program" --assets "$source/assets" >"$work/game.log" 2>&1 &
    game_pid=$!
    wait_until "$start_seconds" find_window || fail "no window titled Skimora appeared within $start_seconds s"
}

find_window() {
    game_ended && fail "the program ended before its window showed"
    window=$(xdotool search --onlyvisible --name '^Skimora$' 2>/dev/null | head -1) && [[ -n $window ]]
}

# Where the window's letterbox puts a stage point on the screen: sets screen_x and screen_y.
to_screen() {
    local X Y WIDTH HEIGHT SCREEN WINDOW geometry
    if ! geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null); then
        game_ended && fail "the program ended"
        fail "the program's window is gone"
    fi
    eval "$geometry"
    read -r screen_x screen_y < <(awk -v x="$1" -v y="$2" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" 'BEGIN {
        s = W / 640 < H / 960 ? W / 640 : H / 960
        printf "%d %d\n", X + (W - 640 * s) / 2 + x * s, Y + (H - 960 * s) / 2 + y * s }')
}

# A real press and release of the left button at a stage point.
press() {
    to_screen "$1" "$2"
    xdotool mousemove "$screen_x" "$screen_y" click 1
}

shot() { import -window root "$work/shot.png"; }

# Keeps the last shot under a name; a failure leaves the kept shots with the last one.
keep_shot() { cp "$work/shot.png" "$work/kept/$1.png"; }

# The colour of the screen pixel at (x, y) of the last shot.
screen_colour() {
    local r g b
    read -r r g b < <(convert "$work/shot.png" -crop "1x1+$1+$2" +repage \
        -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]\n' info:)
    printf '#%02x%02x%02x\n' "$r" "$g" "$b"
}

# True when the two colours differ by at most 12 in each channel.
colours_near() {
    local a=$1 b=$2 channel difference
    for channel in 1 3 5; do
        difference=$((16#${a:channel:2} - 16#${b:channel:2}))
        ((difference < -12 || difference > 12)) && return 1
    done
    return 0
}

# Notes a mismatch unless the stage point (x, y) of the last shot is near the colour.
expect_colour() {
    to_screen "$1" "$2"
    local seen
    seen=$(screen_colour "$screen_x" "$screen_y")
    colours_near "$seen" "$3" || mismatches+=("stage ($1, $2) is $seen, not $3")
}

# Takes one shot and runs the function `check` on it; true when it noted no mismatch.
shot_passes() {
    game_ended && fail "the program ended"
    mismatches=()
    shot
    "$1"
    ((${#mismatches[@]} == 0))
}

# Takes shots until the function `check` passes on one, for at most `seconds`: frames take a while to
# show a change, and tweens a while to end.
settle() {
    wait_until "$2" shot_passes "$1"
}

# Asks the program to quit as when its window is closed (SDL takes SIGTERM so) and checks that it ends
# with status 0: a sanitizer's report would make it 1.
close_game() {
    kill -TERM "$game_pid"
    wait_until "$end_seconds" game_ended || fail "the program did not end within $end_seconds s of being asked to quit"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    ((status == 0)) || fail "the program ended with status $status"
}

game_ended() { [[ -z $game_pid ]] || ! kill -0 "$game_pid" 2>/dev/null; }
