#!/usr/bin/env bash
# The menus of the real game, driven by real key events: the splash skipped
# with Enter, the main menu (Escape asks to quit, Escape in the prompt
# answers No), the options menu chosen with Enter (the music volume changed,
# applied, confirmed: config.ini holds it; Escape leaves at once when saved,
# through the unsaved-changes prompt when not, where Escape answers No),
# how-to-play and Escape, Play into stage 1 with its pause menu (Resume,
# the focus taken away pauses it again;
# then Main menu, Escape for No, Main menu and Yes), and Exit with Yes,
# which ends the program with status 0.
#
# Every step waits for what the screen shows (regions of a screenshot
# measured against the scene's look), never for a fixed time: llvmpipe draws
# a 1080p frame in a good part of a second. Keys are sent once the scene
# that should take them is on screen (its handler is current from its first
# frame on).
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_private_game
export DYADRA_SILENT_AUDIO=1
# No blur passes: the looks probed here do not need the glow (the gl tests
# check it), and a software renderer draws several times the frames.
export DYADRA_BLOOM_PASSES=0
config="$E2E_GAME_DIR/resources/config.ini"

# Mean absolute difference (0..255) of a region between two shots.
region_change() {
    convert "$1" "$2" -crop "${5}x${6}+${3}+${4}" +repage -compose difference -composite -colorspace Gray \
        -format '%[fx:round(255*mean)]' info:
}
keep() { cp "$SHOT" "$E2E_WORK/$1.ppm"; }

# wait_screen WHAT SECONDS TEST: screenshots until the function TEST holds.
wait_screen() {
    local what=$1 limit=$2 test=$3 start=$SECONDS
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        e2e_game_running || e2e_fail "the game ended while waiting for $what"
        shoot
        if "$test"; then
            e2e_note "$what ($((SECONDS - start)) s)"
            keep "$(echo "$what" | tr ' ' '_')"
            return 0
        fi
        sleep 0.3
    done
    keep failed
    e2e_fail "$what not on screen within ${limit}s (last shot: $E2E_WORK/failed.ppm; $(probe_values))"
}
probe_values() {
    echo "backdrop $(region 0 0 1920 1080) label $(region 760 316 80 16) prompt $(region 900 808 110 12)" \
        "title $(region 760 55 400 40) confirm $(region 880 380 160 25) play $(region 920 366 80 24)" \
        "health bar $(region 150 70 110 22) pause title $(region 840 195 240 40)"
}

# The looks, from where the scenes place their pictures (x = 960 + 540 wx,
# y = 540 - 540 wy in screen pixels).
backdrop_up() { [ "$(region 0 0 1920 1080)" -gt 12 ]; }              # the stage-1 backdrop (the splash is dark)
options_up() { [ "$(region 760 316 80 16)" -gt 90 ]; }               # the "Master" label at (-0.3, 0.4)
no_health_bar() { [ "$(region 150 70 110 22)" -lt 120 ]; }          # a stage's health bar (below)
main_menu_up() {
    backdrop_up && no_health_bar && [ "$(region 760 316 80 16)" -lt 60 ] && [ "$(region 760 55 400 40)" -lt 60 ]
}
buttons_up() { main_menu_up && [ "$(region 920 366 80 24)" -gt 70 ] && ! prompt_up; } # Play at its place, (0, 0.3)
apply_prompt_up() { [ "$(region 900 808 110 12)" -gt 70 ]; }          # "Apply settings?" at (-0.01, -0.52)
unsaved_prompt_up() { apply_prompt_up; }                              # "Unsaved changes", larger, same place
no_prompt() { options_up && [ "$(region 900 808 110 12)" -lt 40 ]; }
how_to_play_up() { [ "$(region 760 55 400 40)" -gt 60 ]; }           # the page's title

e2e_start_game
e2e_wait_window 60

# A first run: the splash writes the defaults before its first frame.
e2e_wait_until 60 test -s "$config" || e2e_fail "no $config after start-up"
e2e_note "config.ini: $(tr '\n' ' ' <"$config")"

e2e_key Return
wait_screen "main menu" 90 main_menu_up
wait_screen "main menu buttons" 120 buttons_up

# Escape asks to quit; Escape again answers No, with Exit selected.
e2e_key Escape
wait_screen "exit prompt from Escape" 60 prompt_up
e2e_key Escape
wait_screen "main menu after No by Escape" 60 buttons_up

# Options: Down three times from Exit, Enter.
e2e_key Down Down Down Return
wait_screen "options menu" 60 options_up
# Music (slider 1) one step up, then Apply (item 6, after the Graphics and
# Show frame rate rows), which asks.
e2e_key Down Right Down Down Down Down Down space
wait_screen "apply prompt" 60 apply_prompt_up
e2e_key Left space # Yes
e2e_wait_until 60 grep -qx "BGM: 0.6" "$config" || e2e_fail "config.ini does not hold the new music volume: $(cat "$config")"
[ "$(cat "$config")" = "$(printf 'Master: 0.5\nBGM: 0.6\nSFX: 0.5\nFullscreen: 0')" ] ||
    e2e_fail "config.ini is not the four lines expected: $(cat "$config")"
e2e_note "applied: $(tr '\n' ' ' <"$config")"
# Saved: Escape leaves without a question.
e2e_key Escape
wait_screen "main menu again" 60 main_menu_up

# A change not applied: Escape asks, Escape answers No and the options
# stay; the change undone, Escape leaves. (A new main menu starts on Play.)
e2e_key Down Down Return
wait_screen "options menu again" 60 options_up
e2e_key Right
e2e_key Escape
wait_screen "unsaved changes prompt" 60 unsaved_prompt_up
e2e_key Escape
wait_screen "options after No by Escape" 60 no_prompt
e2e_key Up Up Up Up Up Up Left Escape # from Main menu up the six rows to Master, back one step
wait_screen "main menu from the options" 60 main_menu_up
[ "$(cat "$config")" = "$(printf 'Master: 0.5\nBGM: 0.6\nSFX: 0.5\nFullscreen: 0')" ] ||
    e2e_fail "leaving the options without applying changed config.ini: $(cat "$config")"

# How to play, and Escape back.
e2e_key Down space
wait_screen "how to play" 60 how_to_play_up
e2e_key Escape
wait_screen "main menu from how to play" 60 main_menu_up

# Play: stage 1, its pause menu, Resume, and back to the main menu.
stage_up() { [ "$(region 150 70 110 22)" -gt 120 ]; }                 # the health bar at (-1.4, 0.85)
pause_up() { [ "$(region 920 366 80 24)" -gt 70 ] && [ "$(region 840 195 240 40)" -gt 30 ] && ! prompt_up; } # Resume, the title at (0, 0.6)
pause_gone() { [ "$(region 920 366 80 24)" -lt 60 ]; }
# The pause menu with another button than Resume selected: Resume dimmer.
pause_up_elsewhere() { [ "$(region 920 366 80 24)" -gt 40 ] && [ "$(region 840 195 240 40)" -gt 30 ] && ! prompt_up; }
difficulty_up() { [ "$(region 650 528 80 24)" -gt 70 ]; }            # Easy at (-0.5, 0), left of the menu's column
e2e_key space
wait_screen "difficulty prompt" 60 difficulty_up
e2e_key space # Normal, selected from the start
wait_screen "stage 1" 90 stage_up
e2e_key Escape
wait_screen "pause menu" 60 pause_up
# The game clock stands still: the backdrop away from the menu does not move.
first="$E2E_WORK/paused1.ppm"
cp "$SHOT" "$first"
sleep 3
shoot
moved=$(region_change "$first" "$SHOT" 1400 120 400 250)
[ "$moved" -le 1 ] || e2e_fail "the backdrop moved by $moved while paused"
e2e_key space # Resume
wait_screen "play resumed" 60 pause_gone
first="$E2E_WORK/running1.ppm"
cp "$SHOT" "$first"
sleep 3
shoot
moved=$(region_change "$first" "$SHOT" 1400 120 400 250)
[ "$moved" -ge 1 ] || e2e_fail "the backdrop stood still after Resume"
# Another window taking the focus pauses the stage as Escape does (the
# window's focus callback into the scene).
"$E2E_BUILD/dyadra_x11_probe" unfocus "$E2E_WINDOW" || e2e_fail "the game window did not have the focus to lose"
wait_screen "pause menu on losing the focus" 60 pause_up
# The focus back: the menu stays up until it is answered.
xdotool windowfocus "$E2E_WINDOW" 2>/dev/null || true
e2e_wait_until 10 bash -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = '$E2E_WINDOW' ]" ||
    e2e_fail "the game window did not get the focus back"
e2e_key Up space # Main menu asks
wait_screen "quit prompt" 60 prompt_up
e2e_key Escape # No
wait_screen "pause menu after No by Escape" 60 pause_up_elsewhere
e2e_key Return # Main menu (still selected) asks again
wait_screen "quit prompt again" 60 prompt_up
e2e_key Left space # Yes
wait_screen "main menu from the stage" 90 main_menu_up

# Exit: Up wraps from Play to Exit; Yes ends the program.
e2e_key Up space
wait_screen "exit prompt" 60 prompt_up
e2e_key Left space
e2e_wait_until 60 bash -c "! kill -0 $E2E_GAME_PID 2>/dev/null" || e2e_fail "the game still runs after Exit, Yes"
status=0
wait "$E2E_GAME_PID" || status=$?
E2E_GAME_PID=""
[ "$status" -eq 0 ] || e2e_fail "the game ended with status $status"
e2e_note "the game ended with status 0"

e2e_assert_not_log 'File was not successfully read.*[.](glsl|png|json|csv|wav|ogg)$|LINKING_FAILED|Texture array not built|GL_INVALID|GLFW Window Error|Audio system error'
e2e_pass
