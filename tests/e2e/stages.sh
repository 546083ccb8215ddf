#!/usr/bin/env bash
# The stages in the real game, driven by real key events: from the main
# menu, Play starts stage 1; holding L there reaches stage 2, and holding K
# there reaches stage 3. Each stage is told apart by its backdrop (stage 1
# blue, stage 2 violet, stage 3 red) with the health bar of the HUD on
# screen; every load is free of file, picture, shader and GL errors.
# Stages 1 and 2, left for the next, are saved as replays beside the
# settings, and each verifies headless (--verify-replay, no display): the
# frame times of the window, its catch-up steps and the real key events
# play back to the recorded checkpoints.
#
# Every step waits for what the screen shows, never for a fixed time:
# llvmpipe draws a 1080p frame in a good part of a second, and a stage's
# switch frame takes a few.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
export DYADRA_SILENT_AUDIO=1
# No blur passes: the looks probed here do not need the glow (the gl tests
# check it), and a software renderer draws several times the frames.
export DYADRA_BLOOM_PASSES=0

# Mean red, green and blue (0..255) of the whole last shot.
colour() { convert "$SHOT" -resize '1x1!' -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info:; }

# wait_screen WHAT SECONDS TEST: screenshots until the function TEST holds.
wait_screen() {
    local what=$1 limit=$2 test=$3 start=$SECONDS
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        e2e_game_running || e2e_fail "the game ended while waiting for $what"
        shoot
        if "$test"; then
            e2e_note "$what ($((SECONDS - start)) s; mean colour $(colour))"
            cp "$SHOT" "$E2E_WORK/$(echo "$what" | tr ' ' '_').ppm"
            return 0
        fi
        sleep 0.3
    done
    cp "$SHOT" "$E2E_WORK/failed.ppm"
    e2e_fail "$what not on screen within ${limit}s (last shot: $E2E_WORK/failed.ppm; mean colour $(colour);" \
        "health bar $(region 150 70 110 22), Play $(region 920 366 80 24))"
}

# Places from where the scenes put their pictures (x = 960 + 540 wx,
# y = 540 - 540 wy in screen pixels).
menu_up() { [ "$(region 920 366 80 24)" -gt 70 ] && [ "$(region 150 70 110 22)" -lt 40 ] && ! prompt_up; } # Play at (0, 0.3)
hud_up() { [ "$(region 150 70 110 22)" -gt 40 ]; }                                         # the bar at (-1.4, 0.85)
backdrop() { # blue, violet or red, from the whole screen's mean colour
    local r g b
    read -r r g b <<<"$(colour)"
    if [ $((b - r)) -gt 8 ]; then echo blue
    elif [ $((r - b)) -gt 12 ]; then echo red
    else echo violet
    fi
}
stage1_up() { hud_up && [ "$(backdrop)" = blue ]; }
stage2_up() { hud_up && [ "$(backdrop)" = violet ]; }
stage3_up() { hud_up && [ "$(backdrop)" = red ]; }
pause_up() { [ "$(region 920 366 80 24)" -gt 70 ] && [ "$(region 840 195 240 40)" -gt 30 ] && ! prompt_up; } # Resume, the title

e2e_private_game
e2e_start_game
e2e_wait_window 60

e2e_key Return # past the splash
wait_screen "main menu" 120 menu_up
difficulty_up() { [ "$(region 650 528 80 24)" -gt 70 ]; } # Easy at (-0.5, 0), left of the menu's column
e2e_key space # Play
wait_screen "difficulty prompt" 60 difficulty_up
e2e_key space # Normal
wait_screen "stage 1" 90 stage1_up

# Some play for the replay: firing while climbing, then switching and diving.
e2e_keydown space
e2e_keydown Up
sleep 3
e2e_keyup Up
e2e_key e
e2e_keydown Down
sleep 2
e2e_keyup Down
e2e_keyup space

# K belongs to stage 2: in stage 1 it does nothing.
e2e_keydown k
sleep 2
e2e_keyup k
shoot
stage1_up || e2e_fail "stage 1 left while K was held (mean colour $(colour))"

e2e_keydown l
wait_screen "stage 2" 90 stage2_up
e2e_keyup l

e2e_keydown k
wait_screen "stage 3" 90 stage3_up
e2e_keyup k

e2e_game_running || e2e_fail "the game ended"
# (A first start reports the settings file it has not written yet.)
unread="$(grep -F "File was not successfully read" "$E2E_LOG" | grep -vF "config.ini" || true)"
[ -z "$unread" ] || e2e_fail "files not read: $unread"
e2e_assert_not_log 'Texture array not built|ERROR::SHADER|Could not read JSON file|Error loading waypoint'
e2e_assert_not_log 'GL_INVALID|GL_OUT_OF_MEMORY|GLFW Window Error|Audio system error'
e2e_stop_game

for stage in 1 2; do
    replay="$(ls "$E2E_GAME_DIR/resources/replays/stage$stage-normal-"*.dyreplay 2>/dev/null | head -n 1)"
    [ -n "$replay" ] || e2e_fail "no replay of stage $stage in $E2E_GAME_DIR/resources/replays: $(ls "$E2E_GAME_DIR/resources/replays" 2>&1)"
    verdict="$(env -u DISPLAY "$E2E_BUILD/dyadra" --verify-replay "$replay" 2>/dev/null)" ||
        e2e_fail "the replay of stage $stage recorded in the window does not verify: $verdict"
    e2e_note "stage $stage's replay ($(stat -c %s "$replay") bytes): $verdict"
done

# Watching: stage 1's replay plays in the window with the stage's scenes;
# Escape pauses it, and Main menu in the pause leaves it for the main menu,
# as the end of stage 2's does.
e2e_start_game --watch-replay "$(ls "$E2E_GAME_DIR/resources/replays/stage1-normal-"*.dyreplay | head -n 1)"
e2e_wait_window 60
wait_screen "stage 1 watched" 90 stage1_up
e2e_key Escape
e2e_wait_log "Watching paused" 60
wait_screen "the pause menu over the replay" 60 pause_up
e2e_key Up Return # Main menu asks
wait_screen "the quit prompt" 60 prompt_up
e2e_key Left Return # Yes
wait_screen "main menu after leaving the pause" 90 menu_up
e2e_stop_game
e2e_start_game --watch-replay "$(ls "$E2E_GAME_DIR/resources/replays/stage2-normal-"*.dyreplay | head -n 1)"
e2e_wait_window 60
wait_screen "main menu after stage 2's replay" 90 menu_up
e2e_assert_not_log 'Replay not played'
e2e_stop_game
[ -z "$(ls "$E2E_GAME_DIR/resources/replays/" | grep -v -- '-normal-' || true)" ] || e2e_fail "odd files among the replays"
# The two of the play (stage 3 was ended by a signal, not left); watching made none.
[ "$(ls "$E2E_GAME_DIR/resources/replays/" | wc -l)" -eq 2 ] ||
    e2e_fail "watching recorded replays of its own: $(ls "$E2E_GAME_DIR/resources/replays/")"
e2e_pass
