#!/usr/bin/env bash
# Plays one whole game of the real program with real mouse events and no flap, so the duck falls to
# the floor; checks the game-over dialog, the best score saved on disk, and that the restart button
# brings the instructions back for the next game.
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
[[ -f $store ]] || fail "no save store at $store after the game over"
# A game without a coin keeps a best score of 0.
tr -d '\n' <"$store" | grep -Eq '"highCoin"[[:space:]]*:[[:space:]]*0[[:space:]]*[,}]' ||
    fail "the save store does not hold \"highCoin\": 0 but $(tr -d '\n' <"$store")"

press "${restart_button[@]}"
settle check_instructions 10 || fail "no instructions within 10 s of pressing restart: ${mismatches[*]}"

close_game
echo "passed: a whole game played, its best score saved, and restarted"
