#!/usr/bin/env bash
# Starts the real program in a virtual X display, presses a point of the stage with a real mouse click,
# and checks screenshots before and after the press; then checks the letterbox in a window of another
# shape and that the program ends cleanly when asked to quit.
# Usage: press_on_title.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=${1:?build folder}
source=${2:?source folder}

# ---- What this test looks at. Stage pixels (640 x 960); colours as #rrggbb. -------------------------
# The real main movie: the title with its Play button; a press on Play slides the title away and shows
# the instructions panel where the button was.
movie="$source/assets"
press_x=320
press_y=640
check_before() {
    expect_colour 250 625 '#ffac3b' # the Play button
    expect_colour 140 490 '#bee7f4' # the title's sky
}
check_after() {
    expect_colour 250 625 '#fffaf0' # the instructions panel, where the button was
    expect_colour 140 490 '#fffaf0' # its top left corner
}
# -------------------------------------------------------------------------------------------------------

# shellcheck source=scripts/virtual-display.sh
source "$source/scripts/virtual-display.sh"
program="$build/skimora"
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
    if [[ -f $work/game.log ]]; then
        echo "--- the program's output:" >&2
        cat "$work/game.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdpyinfo xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
[[ -x $program ]] || fail "no program at $program"

start_virtual_display "$work/xvfb.log" || fail "could not start Xvfb"

mkdir -p "$work/data"
# The GL driver and D-Bus keep allocations past exit that LeakSanitizer cannot tell from ours; leaks of
# the host's own code are the unit tests' to find.
SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" ASAN_OPTIONS=detect_leaks=0 \
    "$program" --assets "$movie" >"$work/game.log" 2>&1 &
game_pid=$!

retry 200 find_window || fail "no window titled Skimora appeared"

shot() { import -window root "$work/shot.png"; }

# The colour of the screen pixel at (x, y) of the last shot, as #rrggbb.
screen_colour() {
    local r g b
    read -r r g b < <(convert "$work/shot.png" -crop "1x1+$1+$2" +repage \
        -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]\n' info:)
    printf '#%02x%02x%02x\n' "$r" "$g" "$b"
}

# True when the two #rrggbb colours differ by at most 12 in each channel.
colours_near() {
    local a=$1 b=$2
    for i in 1 3 5; do
        local d=$((16#${a:i:2} - 16#${b:i:2}))
        ((d < -12 || d > 12)) && return 1
    done
    return 0
}

mismatches=()
expect_colour() {
    to_screen "$1" "$2"
    local seen
    seen=$(screen_colour "$screen_x" "$screen_y")
    colours_near "$seen" "$3" || mismatches+=("stage ($1, $2) is $seen, not $3")
}

# Takes shots until `check` passes (the first frames may not be drawn yet), at most `tries` of them.
settle() {
    local check=$1 tries=$2
    for ((t = 0; t < tries; t++)); do
        mismatches=()
        shot
        "$check"
        ((${#mismatches[@]} == 0)) && return 0
        sleep 0.1
    done
    return 1
}

settle check_before 100 || fail "before the press: ${mismatches[*]}"
cp "$work/shot.png" "$work/before.png"

to_screen "$press_x" "$press_y"
xdotool mousemove "$screen_x" "$screen_y" click 1
settle check_after 100 || fail "after the press: ${mismatches[*]}"
kill -0 "$game_pid" 2>/dev/null || fail "the program ended after the press"

# A window of another shape: the stage keeps its shape, centred, with black bars beside it.
xdotool windowsize "$window" 700 500
xdotool windowmove "$window" 0 0
check_letterbox() {
    check_after
    local seen
    seen=$(screen_colour 40 250)
    [[ $seen == '#000000' ]] || mismatches+=("the left bar is $seen, not black")
    seen=$(screen_colour 660 250)
    [[ $seen == '#000000' ]] || mismatches+=("the right bar is $seen, not black")
}
settle check_letterbox 100 || fail "in a 700 x 500 window: ${mismatches[*]}"

# SDL takes SIGTERM as the request to quit, as when the window is closed.
kill -TERM "$game_pid"
status=0
for ((t = 0; t < 100; t++)); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the program did not end within 10 s of being asked to quit"
wait "$game_pid" || status=$?
game_pid=""
((status == 0)) || fail "the program ended with status $status"
echo "passed: drawn, pressed, letterboxed and closed cleanly"
