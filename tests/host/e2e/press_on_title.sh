#!/usr/bin/env bash
# Starts the real program in a virtual X display, presses a point of the stage with a real mouse click,
# and checks screenshots before and after the press; then checks the letterbox in a window of another
# shape and that the program ends cleanly when asked to quit.
# Usage: press_on_title.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/host/e2e/lib/e2e.sh
source "$(dirname "$0")/lib/e2e.sh"
# shellcheck source=tests/host/e2e/lib/screens.sh
source "$(dirname "$0")/lib/screens.sh"

e2e_begin "$@"
start_game

settle check_title "$change_seconds" || fail "before the press: ${mismatches[*]}"
keep_shot before

# A press on Play slides the title away and shows the instructions panel where the button was.
press "${play_button[@]}"
settle check_instructions "$change_seconds" || fail "after the press: ${mismatches[*]}"
game_ended && fail "the program ended after the press"

# A window of another shape: the stage keeps its shape, centred, with black bars beside it.
xdotool windowsize "$window" 700 500
xdotool windowmove "$window" 0 0
check_letterbox() {
    check_instructions
    local seen
    seen=$(screen_colour 40 250)
    [[ $seen == '#000000' ]] || mismatches+=("the left bar is $seen, not black")
    seen=$(screen_colour 660 250)
    [[ $seen == '#000000' ]] || mismatches+=("the right bar is $seen, not black")
}
settle check_letterbox "$change_seconds" || fail "in a 700 x 500 window: ${mismatches[*]}"

close_game
echo "passed: drawn, pressed, letterboxed and closed cleanly"
