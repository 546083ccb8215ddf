# Driving one copy of the real game for the whole-game checks (robustness
# matrix, soak): a copy of the game folder, an X server of its own, the game
# started from an unrelated folder with a watcher on its resources, keys sent
# as real key events, and a way to tell that frames are still being run.
#
# Source it, then in a (sub)shell of its own:
#   gd_init WORK BUILD          WORK: a fresh folder for this game; BUILD: build folder
#   gd_copy_game                WORK/game/{dyadra,resources}, linked from BUILD
#                               (and dyadra_scene_probe, the game with another
#                               first scene; GD_PROGRAM and GD_ARGS choose)
#                               (files are hard links: break one only through
#                               gd_replace, which gives it an inode of its own)
#   gd_start_xvfb [WxH]         own server, DISPLAY set
#   gd_start_game [VAR=value ...]  environment for the game on top of the defaults
#   gd_wait_window [seconds]
#   gd_frames_ran [seconds]     true once the game's frame loop has run past now
#   gd_press KEY / gd_hold KEY  a tap, or a key held across frames, then released
#   gd_stop                     SIGTERM, then SIGKILL; GD_END says how it ended
#   gd_cleanup
# Every wait is a poll with a bound; a bound that runs out is reported as a
# hang by the caller, never slept through.
#
# How a frame is seen from outside: the game logs "Window refreshed" from
# inside its frame loop whenever the window system asks it to draw the window
# again, and changes nothing else. Each gd_frames_ran asks once (an Expose
# event) and waits for the line.

GD_WORK=""
GD_BUILD=""
GD_GAME=""
GD_LOG=""
GD_WATCH_LOG=""
GD_PID=""
GD_XVFB_PID=""
GD_WATCH_PID=""
GD_WINDOW=""
GD_END=""         # running | exit N | signal NAME | killed (by gd_stop) | hang
GD_AS_USER=""     # set to a uid to run the game as that (unprivileged) user when root
GD_PROGRAM=dyadra # the program in the game folder to start, and its arguments
GD_ARGS=(--quality low) # the cheapest preset, never Auto's measuring and saving
GD_HOME=""

# Defaults for every game these checks start: no sound device needed, no
# blur passes of the bloom (the checks look at files, crashes and memory, not
# at glow; the blur programs are still built and the composite still runs),
# one rendering thread per game (several games share the machine).
GD_GAME_ENV=(DYADRA_SILENT_AUDIO=1 DYADRA_BLOOM_PASSES=0 LP_NUM_THREADS=1)

gd_init() {
    GD_WORK=$1
    GD_BUILD=$2
    mkdir -p "$GD_WORK"
    GD_GAME="$GD_WORK/game"
    GD_LOG="$GD_WORK/game.log"
    GD_WATCH_LOG="$GD_WORK/files.log"
    GD_HOME="$GD_WORK/home"
    mkdir -p "$GD_HOME/cwd"
}

gd_copy_game() {
    mkdir -p "$GD_GAME"
    local program
    for program in dyadra dyadra_scene_probe; do
        [ -x "$GD_BUILD/$program" ] || continue
        ln "$GD_BUILD/$program" "$GD_GAME/$program" 2>/dev/null || cp -a "$GD_BUILD/$program" "$GD_GAME/$program"
    done
    cp -al "$GD_BUILD/resources" "$GD_GAME/resources" 2>/dev/null || cp -a "$GD_BUILD/resources" "$GD_GAME/resources"
    rm -f "$GD_GAME/resources/config.ini" "$GD_GAME/resources/config.ini.tmp"
}

# gd_replace RELPATH: RELPATH (under resources/) becomes a file of its own,
# a copy of the original, so it can be broken without touching the build.
gd_replace() {
    local f="$GD_GAME/resources/$1"
    if [ -f "$f" ]; then
        cp "$f" "$f.own" && rm -f "$f" && mv "$f.own" "$f"
    fi
}

gd_start_xvfb() {
    local screen=${1:-1920x1080} fdfile="$GD_WORK/display"
    : >"$fdfile"
    Xvfb -displayfd 9 -screen 0 "${screen}x24" -nolisten tcp -noreset 9>"$fdfile" >"$GD_WORK/xvfb.log" 2>&1 &
    GD_XVFB_PID=$!
    local i
    for i in $(seq 150); do
        [ -s "$fdfile" ] && break
        kill -0 "$GD_XVFB_PID" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -s "$fdfile" ] || return 1
    export DISPLAY=":$(tr -d '[:space:]' <"$fdfile")"
    unset WAYLAND_DISPLAY XAUTHORITY || true
}

gd_start_game() {
    gd_stop_watch # a watcher left from an earlier game in this folder
    : >"$GD_WATCH_LOG"
    "$GD_BUILD/dyadra_file_watch" "$GD_GAME/resources" >>"$GD_WATCH_LOG" 2>&1 &
    GD_WATCH_PID=$!
    local i
    for i in $(seq 100); do
        grep -qx ready "$GD_WATCH_LOG" 2>/dev/null && break
        sleep 0.05
    done
    local run=(env "${GD_GAME_ENV[@]}" HOME="$GD_HOME" "$@" "$GD_GAME/$GD_PROGRAM" "${GD_ARGS[@]}")
    # Root becomes that user; an ordinary user already is one, and the
    # read-only folders keep it out as they keep any player out.
    if [ -n "$GD_AS_USER" ] && [ "$(id -u)" -eq 0 ]; then
        chmod 755 "$GD_WORK"
        chown -R "$GD_AS_USER:$GD_AS_USER" "$GD_HOME"
        run=(setpriv --reuid="$GD_AS_USER" --regid="$GD_AS_USER" --clear-groups "${run[@]}")
    fi
    (cd "$GD_HOME/cwd" && exec "${run[@]}") >"$GD_LOG" 2>&1 &
    GD_PID=$!
    GD_END=running
}

gd_alive() { [ "$GD_END" = running ] && kill -0 "$GD_PID" 2>/dev/null; }

# Records how the game ended if it has ended by itself.
gd_reap() {
    [ "$GD_END" = running ] || return 0
    kill -0 "$GD_PID" 2>/dev/null && return 0
    local status=0
    wait "$GD_PID" 2>/dev/null || status=$?
    if [ "$status" -gt 128 ]; then
        GD_END="signal $(kill -l $((status - 128)) 2>/dev/null || echo $((status - 128)))"
    else
        GD_END="exit $status"
    fi
}

gd_wait_window() {
    local limit=${1:-90} start=$SECONDS id
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        gd_reap
        [ "$GD_END" = running ] || return 1
        id="$(xdotool search --onlyvisible --name '^Dyadra$' 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            GD_WINDOW=$id
            xdotool windowfocus "$id" 2>/dev/null || true
            return 0
        fi
        sleep 0.2
    done
    return 1
}

gd_refresh_lines() { grep -c '^Window refreshed$' "$GD_LOG" 2>/dev/null || true; }

# gd_frames_ran [seconds]: false when the game ended or did not answer.
gd_frames_ran() {
    local limit=${1:-120} start=$SECONDS before
    gd_reap
    [ "$GD_END" = running ] || return 1
    before=$(gd_refresh_lines)
    "$GD_BUILD/dyadra_x11_probe" expose "$GD_WINDOW" >/dev/null 2>&1 || true
    while [ $((SECONDS - start)) -lt "$limit" ]; do
        [ "$(gd_refresh_lines)" -gt "$before" ] && return 0
        gd_reap
        [ "$GD_END" = running ] || return 1
        sleep 0.1
    done
    return 1
}

# A tap that a polled key sees too: down for at least one whole frame. Two
# more frames after the release let a requested scene switch happen and the
# new scene load (a switch runs at the start of the next frame).
gd_press() {
    xdotool keydown --window "$GD_WINDOW" "$1" 2>/dev/null || true
    gd_frames_ran || { xdotool keyup --window "$GD_WINDOW" "$1" 2>/dev/null || true; return 1; }
    xdotool keyup --window "$GD_WINDOW" "$1" 2>/dev/null || true
    gd_frames_ran && gd_frames_ran
}
gd_hold() { gd_press "$@"; }

# Only keys as they arrive in order, no frame waits (for the soak).
gd_tap() { xdotool key --window "$GD_WINDOW" "$1" 2>/dev/null || true; }

# gd_rss_kb: resident memory of the game now (kB), empty when it is gone.
gd_rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$GD_PID/status" 2>/dev/null || true; }

gd_stop() {
    gd_reap
    if [ "$GD_END" = running ]; then
        kill -TERM "$GD_PID" 2>/dev/null || true
        local i
        for i in $(seq 100); do
            kill -0 "$GD_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$GD_PID" 2>/dev/null || true
        wait "$GD_PID" 2>/dev/null || true
        GD_END=killed
    fi
}

gd_stop_watch() {
    if [ -n "$GD_WATCH_PID" ]; then
        kill "$GD_WATCH_PID" 2>/dev/null || true
        wait "$GD_WATCH_PID" 2>/dev/null || true
        GD_WATCH_PID=""
    fi
}

gd_cleanup() {
    [ -n "$GD_PID" ] && gd_stop
    gd_stop_watch
    if [ -n "$GD_XVFB_PID" ]; then
        kill "$GD_XVFB_PID" 2>/dev/null || true
        wait "$GD_XVFB_PID" 2>/dev/null || true
        GD_XVFB_PID=""
    fi
}

# Lines that never belong in a run: memory errors, undefined behaviour.
GD_SANITIZER_REPORT='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: (Address|Undefined|Leak)Sanitizer'
# Lines a clean run of a complete game never prints.
GD_ERROR_LINES='File was not successfully read|LINKING_FAILED|Texture array not built|Audio system error|GL_INVALID|GL_OUT_OF_MEMORY|GLFW Window Error|Failed to initialize|Error loading waypoint|Could not read JSON|^Error: |^Settings file |^Settings not saved'
