#!/usr/bin/env bash
# After a game over, presses the two share buttons of the real program with a stand-in xdg-open first on
# its PATH, and checks that each service's share page was asked for with the score message and the
# store link.
# Usage: share.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

# shellcheck source=tests/host/e2e/lib/e2e.sh
source "$(dirname "$0")/lib/e2e.sh"
# shellcheck source=tests/host/e2e/lib/screens.sh
source "$(dirname "$0")/lib/screens.sh"

e2e_begin "$@"

# The address a URL carries for a text: every byte but the unreserved ones as %XX.
percent_encode() {
    local LC_ALL=C text=$1 encoded="" character i
    for ((i = 0; i < ${#text}; i++)); do
        character=${text:i:1}
        case $character in
        [A-Za-z0-9._~-]) encoded+=$character ;;
        *) printf -v character '%%%02X' "'$character" && encoded+=$character ;;
        esac
    done
    echo "$encoded"
}

link=$(sed -n 's/.*storeLink = "\(.*\)";.*/\1/p' "$source/game/StoreLink.h")
[[ -n $link ]] || fail "no store link found in $source/game/StoreLink.h"
encoded_link=$(percent_encode "$link")

# The stand-in opens nothing: it leaves its argument in $opened, whole, for the test to read.
opened="$work/opened"
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >$(printf '%q' "$opened.part") && mv $(printf '%q' "$opened.part") $(printf '%q' "$opened")
EOF
chmod +x "$work/bin/xdg-open"

export PATH="$work/bin:$PATH"
start_game
play_to_game_over

# The fall may pass a gate: the first game's score is the best it saved.
check_first_game_scores "$work/data/skimora/quorvane.json"
message="OMG! I scored $best on Skimora #skimora. How well can you do?"
encoded_message=$(percent_encode "$message")

# Presses a share button and checks the address the stand-in received: the service's page, with the
# message and the link each as the whole value of a query parameter.
expect_share() {
    local service=$1 page=$2 x=$3 y=$4 address query
    rm -f "$opened"
    press "$x" "$y"
    wait_until "$change_seconds" test -s "$opened" ||
        fail "no address reached xdg-open within $change_seconds s of pressing $service"
    address=$(<"$opened")
    [[ $address == "$page?"* ]] || fail "$service opened $address, not a page of $page"
    query="&${address#*\?}&"
    [[ $query == *"=$encoded_message&"* ]] || fail "$service opened $address, without the message \"$message\""
    [[ $query == *"=$encoded_link&"* ]] || fail "$service opened $address, without the link $link"
}

expect_share Facebook https://www.facebook.com/sharer/sharer.php "${facebook_button[@]}"
expect_share Twitter https://twitter.com/intent/tweet "${twitter_button[@]}"

# A share leaves the game as it was: the press also reaches the game's tap, which a crashed duck ignores.
settle check_dialog_at_rest "$change_seconds" || fail "the dialog moved after the shares: ${mismatches[*]}"

close_game
echo "passed: both share buttons opened their service's page with the score message and the link"
