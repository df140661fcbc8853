#!/usr/bin/env bash
# Plays one whole game of the real program with real mouse events and no flap, so the duck falls to
# the floor; checks that the game-over dialog, the best score saved on disk and the running score agree,
# and that the restart button brings the instructions and a score of 0 back for the next game.
# Usage: whole_game.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/host/e2e/lib/e2e.sh
source "$(dirname "$0")/lib/e2e.sh"
# shellcheck source=tests/host/e2e/lib/screens.sh
source "$(dirname "$0")/lib/screens.sh"

e2e_begin "$@"
start_game
play_to_game_over

store="$work/data/skimora/quorvane.json"
check_first_game_scores "$store"

press "${restart_button[@]}"
settle check_instructions "$change_seconds" ||
    fail "no instructions within $change_seconds s of pressing restart: ${mismatches[*]}"
# A new game's running score starts again at 0.
keep_text_mask running_score "${running_score_box[@]}" '#ffffff' restarted
same_text running_score-zero running_score-restarted || fail "the running score does not show 0 after the restart ($text_difference)"

close_game
echo "passed: a whole game played, its best score saved, and restarted"
