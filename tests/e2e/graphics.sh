#!/usr/bin/env bash
# Graphics presets with the real binary:
#   --quality low --show-fps  prints "fps <rate> low" every 5 s, and the
#                             preset of that run is not saved;
#   a first run without it    lets Auto choose, saves the choice once;
#   the next run              starts in the saved preset without trying again.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
e2e_private_game
E2E_GAME_ARGS=() # every run here says what it asks for
config="$E2E_GAME_DIR/resources/config.ini"
defaults="$(printf 'Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0')"
line='^fps [0-9]+\.[0-9] '

# corner_lit: how many pixels of the screen's top left corner, where the
# counter goes, are lit (the letterbox and the splash are dark there).
corner_lit() {
    convert "$(e2e_screenshot "$1")" -crop 240x60+0+0 -colorspace Gray -threshold 50% -format '%[fx:round(mean*w*h)]' info:
}

e2e_note "--quality low --show-fps"
e2e_start_game --quality low --show-fps
e2e_wait_window
e2e_wait_until 60 grep -qE "${line}low\$" "$E2E_LOG" || e2e_fail "no 'fps <rate> low' line within 60 s"
lit="$(corner_lit counter)"
[ "$lit" -gt 100 ] || e2e_fail "no counter in the corner ($lit lit pixels)"
e2e_stop_game
e2e_assert_not_log "^fps .* (auto|full|high|medium)\$"
e2e_assert_not_log "auto chose"
[ "$(cat "$config")" = "$defaults" ] || e2e_fail "the run's preset reached the settings: $(cat "$config")"

e2e_note "first run without flags: Auto chooses and saves"
e2e_start_game
e2e_wait_window
e2e_wait_log "graphics: auto chose" 90
lit="$(corner_lit no-counter)"
[ "$lit" -lt 20 ] || e2e_fail "a counter is drawn with the frame rate not asked for ($lit lit pixels)"
chosen="$(sed -n 's/^graphics: auto chose //p' "$E2E_LOG" | head -n 1)"
e2e_stop_game
[ "$(grep -c 'auto chose' "$E2E_LOG")" = 1 ] || e2e_fail "Auto chose more than once"
[ "$(cat "$config")" = "$(printf '%s\nGraphics: %s' "$defaults" "$chosen")" ] ||
    e2e_fail "Auto's choice ($chosen) is not saved after the four lines: $(cat "$config")"

e2e_note "the next run starts in $chosen"
e2e_start_game --show-fps
e2e_wait_window
e2e_wait_until 60 grep -qE "${line}" "$E2E_LOG" || e2e_fail "no fps line within 60 s"
e2e_stop_game
grep -E "$line" "$E2E_LOG" | grep -qvE " ${chosen}\$" && e2e_fail "a frame-rate line names another preset"
e2e_assert_not_log "auto chose"
e2e_pass
