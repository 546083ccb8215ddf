#!/usr/bin/env bash
# The Replays screen in the real game: a game folder of its own whose
# replays/ holds the golden replays and one broken file. The main menu's
# Replays entry lists them (the broken one as unreadable, named in the log);
# choosing stage 1's plays it with the stage's scenes; Escape pauses it
# under the pause menu and Resume goes on; Main menu in the pause comes back
# to the Replays screen, and Escape there to the main menu. Drawn with the
# cheapest graphics and no blur passes: only layout and flow are probed.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
export DYADRA_SILENT_AUDIO=1
export DYADRA_BLOOM_PASSES=0
golden="$(cd "$(dirname "$0")/../replays" && pwd)"

e2e_private_game
mkdir -p "$E2E_GAME_DIR/resources/replays"
cp "$golden"/*.dyreplay "$E2E_GAME_DIR/resources/replays/"
printf 'not a replay at all\n' >"$E2E_GAME_DIR/resources/replays/broken.dyreplay"
count=$(ls "$E2E_GAME_DIR/resources/replays" | wc -l)

menu_up() { [ "$(region 920 366 80 24)" -gt 70 ] && [ "$(region 150 70 110 22)" -lt 40 ] && ! prompt_up; } # Play at (0, 0.3)
stage_up() { [ "$(region 150 70 110 22)" -gt 40 ]; }                                        # the health bar
pause_up() { [ "$(region 920 366 80 24)" -gt 70 ] && [ "$(region 840 195 240 40)" -gt 30 ] && ! prompt_up; } # Resume, the title
# Bright pixels (in thousandths) of a band of the screen: the rows' text.
bright() { convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -threshold 80% -format '%[fx:round(1000*mean)]' info:; }
# Rows 1 to 6 (y 0.4 to -0.05) hold text; rows 8 to 10 (y -0.23 to -0.41) are empty.
rows_up() { [ "$(bright 300 300 1320 250)" -gt $(( $(bright 300 650 1320 110) + 5 )) ]; }

e2e_start_game
e2e_wait_window 60
e2e_key Return # past the splash
wait_screen "main menu" 120 menu_up

e2e_key Down Down Down Down Return # Play, How to play, Options, Credits, Replays
e2e_wait_log "Replays: $count in " 60
e2e_assert_log "Replay unreadable: "
grep -F "Replay unreadable: " "$E2E_LOG" | grep -qF "broken.dyreplay: not a replay" ||
    e2e_fail "the broken file is not named: $(grep -F 'Replay unreadable' "$E2E_LOG")"
wait_screen "the replays listed" 60 rows_up

# Newest first; the golden ones share a date, so by name: stage3-normal,
# stage3-hard, stage2-normal, stage1-normal, game-normal, then the broken one.
e2e_key Down Down Down Return
e2e_wait_log "Watching resources/replays/stage1-normal.dyreplay" 30
wait_screen "stage 1 watched" 90 stage_up

e2e_key Escape
e2e_wait_log "Watching paused" 30
wait_screen "the pause menu over the replay" 60 pause_up
e2e_key Return # Resume
e2e_wait_log "Watching resumed" 30

e2e_key Escape
e2e_wait_until 30 bash -c "[ \$(grep -c '^Watching paused' '$E2E_LOG') -ge 2 ]" || e2e_fail "the second pause did not hold the replay"
wait_screen "the pause menu again" 60 pause_up
e2e_key Up Return # Main menu asks
wait_screen "the quit prompt" 60 prompt_up
e2e_key Left Return # Yes
e2e_wait_until 60 bash -c "[ \$(grep -c '^Replays: $count in ' '$E2E_LOG') -ge 2 ]" ||
    e2e_fail "Main menu in the pause did not come back to the Replays screen"
wait_screen "the replays listed again" 60 rows_up
e2e_key Escape
wait_screen "main menu from the replays" 60 menu_up

e2e_assert_not_log 'Replay ended: replay desync|Replay not played'
e2e_assert_not_log 'ERROR::SHADER|GL_INVALID|GL_OUT_OF_MEMORY|Texture array not built'
e2e_stop_game
[ "$(ls "$E2E_GAME_DIR/resources/replays" | wc -l)" -eq "$count" ] ||
    e2e_fail "watching changed the replays folder: $(ls "$E2E_GAME_DIR/resources/replays")"
e2e_pass
