#!/usr/bin/env bash
# The real game under its own X server: one 1920x1080 window titled "Dyadra"
# of class "Dyadra" (the desktop entry's StartupWMClass) on a 4.5 core
# context (Mesa has no 4.6), which toggles fullscreen with F, prints no GL or
# GLFW error, and answers the window's close button: on the splash a close
# request leads to the main menu's exit prompt, a second one ends the game.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
probe="$E2E_BUILD/dyadra_x11_probe"
[ -x "$probe" ] || e2e_fail "no $probe"

state() { "$probe" state "$E2E_WINDOW"; }
expect_state() { # x y width height override-redirect
    e2e_wait_until 20 bash -c "[ \"\$('$probe' state $E2E_WINDOW)\" = '$1' ]" ||
        e2e_fail "window state is '$(state)', expected '$1'"
}

e2e_start_game
e2e_wait_window 60
expect_state "0 0 1920 1080 0"
e2e_wait_log "OpenGL 4.6 core context not available, using OpenGL 4.5 core" 5

xdotool search --class '^Dyadra$' | grep -qx "$E2E_WINDOW" || e2e_fail "the window's class is not Dyadra"

# Without a window manager GLFW's fullscreen window is an override-redirect
# window covering the monitor; windowed it is an ordinary one at (0, 0).
e2e_key f
expect_state "0 0 1920 1080 1"
shot="$(e2e_screenshot fullscreen)"
size="$(identify -format '%w %h' "$shot")"
[ "$size" = "1920 1080" ] || e2e_fail "screenshot is $size, expected 1920 1080"

# Held F: the key repeats, the mode toggles once.
e2e_keydown f
sleep 1.2 # past the server's auto-repeat delay
e2e_keyup f
expect_state "0 0 1920 1080 0"
e2e_game_running || e2e_fail "the game ended"

# The close button: the first request is logged and the game goes on (to the
# main menu's exit prompt); the second, with the prompt open, ends it.
"$probe" close "$E2E_WINDOW"
e2e_wait_log "Closing Window..." 20
e2e_frames_ran 60
e2e_frames_ran 60 # the main menu has loaded with its prompt open
e2e_game_running || e2e_fail "the game ended at the first close request"
"$probe" close "$E2E_WINDOW"
e2e_wait_until 30 bash -c "! kill -0 $E2E_GAME_PID 2>/dev/null" || e2e_fail "the second close request did not end the game"
wait "$E2E_GAME_PID" && status=0 || status=$?
E2E_GAME_PID=""
[ "$status" -eq 0 ] || e2e_fail "the game ended with status $status after the second close request"
[ "$(grep -c '^Closing Window\.\.\.$' "$E2E_LOG")" -eq 2 ] || e2e_fail "not one line per close request"
e2e_note "two close requests: the exit prompt, then the end (status 0)"

e2e_assert_not_log 'GL_INVALID|GL_OUT_OF_MEMORY|GL_STACK_(OVER|UNDER)FLOW|GLFW Window Error|Failed to initialize'
e2e_pass
