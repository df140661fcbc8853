# shellcheck shell=bash
# Sourced after e2e.sh: the real main movie's screens as the end-to-end tests see them, read off
# screenshots of the game in a 640 x 960 window, and the way to play one game to its end.
# Points are stage pixels; each check notes its mismatches for `settle`.

# shellcheck disable=SC2034,SC2154 # the buttons are for the tests; mismatches is e2e.sh's.

# Where the tests press.
play_button=(320 640)
# Open sky, away from every button and from the game-over dialog: a tap that is only a tap.
sky=(40 300)
# The game-over dialog's buttons when it rests at y 300.
restart_button=(320 475)
facebook_button=(235 565)
twitter_button=(405 565)

check_title() {
    expect_colour 250 625 '#ffac3b' # the Play button
    expect_colour 140 490 '#bee7f4' # the title's sky
}

# The instructions panel, where the Play button was. The green of its drawn wall tells it from the
# game-over dialog, whose paper is nearly the same cream.
check_instructions() {
    expect_colour 140 490 '#fffaf0' # its top left corner
    expect_colour 250 625 '#fffaf0'
    expect_colour 445 610 '#34b38e' # the wall in its picture
}

check_instructions_gone() {
    expect_colour 140 490 '#a8dff5' # the game's sky, where the panel's corner was
}

# The dialog at rest: a point just inside its top edge and one just inside its bottom edge pass only
# within a few pixels of y 300, so the overshoot of its slide does not count.
check_dialog_at_rest() {
    expect_colour 100 165 '#ea644b' # the header band, below the top edge
    expect_colour 320 605 '#fde9c3' # the paper, above the bottom edge
    expect_colour 230 460 '#ffad3c' # the restart button
    expect_colour 180 560 '#486ab6' # the Facebook button
    expect_colour 350 560 '#51b6f2' # the Twitter button
}

# From the title, plays one game without a flap: Play (the first instruction tap), the second tap that
# sends the walls in, the tap that lets the duck fall, and the fall to the floor; returns when the
# game-over dialog rests. The duck must reach the floor before the first wall reaches it (about 2.5 s
# after the second tap), so the start tap follows the second as soon as the instructions are gone.
play_to_game_over() {
    settle check_title 30 || fail "the title was not drawn within 30 s: ${mismatches[*]}"
    keep_shot title
    press "${play_button[@]}"
    settle check_instructions 10 || fail "no instructions within 10 s of pressing Play: ${mismatches[*]}"
    press "${sky[@]}"
    settle check_instructions_gone 5 ||
        fail "the instructions still show 5 s after the second tap: ${mismatches[*]}"
    press "${sky[@]}"
    settle check_dialog_at_rest 15 ||
        fail "no game-over dialog at rest within 15 s of the start tap: ${mismatches[*]}"
    keep_shot game-over
}
