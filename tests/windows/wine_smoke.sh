#!/usr/bin/env bash
# The Windows game as a player gets it, under Wine on an X server of its own
# with Mesa: the zip unpacked into a folder whose name is not ASCII, the game
# started from elsewhere. Its window titled "Dyadra" opens on the 4.5 core
# context (Mesa has no 4.6), the splash draws, a close request is only
# logged, Enter reaches the main menu, and the options' Apply writes
# resources/config.ini with the four lines. Then the same game from a
# read-only copy of its folder: the settings go to %APPDATA%\Dyadra, seeded
# from the copy's config.ini, and the copy is left as it was.
#
# Usage: tests/windows/wine_smoke.sh ZIP LINUX_BUILD_DIR
#   (scripts/windows-test sets up Wine: WINEPREFIX, and as whom it runs in
#   DYADRA_WINE_AS_PLAYER)
source "$(dirname "$0")/../e2e/lib.sh"
zip=$(cd "$(dirname "${1:?usage: $0 ZIP LINUX_BUILD_DIR}")" && pwd)/$(basename "$1")
probe=${2:?usage: $0 ZIP LINUX_BUILD_DIR}/dyadra_x11_probe
[ -x "$probe" ] || e2e_fail "no $probe (the Linux build makes it)"
read -r -a as_player <<<"${DYADRA_WINE_AS_PLAYER:-}"
player=$(id -un)
[ ${#as_player[@]} -gt 0 ] && player=nobody

E2E_NAME=wine_smoke
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/dyadra-wine-smoke.XXXXXX")
E2E_LOG=$E2E_WORK/game.log
chmod 0755 "$E2E_WORK"
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM
e2e_start_xvfb
mkdir -p "$E2E_WORK/cwd"
[ ${#as_player[@]} -gt 0 ] && chown -R nobody:nogroup "$E2E_WORK"

# No blur passes: the looks probed here do not need the glow, and llvmpipe
# draws several times the frames without them. Sound stays on: under Wine
# without a sound card OpenAL Soft's back ends fail and the game goes silent.
export DYADRA_BLOOM_PASSES=0

start_game() {  # FOLDER holding dyadra.exe
    (cd "$E2E_WORK/cwd" && exec "${as_player[@]}" wine "$1/dyadra.exe" --quality low) >"$E2E_LOG" 2>&1 &
    E2E_GAME_PID=$!
    e2e_note "game started from $1 (pid $E2E_GAME_PID)"
}

# Screen probes, as tests/e2e/menus.sh measures them: mean grey (0..255) of
# a region of the last shot.
brightest() { convert "$SHOT" -colorspace Gray -format '%[fx:round(255*maxima)]' info:; }
splash_drawn() { [ "$(brightest)" -gt 60 ]; }
backdrop_up() { [ "$(region 0 0 1920 1080)" -gt 12 ]; }
main_menu_up() {
    backdrop_up && [ "$(region 150 70 110 22)" -lt 120 ] && [ "$(region 760 316 80 16)" -lt 60 ] &&
        [ "$(region 760 55 400 40)" -lt 60 ] && [ "$(region 920 366 80 24)" -gt 70 ]
}
options_up() { [ "$(region 760 316 80 16)" -gt 70 ]; }  # the "Master" label (under 60 on the main menu)
apply_prompt_up() { [ "$(region 900 808 110 12)" -gt 70 ]; }  # "APPLY SETTINGS?" at (-0.01, -0.52), as in the Linux menu test

# Splash, close request, main menu, options: music one step up, Apply, Yes.
play_to_apply() {  # CONFIG: the file Apply must write
    local config=$1
    e2e_wait_window 180
    e2e_wait_log "OpenGL 4.6 core context not available, using OpenGL 4.5 core" 30
    wait_screen "splash" 60 splash_drawn
    "$probe" close "$E2E_WINDOW"
    e2e_wait_log "Closing Window..." 20
    e2e_game_running || e2e_fail "the game ended after a close request"
    e2e_key Return
    wait_screen "main menu" 120 main_menu_up
    e2e_key Down Down space
    wait_screen "options menu" 60 options_up
    # Music one step up, then Apply below the Graphics and Show frame rate rows.
    e2e_key Down Right Down Down Down Down Down space
    wait_screen "apply prompt" 60 apply_prompt_up
    e2e_key Left space
    e2e_wait_until 60 grep -q "^BGM: $2" "$config" ||
        e2e_fail "$config does not hold the new music volume: $(cat "$config" 2>&1)"
    [ "$(tr -d '\r' <"$config")" = "$(printf 'Master: 0.5\nBGM: %s\nSFX: 0.5\nFullscreen: 0' "$2")" ] ||
        e2e_fail "$config is not the four lines expected: $(cat "$config")"
    e2e_note "applied: $(tr '\n' ' ' <"$config")"
    grep -h "runs silently" "$E2E_LOG" | head -n 1 || true
    e2e_assert_not_log 'GL_INVALID|GL_OUT_OF_MEMORY|GLFW Window Error|Failed to initialize'
}

# 1. The player's own folder, named outside ASCII.
game="$E2E_WORK/Spiele/Dyadra ☆"
mkdir -p "$game"
unzip -q "$zip" -d "$game"
[ ${#as_player[@]} -gt 0 ] && chown -R nobody:nogroup "$E2E_WORK/Spiele"
[ -f "$game/Dyadra/dyadra.exe" ] || e2e_fail "the zip has no Dyadra/dyadra.exe"
[ ! -e "$game/Dyadra/resources/config.ini" ] || e2e_fail "the zip ships a config.ini"
appdata="$WINEPREFIX/drive_c/users/$player/AppData/Roaming/Dyadra"
rm -rf "$appdata"
start_game "$game/Dyadra"
play_to_apply "$game/Dyadra/resources/config.ini" 0.6
[ ! -e "$appdata" ] || e2e_fail "a writable game folder made $appdata"
e2e_stop_game

# 2. A read-only copy (as under Program Files): the settings move to
# %APPDATA%\Dyadra, started from the copy's config.ini (music at 0.6).
copy="$E2E_WORK/Programme/Dyadra"
mkdir -p "$(dirname "$copy")"
cp -a "$game/Dyadra" "$copy"
chmod -R a-w "$copy"
start_game "$copy"
play_to_apply "$appdata/config.ini" 0.7
grep -qx "BGM: 0.6" "$copy/resources/config.ini" || e2e_fail "the read-only copy's config.ini changed"
e2e_stop_game
chmod -R u+w "$copy"
e2e_pass
