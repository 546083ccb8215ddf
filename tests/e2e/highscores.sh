#!/usr/bin/env bash
# A first game that ends on the table: Play, Normal, then stage 1 with the
# ship left where it starts and its polarity switched (E) whenever the score
# moves, that is whenever its shield has soaked up a bullet: the first soaks
# give a score above 0, and after each switch the same fire hurts, so the
# ship is lost within the first waves. A ship lost before its shield soaked
# anything ends on a score of 0, off the table: then Retry and the same again.
# Initials are entered on the lose screen with the arrow keys, then the main
# menu and the high-score screen.
# highscores.ini holds the entry, and the screen shows one row of the table
# where an empty table shows none.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_private_game
export DYADRA_SILENT_AUDIO=1
# Flow and layout only: no blur passes, the cheapest frames llvmpipe draws.
export DYADRA_BLOOM_PASSES=0
table="$E2E_GAME_DIR/resources/highscores.ini"
# The cheapest graphics preset as well, for the frames of stage 1.
printf 'Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\nGraphics: low\n' >"$E2E_GAME_DIR/resources/config.ini"


menu_up() { [ "$(region 920 366 80 24)" -gt 70 ] && [ "$(region 150 70 110 22)" -lt 40 ]; } # Play at (0, 0.3)
difficulty_up() { [ "$(region 650 528 80 24)" -gt 70 ]; }   # Easy at (-0.5, 0)
stage_up() { [ "$(region 150 70 110 22)" -gt 120 ]; }        # the health bar at (-1.4, 0.85)
colour() { convert "$SHOT" -resize '1x1!' -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:; }
# The lose screen asking for initials: its dark red page (stage 1 is blue
# throughout), with the three letters at (-0.14..0.14, -0.67).
# No health bar lit, and still so a second later: a hit's red flash at the
# screen's edge and the ship's burst during the beat before the lose screen
# must not pass for it.
initials_look() {
    local r g b
    read -r r g b <<<"$(colour)"
    [ "$r" -ge "$b" ] && [ "$(region 870 860 180 60)" -gt 40 ] && [ "$(region 150 70 110 22)" -lt 60 ]
}
initials_up() { initials_look && sleep 1 && shoot && initials_look; }
buttons_up() { [ "$(region 1070 850 120 24)" -gt 60 ]; }     # Main menu at (0.3, -0.6)
# The lose screen with its buttons and no prompt: the run scored nothing.
lost_look() {
    local r g b
    read -r r g b <<<"$(colour)"
    [ "$r" -ge "$b" ] && buttons_up && [ "$(region 150 70 110 22)" -lt 60 ]
}
lost_unscored() { lost_look && sleep 1 && shoot && lost_look; }
# The high-score screen: its title at (0, 0.72); the first row's initials
# at (-0.65, 0.4) and its score ending at (0.2, 0.4), where "NO SCORES YET"
# (at y = 0.1) never lights; the second row (y = 0.305) stays dark.
# The title is told by its gold: the menu's background, drawn alone for the
# frame before the screen's first text, has a lilac planet drifting there.
warmth() { convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -format '%[fx:round(255*(mean.r-mean.b))]' info:; }
scores_up() { [ "$(region 800 130 320 50)" -gt 40 ] && [ "$(warmth 800 130 320 50)" -gt 15 ]; }
first_row() { echo $(($(region 605 300 100 28) + $(region 1000 300 80 28))); }
second_row() { echo $(($(region 605 351 100 28) + $(region 1000 351 80 28))); }

[ ! -e "$table" ] || e2e_fail "the private game folder already has a table"
e2e_start_game
e2e_wait_window 60
e2e_key Return # past the splash
wait_screen "main menu" 120 menu_up
e2e_key space # Play
wait_screen "difficulty prompt" 60 difficulty_up
e2e_key space # Normal
wait_screen "stage 1" 90 stage_up
# The score in the top-right corner; E whenever it changed since the last look.
# Only the green channel is compared: the red flash of a hit reaches the
# corner too, and it is nearly all red.
score_crop() { convert "$SHOT" -crop 300x60+1600+20 +repage "$E2E_WORK/score_$1.ppm"; }
score_moved() {
    [ "$(convert "$E2E_WORK/score_last.ppm" "$E2E_WORK/score_now.ppm" -compose difference -composite \
        -channel G -separate -format '%[fx:round(1000*mean)]' info:)" -gt 3 ]
}
start=$SECONDS
shoot
score_crop last
until { shoot; initials_up; }; do
    e2e_game_running || e2e_fail "the game ended in stage 1"
    [ $((SECONDS - start)) -lt 480 ] || { cp "$SHOT" "$E2E_WORK/failed.ppm"; e2e_fail "the ship was not lost within 480 s"; }
    if lost_unscored; then
        e2e_note "lost with a score of 0 ($((SECONDS - start)) s): Retry"
        e2e_key space
        wait_screen "stage 1 again" 90 stage_up
        score_crop last
        continue
    fi
    score_crop now
    if score_moved; then
        e2e_key e
        mv "$E2E_WORK/score_now.ppm" "$E2E_WORK/score_last.ppm"
    fi
    sleep 0.2
done
e2e_note "initials prompt ($((SECONDS - start)) s)"
cp "$SHOT" "$E2E_WORK/initials_prompt.ppm"
# B, C, 9: Up once; on; Up twice; on; Down once (A turns back to 9); done.
e2e_key Up
e2e_key space
e2e_key Up Up
e2e_key space
e2e_key Down
e2e_key Return
e2e_wait_until 60 grep -qE '^Normal = [1-9][0-9]* BC9 1 [0-9]{4}-[0-9]{2}-[0-9]{2}$' "$table" ||
    e2e_fail "highscores.ini does not hold the entry: $(cat "$table" 2>/dev/null || echo missing)"
e2e_note "highscores.ini: $(grep '^Normal' "$table")"
wait_screen "lose buttons back" 60 buttons_up

e2e_key Right space # Main menu
wait_screen "main menu again" 90 menu_up
e2e_key Up Up Up space # Exit, Practice, High scores
wait_screen "high-score screen" 60 scores_up
lit=$(first_row) dark=$(second_row)
[ "$lit" -gt 60 ] || e2e_fail "the high-score screen shows no first row (initials and score $lit)"
[ "$dark" -lt $((lit / 2)) ] || e2e_fail "a second row on the screen of a one-entry table ($dark against $lit)"
e2e_note "first row lit ($lit), second dark ($dark)"
e2e_stop_game
e2e_pass
