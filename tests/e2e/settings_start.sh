#!/usr/bin/env bash
# The settings file at start-up, with the real game: a first run without
# config.ini writes the four default lines; a config.ini that says
# "Fullscreen: 1" starts the game fullscreen (without a window manager GLFW's
# fullscreen window is an override-redirect window covering the screen) and
# keeps the file as it was; --windowed over that file plays in a window and
# keeps the file as well.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_private_game
export DYADRA_SILENT_AUDIO=1
probe="$E2E_BUILD/dyadra_x11_probe"
[ -x "$probe" ] || e2e_fail "no $probe"
config="$E2E_GAME_DIR/resources/config.ini"
defaults="$(printf 'Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0')"

expect_state() { # x y width height override-redirect
    e2e_wait_until 30 bash -c "[ \"\$('$probe' state $E2E_WINDOW)\" = '$1' ]" ||
        e2e_fail "window state is '$("$probe" state "$E2E_WINDOW")', expected '$1'"
}

# First run.
[ ! -e "$config" ] || e2e_fail "the private game folder already has a config.ini"
e2e_start_game
e2e_wait_window 60
e2e_wait_until 60 test -s "$config" || e2e_fail "the first run wrote no $config"
[ "$(cat "$config")" = "$defaults" ] || e2e_fail "the first run wrote: $(cat "$config")"
expect_state "0 0 1920 1080 0"
e2e_assert_log "File was not successfully read: resources/config.ini"
e2e_assert_log "First run: wrote the default settings to resources/config.ini"
e2e_note "first run: the four default lines, windowed, and said so"
e2e_stop_game

# A file asking for fullscreen, with the keys in another order.
printf 'SFX: 0.2 BGM: 0.7 Master: 1\nFullscreen: 1\n' >"$config"
e2e_start_game
e2e_wait_window 60
expect_state "0 0 1920 1080 1"
e2e_note "Fullscreen: 1 starts fullscreen"
[ "$(cat "$config")" = "$(printf 'SFX: 0.2 BGM: 0.7 Master: 1\nFullscreen: 1')" ] ||
    e2e_fail "reading the settings changed the file: $(cat "$config")"
e2e_assert_not_log 'GL_INVALID|GLFW Window Error|Failed to initialize'
e2e_stop_game

# The same file with --windowed: a window this run, the file untouched.
e2e_start_game --windowed
e2e_wait_window 60
e2e_frames_ran 60 # the splash has read the settings
expect_state "0 0 1920 1080 0"
[ "$(cat "$config")" = "$(printf 'SFX: 0.2 BGM: 0.7 Master: 1\nFullscreen: 1')" ] ||
    e2e_fail "--windowed changed the file: $(cat "$config")"
e2e_note "--windowed over Fullscreen: 1 plays in a window and keeps the file"
e2e_stop_game
e2e_pass
