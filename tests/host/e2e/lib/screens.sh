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

# The text boxes whose digits the tests compare: x, y, width and height in stage pixels (the dialog's
# two at rest). The dialog's two have the same size, font and alignment, so the same number looks the
# same in both.
running_score_box=(220 36 200 80)
dialog_score_box=(85 320 220 70)
dialog_best_box=(335 320 220 70)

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

# The panel's cream is gone from both of its points: the sky or a wall scrolling past shows there now, and
# neither is ever that cream.
check_instructions_gone() {
    local point seen
    for point in "140 490" "250 625"; do
        # shellcheck disable=SC2086 # the point is two words on purpose
        to_screen $point
        seen=$(screen_colour "$screen_x" "$screen_y")
        colours_near "$seen" '#fffaf0' && mismatches+=("stage ($point) is still the panel's $seen")
    done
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
# sends the walls in, the tap that lets the duck fall, and the fall; returns when the game-over dialog
# rests. Without a flap the game always ends on the floor: a first wall only knocks the hat off, and the
# walls stay harmless after that until a flap. The score it reaches is open: the duck can fall through a
# gate, however quickly the taps follow each other.
play_to_game_over() {
    settle check_title "$change_seconds" ||
        fail "the title was not drawn within $change_seconds s: ${mismatches[*]}"
    keep_shot title
    press "${play_button[@]}"
    settle check_instructions "$change_seconds" ||
        fail "no instructions within $change_seconds s of pressing Play: ${mismatches[*]}"
    keep_shot instructions
    keep_text_mask running_score "${running_score_box[@]}" '#ffffff' zero
    press "${sky[@]}"
    settle check_instructions_gone "$change_seconds" ||
        fail "the instructions still show $change_seconds s after the second tap: ${mismatches[*]}"
    press "${sky[@]}"
    settle check_dialog_at_rest "$change_seconds" ||
        fail "no game-over dialog at rest within $change_seconds s of the start tap: ${mismatches[*]}"
    keep_shot game-over
}

# Keeps, as $work/kept/NAME-WHICH.png, the pixels of a stage box of the last shot that are the text's
# colour, white on black: what lies behind the text (sky, walls, the paper) drops out. The text's pixels are
# marked red first, as the paper behind a text can be white itself.
keep_text_mask() {
    local name=$1 x=$2 y=$3 width=$4 height=$5 colour=$6 which=$7 left top
    to_screen "$x" "$y"
    left=$screen_x top=$screen_y
    to_screen $((x + width)) $((y + height))
    convert "$work/shot.png" -crop "$((screen_x - left))x$((screen_y - top))+$left+$top" +repage \
        -fuzz 8% -fill red -opaque "$colour" -fuzz 0 -fill black +opaque red -fill white -opaque red \
        "$work/kept/$name-$which.png"
}

# True when two kept masks show the same text: they differ in at most a few pixels of an edge. Sets
# `text_difference` to what was seen, for a failure to say.
same_text() {
    local differing
    differing=$(compare -metric AE "$work/kept/$1.png" "$work/kept/$2.png" null: 2>&1) || true
    if [[ $differing =~ ^[0-9]+$ ]]; then
        text_difference="masks $1 and $2 differ in $differing pixels"
        ((differing <= 20))
    else
        text_difference="comparing masks $1 and $2 gave: $differing"
        return 1
    fi
}

# Sets `best` to the best score the save store file holds, when it holds a whole number; fails the test
# otherwise.
read_saved_best() {
    [[ -f $1 ]] || fail "no save store at $1 after the game over"
    best=$(tr -d '\n' <"$1" | sed -n 's/.*"highCoin"[[:space:]]*:[[:space:]]*\([0-9][0-9]*\)[[:space:]]*[,}].*/\1/p')
    [[ -n $best ]] || fail "the save store does not hold a whole best score but $(tr -d '\n' <"$1")"
}

# After the first game on an empty store its score is its best. With the dialog at rest in the last
# shot, sets `best` from the store and checks that the dialog shows one number twice and that the running
# score shows 0 exactly when that best is 0.
check_first_game_scores() {
    read_saved_best "$1"
    keep_text_mask dialog_score "${dialog_score_box[@]}" '#2d2a32' seen
    keep_text_mask dialog_best "${dialog_best_box[@]}" '#2d2a32' seen
    same_text dialog_score-seen dialog_best-seen ||
        fail "the dialog shows a score and a best score that differ after a first game (saved best $best; $text_difference)"
    keep_text_mask running_score "${running_score_box[@]}" '#ffffff' seen
    if same_text running_score-zero running_score-seen; then
        ((best == 0)) || fail "the saved best is $best but the running score still shows 0 ($text_difference)"
    else
        ((best != 0)) || fail "the saved best is 0 but the running score no longer shows 0 ($text_difference)"
    fi
}
