# Shared library of the end-to-end tests: source it from a test script.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1"            # build folder; own Xvfb server, cleanup on exit
#   e2e_private_game         # optional: a game folder of the test's own (below)
#   e2e_start_game [args]    # build/dyadra in the background, log in $E2E_LOG
#   e2e_wait_window          # sets E2E_WINDOW once "Dyadra" is mapped
#   e2e_key f                # xdotool key/keydown/keyup on the game window
#   e2e_wait_log "text" 20   # bounded wait for a line in the log
#   e2e_screenshot name      # $E2E_WORK/name.png of the whole screen
#   e2e_stop_game
#   e2e_pass
#
# Every test gets its own X server (1920x1080x24, display number chosen by
# the server itself) and its own work folder, so tests never share state.
# Waits are polls with generous bounds, never fixed sleeps that hope the game
# is fast enough. On failure the log is printed and the work folder kept.

set -euo pipefail

E2E_BUILD=""
E2E_WORK=""
E2E_LOG=""
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_WINDOW=""
E2E_NAME="$(basename "${0%.sh}")"
E2E_PASSED=0

e2e_note() { echo "[$E2E_NAME] $*"; }

e2e_fail() {
    echo "[$E2E_NAME] FAIL: $*" >&2
    exit 1
}

e2e_cleanup() {
    local status=$?
    e2e_stop_game >/dev/null 2>&1 || true
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
    fi
    if [ "$E2E_PASSED" = 1 ] && [ $status -eq 0 ]; then
        [ -n "$E2E_WORK" ] && rm -rf "$E2E_WORK"
    else
        if [ -n "$E2E_LOG" ] && [ -f "$E2E_LOG" ]; then
            echo "---- game log ($E2E_LOG) ----" >&2
            tail -n 100 "$E2E_LOG" >&2 || true
            echo "---- end of log; work folder kept: $E2E_WORK ----" >&2
        fi
        [ $status -eq 0 ] && status=1
    fi
    exit $status
}

# e2e_init BUILD_DIR: checks the tools, starts the X server.
e2e_init() {
    E2E_BUILD="$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)"
    [ -x "$E2E_BUILD/dyadra" ] || e2e_fail "no executable at $E2E_BUILD/dyadra"
    for tool in Xvfb xdotool import; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (scripts/setup-deps installs it)"
    done
    E2E_WORK="$(mktemp -d "${TMPDIR:-/tmp}/dyadra-e2e-$E2E_NAME.XXXXXX")"
    E2E_LOG="$E2E_WORK/game.log"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    e2e_start_xvfb
}

e2e_start_xvfb() {
    local fdfile="$E2E_WORK/display"
    : >"$fdfile"
    Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp -noreset 9>"$fdfile" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$fdfile" ] && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")"
        sleep 0.1
    done
    [ -s "$fdfile" ] || e2e_fail "Xvfb did not report a display"
    export DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
    unset WAYLAND_DISPLAY XAUTHORITY || true
    e2e_note "X server on $DISPLAY"
}

# e2e_private_game: from now on the game runs from $E2E_GAME_DIR, a folder of
# this test's own holding a copy of the executable and a resources folder
# whose entries link to the build's, without its config.ini and high scores:
# what the game writes stays in the test's folder, and a first run is a first run.
E2E_GAME_DIR=""
e2e_private_game() {
    E2E_GAME_DIR="$E2E_WORK/game"
    mkdir -p "$E2E_GAME_DIR/resources"
    cp "$E2E_BUILD/dyadra" "$E2E_GAME_DIR/dyadra"
    local entry
    for entry in "$E2E_BUILD/resources"/*; do
        case "$(basename "$entry")" in config.ini | config.ini.tmp | highscores.ini* | replays) continue ;; esac
        ln -s "$entry" "$E2E_GAME_DIR/resources/$(basename "$entry")"
    done
}

# e2e_start_game [ARG...]: starts the game (with E2E_GAME_ARGS, then those
# command-line arguments) from an unrelated folder (it must find its
# resources beside the executable by itself). E2E_GAME_ARGS draws with the
# cheapest preset, which also keeps Auto from trying presets and saving its
# choice in tests that probe layout and flow; a test of Auto empties it.
E2E_GAME_ARGS=(--quality low)
e2e_start_game() {
    mkdir -p "$E2E_WORK/cwd"
    (cd "$E2E_WORK/cwd" && exec "${E2E_GAME_DIR:-$E2E_BUILD}/dyadra" ${E2E_GAME_ARGS[@]+"${E2E_GAME_ARGS[@]}"} "$@") >"$E2E_LOG" 2>&1 &
    E2E_GAME_PID=$!
    e2e_note "game started (pid $E2E_GAME_PID)"
}

# e2e_frames_ran [seconds]: asks the window to be drawn again (an Expose
# event) and waits for the game's answer, which comes from its frame loop:
# proof that frames ran after now, changing nothing in the game.
e2e_frames_ran() {
    local limit=${1:-60} before
    before=$(grep -c '^Window refreshed$' "$E2E_LOG" 2>/dev/null || true)
    "$E2E_BUILD/dyadra_x11_probe" expose "$E2E_WINDOW" || e2e_fail "the probe could not reach window $E2E_WINDOW"
    e2e_wait_until "$limit" bash -c "[ \"\$(grep -c '^Window refreshed\$' '$E2E_LOG' 2>/dev/null)\" -gt $before ]" ||
        e2e_fail "no frame answered within ${limit}s"
}

e2e_game_running() { [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; }

# e2e_wait_window [seconds]: waits for the mapped window titled "Dyadra".
e2e_wait_window() {
    local limit=${1:-60} start=$SECONDS id
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        e2e_game_running || e2e_fail "the game ended before its window appeared"
        id="$(xdotool search --onlyvisible --name '^Dyadra$' 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            E2E_WINDOW="$id"
            # Keys then arrive as real (not synthetic) events, repeats included.
            xdotool windowfocus "$id" 2>/dev/null || true
            e2e_wait_until 10 bash -c "[ \"\$(xdotool getwindowfocus)\" = '$id' ]" ||
                e2e_fail "window $id does not take the keyboard focus"
            e2e_note "window $E2E_WINDOW is up"
            return 0
        fi
        sleep 0.2
    done
    e2e_fail "no window titled Dyadra within ${limit}s"
}

# Keys by xdotool name (f, Escape, Return, space, Left ...), sent to the window.
e2e_key() { xdotool key --window "$E2E_WINDOW" "$@"; }
e2e_keydown() { xdotool keydown --window "$E2E_WINDOW" "$@"; }
e2e_keyup() { xdotool keyup --window "$E2E_WINDOW" "$@"; }

# e2e_screenshot NAME: the whole screen into $E2E_WORK/NAME.png; prints the path.
e2e_screenshot() {
    local file="$E2E_WORK/$1.png"
    import -window root "$file"
    echo "$file"
}

# e2e_wait_log TEXT [seconds]: waits until the log holds TEXT (fixed string).
e2e_wait_log() {
    local text=$1 limit=${2:-30} start=$SECONDS
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        grep -qF -- "$text" "$E2E_LOG" 2>/dev/null && return 0
        e2e_game_running || e2e_fail "the game ended while waiting for \"$text\""
        sleep 0.1
    done
    e2e_fail "\"$text\" not in the log within ${limit}s"
}

e2e_assert_log() { grep -qF -- "$1" "$E2E_LOG" || e2e_fail "log lacks \"$1\""; }

# e2e_assert_not_log REGEX: no line of the log matches (extended regex).
e2e_assert_not_log() {
    if grep -qE -- "$1" "$E2E_LOG"; then
        e2e_fail "log has lines matching /$1/: $(grep -E -- "$1" "$E2E_LOG" | head -n 5)"
    fi
}

# e2e_wait_until SECONDS CMD...: polls CMD until it succeeds.
e2e_wait_until() {
    local limit=$1 start=$SECONDS
    shift
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# e2e_stop_game: SIGTERM, then SIGKILL if it does not end within 10 s.
e2e_stop_game() {
    [ -n "$E2E_GAME_PID" ] || return 0
    if e2e_game_running; then
        kill -TERM "$E2E_GAME_PID" 2>/dev/null || true
        e2e_wait_until 10 bash -c "! kill -0 $E2E_GAME_PID 2>/dev/null" || kill -KILL "$E2E_GAME_PID" 2>/dev/null || true
    fi
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
}

e2e_pass() {
    E2E_PASSED=1
    e2e_note "passed"
}

# Screen probes, for tests that wait on what the screen shows.
# shoot: a screenshot of the whole X screen into $SHOT.
SHOT=""
shoot() { SHOT="$E2E_WORK/probe.ppm"; import -window root "$SHOT"; }
# region X Y W H: mean grey level (0..255) of that region of the last shot.
region() { convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -format '%[fx:round(255*mean)]' info:; }
# white_in X Y W H: thousandths of that region's pixels brighter than 55 % grey.
white_in() { convert "$SHOT" -crop "${3}x${4}+${1}+${2}" +repage -colorspace Gray -threshold 55% -format '%[fx:round(1000*mean)]' info:; }
# A yes/no prompt, the main menu's or the pause menu's: the first letters of
# its title, bright, at (-0.23, 0.28). The menus under it have no text there;
# their buttons' glow alone lights under a tenth of it.
prompt_up() { [ "$(white_in 825 385 50 20)" -gt 250 ]; }
# wait_screen WHAT SECONDS TEST: screenshots until the function TEST holds;
# the shot that showed it is kept as WHAT.ppm, the last one as failed.ppm.
wait_screen() {
    local what=$1 limit=$2 test=$3 start=$SECONDS
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        e2e_game_running || e2e_fail "the game ended while waiting for $what"
        shoot
        if "$test"; then
            e2e_note "$what ($((SECONDS - start)) s)"
            cp "$SHOT" "$E2E_WORK/$(echo "$what" | tr ' ' '_').ppm"
            return 0
        fi
        sleep 0.3
    done
    cp "$SHOT" "$E2E_WORK/failed.ppm"
    e2e_fail "$what not on screen within ${limit}s (last shot: $E2E_WORK/failed.ppm)"
}
