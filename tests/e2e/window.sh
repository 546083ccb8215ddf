#!/usr/bin/env bash
# The real game under its own X server: one 1920x1080 window titled "Dyadra"
# on a 4.5 core context (Mesa has no 4.6), which keeps running when asked to
# close, toggles fullscreen with F, and prints no GL or GLFW error.
#
# The game can only be quit from its main menu, which this test does not
# reach (and which does not exist yet), so it is ended with SIGTERM.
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

# A close request is only logged; the game goes on.
"$probe" close "$E2E_WINDOW"
e2e_wait_log "Closing Window..." 20
e2e_game_running || e2e_fail "the game ended after a close request"
# (the F presses below also prove the game still runs its frames)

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

e2e_assert_not_log 'GL_INVALID|GL_OUT_OF_MEMORY|GL_STACK_(OVER|UNDER)FLOW|GLFW Window Error|Failed to initialize'
e2e_stop_game
e2e_pass
