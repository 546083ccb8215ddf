#!/usr/bin/env bash
# Rebinding in the real game with real key events: the Controls page of the
# options menu gives Fire to Z; in stage 1 holding Space fires nothing and
# holding Z fires (bullets seen on screen ahead of the ship); the binding is
# in config.ini after the four designed lines and still holds after a
# restart.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_private_game
export DYADRA_SILENT_AUDIO=1
export DYADRA_BLOOM_PASSES=0 # the looks probed here need no glow
CONFIG="$E2E_GAME_DIR/resources/config.ini"

# Screen places (x = 960 + 540 wx, y = 540 - 540 wy).
menu_up() { [ "$(region 920 366 80 24)" -gt 70 ] && [ "$(region 150 70 110 22)" -lt 40 ]; } # Play at (0, 0.3)
hud_up() { [ "$(region 150 70 110 22)" -gt 40 ]; }                                         # the health bar
difficulty_up() { [ "$(region 650 528 80 24)" -gt 70 ]; }                                   # Easy at (-0.5, 0)
controls_up() { [ "$(region 700 100 520 60)" -gt 25 ] && [ "$(region 0 0 1920 1080)" -lt 30 ]; } # title over the backdrop
# Bright pixels in the band ahead of the ship (at (-1.5, 0)) that its
# bullets cross: a few stars when nothing flies, a hundred and more with a
# couple of bullets in it.
lane() {
    shoot
    convert "$SHOT" -crop 560x24+260+528 +repage -colorspace Gray -threshold 60% -format '%[fx:round(mean*w*h)]' info:
}

to_stage1() {
    e2e_key Return # past the splash
    wait_screen "main menu" 120 menu_up
    e2e_key space # Play
    wait_screen "difficulty prompt" 60 difficulty_up
    e2e_key space # Normal, selected from the start
    wait_screen "stage 1" 90 hud_up
}

# held_lane KEY: the lane's most bright pixels over a few shots while KEY is held.
held_lane() {
    local best=0 i v
    e2e_keydown "$1"
    for i in 1 2 3 4; do
        sleep 0.4
        v=$(lane)
        [ "$v" -gt "$best" ] && best=$v
    done
    e2e_keyup "$1"
    echo "$best"
}

e2e_start_game
e2e_wait_window 60
e2e_key Return
wait_screen "main menu" 120 menu_up
e2e_key Down Down space # Options
sleep 2
e2e_key Up Right space # Main menu, then Controls to its right
wait_screen "controls page" 60 controls_up
e2e_key Down Down Down Down Return # Fire, waiting for a key
sleep 1
e2e_key z
e2e_wait_until 30 grep -qx "ControlFire: Z A" "$CONFIG" || e2e_fail "no Fire line in config.ini: $(cat "$CONFIG")"
head -n 4 "$CONFIG" | grep -q '^Fullscreen: ' || e2e_fail "the four designed lines do not come first: $(cat "$CONFIG")"
e2e_key Escape # the page closes
sleep 1
e2e_key Left space # Main menu, nothing unsaved
wait_screen "main menu again" 60 menu_up
e2e_key space # Play
wait_screen "difficulty prompt" 60 difficulty_up
e2e_key space # Normal, selected from the start
wait_screen "stage 1" 90 hud_up

quiet=$(lane)
space_lane=$(held_lane space)
z_lane=$(held_lane z)
e2e_note "lane ahead of the ship: idle $quiet, Space held $space_lane, Z held $z_lane"
[ "$space_lane" -le $((quiet + 20)) ] || e2e_fail "Space still fires ($space_lane against $quiet idle)"
[ "$z_lane" -gt $((quiet + 40)) ] || e2e_fail "Z does not fire ($z_lane against $quiet idle)"
e2e_stop_game

# A restart keeps the binding.
e2e_start_game
e2e_wait_window 60
to_stage1
quiet=$(lane)
z_lane=$(held_lane z)
e2e_note "after a restart: idle $quiet, Z held $z_lane"
[ "$z_lane" -gt $((quiet + 40)) ] || e2e_fail "Z no longer fires after a restart ($z_lane against $quiet idle)"
e2e_assert_not_log 'GL_INVALID|GL_OUT_OF_MEMORY|ERROR::SHADER|Texture array not built'
e2e_stop_game
e2e_pass
