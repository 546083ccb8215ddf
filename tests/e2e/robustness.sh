#!/usr/bin/env bash
# The robustness matrix: the real game against broken files and odd machines.
# For each case (tests/proof/robustness_cases.sh) a copy of the game folder
# with one file broken, its own X server, the game driven by real key events
# to the scene that reads the file, and then: the documented fallback or a
# line naming the file, no crash (signal, sanitizer report), no hang (frames
# keep coming), no settings lost (config.ini as it was). Cases run in
# parallel, each with its own server. Writes the table of cases and outcomes
# to docs/robustness.md.
#
# Every case runs on the plain game of BUILD_DIR and, when one is given, once
# more on the game built with AddressSanitizer and UndefinedBehaviorSanitizer
# (--sanitizer DIR, or DYADRA_SANITIZER_BUILD; scripts/test gives build-asan):
# the plain build hides a use of freed memory that the sanitizer reports.
#
# Usage: robustness.sh BUILD_DIR [--sanitizer DIR] [--jobs N] [--only REGEX] [--out FILE] [--keep]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
source "$source_dir/tests/proof/game_driver.sh"

build="$(cd "${1:?usage: robustness.sh BUILD_DIR [--jobs N] [--only REGEX] [--out FILE] [--keep]}" && pwd)"
shift
# A case's game draws on one thread and waits on the driver between steps:
# two cases a core keep the cores busy (on 2 cores a third less time than
# one a core).
jobs=$((2 * $(nproc)))
[ "$jobs" -gt 6 ] && jobs=6
only=""
out="$source_dir/docs/robustness.md"
keep=0
sanitizer=${DYADRA_SANITIZER_BUILD:-}
while [ $# -gt 0 ]; do
    case "$1" in
    --sanitizer) sanitizer=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
for tool in Xvfb xdotool import convert setpriv; do
    command -v "$tool" >/dev/null || { echo "robustness: $tool is not installed (scripts/setup-deps installs it)" >&2; exit 1; }
done
for program in dyadra dyadra_scene_probe dyadra_file_watch dyadra_x11_probe; do
    [ -x "$build/$program" ] || { echo "robustness: no $build/$program" >&2; exit 1; }
done
builds=(plain)
if [ -n "$sanitizer" ]; then
    sanitizer="$(cd "$sanitizer" && pwd)"
    for program in dyadra dyadra_scene_probe; do
        [ -x "$sanitizer/$program" ] || { echo "robustness: no $sanitizer/$program" >&2; exit 1; }
    done
    builds+=(sanitizer)
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/dyadra-robustness.XXXXXX")"
chmod 755 "$work" # the read-only cases run the game as an ordinary user
mkdir -p "$work/results" "$work/baseline"
cleanup() {
    local pids
    pids=$(jobs -p)
    # A job may have ended on its own since: a failed kill must not become
    # the script's status under set -e.
    if [ -n "$pids" ]; then kill $pids 2>/dev/null || true; fi
    wait 2>/dev/null || true
    if [ "$keep" = 1 ]; then echo "robustness: work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
started=$SECONDS

# ---- the cases --------------------------------------------------------------
ids=() files=() breaks=() expects=() notes=() kinds=()
case_file() {
    ids+=("$1"); files+=("$2"); breaks+=("$3"); expects+=("$4"); notes+=("${5:-}"); kinds+=(file)
}
case_machine() {
    ids+=("$1"); files+=("-"); breaks+=("$2"); expects+=("$3"); notes+=("${4:-}"); kinds+=(machine)
}
source "$source_dir/tests/proof/robustness_cases.sh"

# Settings a player chose: every case starts with them and must end with them.
seed_settings=$'Master: 0.8\nBGM: 0.3\nSFX: 0.6\nFullscreen: 0\n'

# settings_state FILE: what the settings file is, for the before/after check;
# a pipe or a device is named, never read (reading one blocks or never ends).
settings_state() {
    local f=$1
    [ -L "$f" ] && printf '(link to %s) ' "$(readlink "$f")"
    if [ -p "$f" ]; then echo "(a pipe)"
    elif [ -c "$f" ] || [ -b "$f" ]; then echo "(a device)"
    elif [ -d "$f" ]; then echo "(a folder)"
    elif [ -f "$f" ]; then
        case "$(stat -c %a "$f")" in 600 | 0) printf '(mode %s, %s) ' "$(stat -c %a "$f")" "$(stat -c %U "$f")" ;; esac
        cat "$f" 2>/dev/null
    else echo "(none)"; fi
}
default_settings=$'Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0\n'

# Bytes for corrupting files: fixed, so every run breaks files the same way;
# NUL, 0xFF and JSON punctuation included.
pattern="$work/pattern.bin"
{
    x=12345
    for _ in $(seq 1024); do
        x=$(((x * 1103515245 + 12345) % 2147483648))
        printf "\\x$(printf %02x $(((x >> 16) % 256)))"
    done
    printf '\x00\xff{[,"\x00'
} >"$pattern"

# ---- tours: how the game is driven from its start to each scene -------------
declare -A tours=(
    [play]="start menu stage1 stage2 stage3"
    [options]="start menu options"
    [howto]="start menu howto"
    [credits]="start menu credits"
    [lose]="direct"
    [cutscene1]="direct"
    [cutscene2]="direct"
)
tour_names=(play options howto credits lose cutscene1 cutscene2)
# The real game reaches the lose scene and the cutscenes only after minutes
# of play (losing, beating the boss): those three are started directly by
# the game's own start-up with that scene first (dyadra_scene_probe).
declare -A tour_program=([lose]="dyadra_scene_probe lose" [cutscene1]="dyadra_scene_probe cutscene1"
    [cutscene2]="dyadra_scene_probe cutscene2")
use_tour_program() {
    local program=${tour_program[$1]:-dyadra}
    GD_PROGRAM=${program%% *}
    # The cheapest preset, named for the run: Auto would otherwise measure
    # and save its choice, and config.ini must stay as the player left it.
    GD_ARGS=(--quality low)
    [ "$program" = "$GD_PROGRAM" ] || GD_ARGS=(${program#* })
}

# step NAME: one step of a tour on the running game.
step() {
    case "$1" in
    start | direct) gd_wait_window 90 && gd_frames_ran && gd_frames_ran ;;
    menu) gd_press Escape ;;                        # skips the splash
    stage1) gd_press Return && gd_press Return ;;   # Play, Normal
    stage2) gd_press l ;;                           # stage 1's skip key
    stage3) gd_press k ;;                           # stage 2's skip key
    options) gd_press Down && gd_press Down && gd_press Return ;;
    howto) gd_press Down && gd_press Return ;;
    credits) gd_press Down && gd_press Down && gd_press Down && gd_press Return ;;
    *) return 1 ;;
    esac
}

# ---- the unbroken game: what each step of each tour reads --------------------
# baseline/TOUR.steps: "INDEX STEP" once per completed step;
# baseline/TOUR.files: "INDEX FILE" for the step that first opened FILE.
run_baseline() {
    local tour=$1 dir="$work/baseline/$1"
    (
        set +e # every outcome is looked at below; none ends the run early
        gd_init "$dir" "$build"
        trap gd_cleanup EXIT
        gd_copy_game
        printf '%s' "$seed_settings" >"$GD_GAME/resources/config.ini"
        gd_start_xvfb || { echo "no X server" >"$dir/failure"; exit 0; }
        use_tour_program "$tour"
        gd_start_game
        local i=0 s
        : >"$work/baseline/$tour.steps"
        for s in ${tours[$tour]}; do
            if ! step "$s"; then
                gd_reap
                echo "step $s: ${GD_END/running/no frame came}" >"$dir/failure"
                break
            fi
            sleep 0.3 # the watcher has read the step's opens
            echo "--step $i" >>"$GD_WATCH_LOG"
            echo "$i $s" >>"$work/baseline/$tour.steps"
            i=$((i + 1))
        done
        gd_stop
        awk '/^--step / { for (f in pending) { print $2, f; seen[f] = 1 } delete pending; next }
             /^open / { f = substr($0, 6); if (!(f in seen)) pending[f] = 1 }' \
            "$GD_WATCH_LOG" | sort -n -s >"$work/baseline/$tour.files"
        # A whole game prints none of the lines a broken file causes.
        grep -E "$GD_ERROR_LINES|$GD_SANITIZER_REPORT" "$GD_LOG" >"$dir/errors" || true
        cp "$GD_LOG" "$dir/log"
    )
}

echo "robustness: $jobs at a time; unbroken tours first"
for t in "${tour_names[@]}"; do
    run_baseline "$t" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done
wait
baseline_ok=1
for t in "${tour_names[@]}"; do
    n=$(wc -l <"$work/baseline/$t.steps")
    echo "  tour $t: $n of $(echo ${tours[$t]} | wc -w) steps, $(wc -l <"$work/baseline/$t.files") files read"
    if [ -s "$work/baseline/$t/errors" ]; then
        echo "  tour $t: the unbroken game reports: $(head -n 3 "$work/baseline/$t/errors")" >&2
        baseline_ok=0
    fi
    [ -f "$work/baseline/$t/failure" ] && echo "  tour $t stopped: $(cat "$work/baseline/$t/failure")"
done

# reach FILE: "TOUR INDEX" of the earliest step that reads FILE in the real
# game's tours (shortest first, the play tour on ties); only a file none of
# them reads is reached by starting its scene directly.
reach() {
    local best="" best_index=999 t index
    for t in "${tour_names[@]}"; do
        [ -n "$best" ] && [ -n "${tour_program[$t]:-}" ] && break
        index=$(awk -v f="$1" '{ i = $1; $1 = ""; sub(/^ /, ""); if ($0 == f) { print i; exit } }' "$work/baseline/$t.files")
        if [ -n "$index" ] && [ "$index" -lt "$best_index" ]; then
            best="$t $index"
            best_index=$index
        fi
    done
    echo "$best"
}
# The deepest step of the play tour that took the unbroken game somewhere
# new (it read files no earlier step read): where the machine cases go.
deepest_play_step=$(awk 'BEGIN { d = -1 } $1 > d { d = $1 } END { print d }' "$work/baseline/play.files")
first_waypoints=$(awk '$2 ~ /^Data\/EnemyWaypoints\// { print $2; exit }' "$work/baseline/play.files")

# ---- one case -----------------------------------------------------------------
# Writes results/ID: six tab-separated fields: file, how broken, reached at,
# outcome, result (pass | FAIL | unreachable), seconds.
break_file() { # REL MODE
    local rel=$1 mode=$2 f="$GD_GAME/resources/$1" size
    size=$(stat -c %s "$f" 2>/dev/null || echo 0)
    case "$mode" in
    missing) rm -f "$f" ;;
    empty) rm -f "$f"; : >"$f" ;;
    truncated)
        gd_replace "$rel"
        head -c $((size / 2)) "$f" >"$f.cut" && mv "$f.cut" "$f" ;;
    corrupt)
        gd_replace "$rel"
        dd if="$pattern" of="$f" bs=1 seek=$((size / 3)) count=64 conv=notrunc status=none ;;
    garbage)
        rm -f "$f"
        local n=$((size < 64 ? 64 : size)) left
        left=$n
        while [ "$left" -gt 0 ]; do
            head -c "$left" "$pattern" >>"$f"
            left=$((n - $(stat -c %s "$f")))
        done ;;
    wrongsize)
        rm -f "$f"
        convert -size 37x23 xc:'#ff00ff80' "PNG32:$f" ;;
    wrongtype)
        gd_replace "$rel"
        # The first number of a wave's duration or a set's speed becomes a string.
        sed -i -E '0,/"(Speed|duration)"[[:space:]]*:[[:space:]]*[-0-9.eE+]+/s//"\1": "fast"/' "$f" ;;
    values:*) rm -f "$f"; printf '%b' "${mode#values:}" >"$f" ;;
    readonly)
        chmod 0444 "$f"
        chmod 0555 "$GD_GAME/resources"
        GD_AS_USER=65534 ;;
    readonly-missing)
        rm -f "$f"
        chmod 0555 "$GD_GAME/resources"
        GD_AS_USER=65534 ;;
    unreadable)
        # Left by a run under sudo: root's file, only root may read it, in
        # the player's own (writable) game folder. Run as an ordinary user,
        # a file of no permissions at all is as unreadable.
        if [ "$(id -u)" -eq 0 ]; then
            chmod 0600 "$f"
            chown 65534:65534 "$GD_GAME/resources"
            GD_AS_USER=65534
        else
            chmod 0000 "$f"
        fi ;;
    fifo) rm -f "$f"; mkfifo "$f" ;;
    devzero) rm -f "$f"; ln -s /dev/zero "$f" ;;
    oversize) { cat "$f"; head -c 70000 /dev/zero | tr '\0' ' '; } >"$f.big" && mv "$f.big" "$f" ;;
    symlink)
        mkdir -p "$GD_WORK/dotfiles"
        mv "$f" "$GD_WORK/dotfiles/dyadra.ini"
        ln -s "$GD_WORK/dotfiles/dyadra.ini" "$f" ;;
    hdr)
        # A truncated Radiance picture under a PNG's name: its decoder's
        # run-length loop never ended.
        rm -f "$f"
        printf '#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 8 +X 64\n\x02\x02\x00\x40' >"$f" ;;
    pattern)
        gd_replace "$rel"
        sed -i -E '0,/"ShootingPattern"[[:space:]]*:[[:space:]]*[0-9]+/s//"ShootingPattern": 7/' "$f" ;;
    *) return 1 ;;
    esac
}

# lines_naming BASENAME: how many lines of the log name the file.
lines_naming() { grep -cF -- "$1" "$GD_LOG" 2>/dev/null || true; }
first_line_naming() { grep -F -- "$1" "$GD_LOG" | head -n 1 | cut -c1-150; }

run_case() {
    local n=$1 variant=$2 id=${ids[$1]} file=${files[$1]} mode=${breaks[$1]} expect=${expects[$1]} kind=${kinds[$1]}
    local dir="$work/cases/$id.$variant" result="$work/results/$id.$variant" t0=$SECONDS
    local where tour index
    [ "$file" = "@first-waypoints" ] && file=${first_waypoints:-"(a waypoint file of stage 1)"}
    if [ "$kind" = machine ]; then
        where="play $deepest_play_step"
    else
        where=$(reach "$file")
        # config.ini is read by the first scene whether it is there or not.
        [ "$file" = config.ini ] && [ -z "$where" ] && where=$(reach "config.ini")
    fi
    local shown_mode=${mode%%:*}
    if [ -z "$where" ] || [ "$deepest_play_step" -lt 0 ]; then
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$file" "$shown_mode" "—" "not yet reachable: no scene of this build reads it" unreachable 0 >"$result"
        return
    fi
    read -r tour index <<<"$where"
    local steps=(${tours[$tour]}) reached="${steps[$index]}"
    [ "$reached" = direct ] && reached="$tour"
    (
        set +e # every outcome is looked at below; none ends the run early
        gd_init "$dir" "$build"
        trap gd_cleanup EXIT
        gd_copy_game
        local env=() screen=1920x1080 expect_line="" forbid_line=""
        if [ "$variant" = sanitizer ]; then
            local program
            for program in dyadra dyadra_scene_probe; do
                rm -f "$GD_GAME/$program"
                ln "$sanitizer/$program" "$GD_GAME/$program" 2>/dev/null || cp -a "$sanitizer/$program" "$GD_GAME/$program"
            done
            env=(ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:malloc_context_size=20
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
        fi
        printf '%s' "$seed_settings" >"$GD_GAME/resources/config.ini"
        if [ "$kind" = file ]; then
            break_file "$file" "$mode"
        else
            case "$mode" in
            no-device) env+=(DYADRA_SILENT_AUDIO= ALSOFT_DRIVERS=none); expect_line="Audio output is unavailable (no sound device could be opened)" ;;
            null-device) env+=(DYADRA_SILENT_AUDIO= ALSOFT_DRIVERS=null); forbid_line="Audio output is unavailable" ;;
            gl45) env+=(MESA_GL_VERSION_OVERRIDE=4.5); expect_line="using OpenGL 4.5 core" ;;
            small) screen=1280x720 ;;
            esac
        fi
        local before_settings
        before_settings=$(settings_state "$GD_GAME/resources/config.ini")
        gd_start_xvfb "$screen" || { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$file" "$shown_mode" "$reached" "no X server" FAIL 0 >"$result"; exit 0; }
        use_tour_program "$tour"
        gd_start_game "${env[@]}"

        local i failure="" s
        for i in $(seq 0 "$index"); do
            s=${steps[$i]}
            if ! step "$s"; then
                gd_reap
                [ "$GD_END" = running ] && failure="hang: no frame for 120 s during step $s"
                break
            fi
            if [ "$s" = start ] && [ "$mode" = small ]; then
                # What a window manager on a small desktop does to a window
                # that does not fit.
                xdotool windowsize "$GD_WINDOW" 1280 720 2>/dev/null || true
                gd_frames_ran || true
            fi
        done
        # After the scene read the file: frames go on, and a message is not
        # repeated frame after frame.
        local base lines1=0 lines2=0
        base=$(basename "$file")
        [ "$kind" = machine ] && base=$'\x01(no file)'

        if [ -z "$failure" ] && [ "$GD_END" = running ]; then
            if gd_frames_ran; then
                lines1=$(lines_naming "$base")
                if gd_frames_ran && gd_frames_ran; then
                    lines2=$(lines_naming "$base")
                else
                    gd_reap
                    [ "$GD_END" = running ] && failure="hang: no frame for 120 s after $reached"
                fi
            else
                gd_reap
                [ "$GD_END" = running ] && failure="hang: no frame for 120 s after $reached"
            fi
        fi
        local shot=""
        if [ "$mode" = small ] && [ "$GD_END" = running ]; then
            shot="$dir/screen.png"
            import -window root "$shot" 2>/dev/null || shot=""
        fi
        gd_stop
        gd_cleanup

        # ---- what happened, against what was expected ----
        local outcome="" verdict=pass end=$GD_END said
        said=$(first_line_naming "$base")
        [ "$kind" = machine ] && said=""
        if grep -qE "$GD_SANITIZER_REPORT" "$GD_LOG"; then
            verdict=FAIL; outcome="sanitizer report: $(grep -m1 -E "$GD_SANITIZER_REPORT" "$GD_LOG" | cut -c1-120)"
        elif [[ "$end" == signal* ]]; then
            verdict=FAIL; outcome="crashed ($end) after: $(tail -n 1 "$GD_LOG" | cut -c1-100)"
        elif [ -n "$failure" ]; then
            verdict=FAIL; outcome=$failure
        elif [ "$expect" = exits ]; then
            if [ "$end" = killed ]; then
                verdict=FAIL; outcome="ran on; expected it to stop with a message"
            elif [ "$end" = "exit 0" ]; then
                verdict=FAIL; outcome="stopped with status 0 (a failure should say so)"
            elif [ -z "$said" ]; then
                verdict=FAIL; outcome="stopped ($end) without naming the file; last line: $(tail -n 1 "$GD_LOG" | cut -c1-100)"
            else
                outcome="stops ($end); says “$said”"
            fi
        elif [ "$end" != killed ]; then
            verdict=FAIL; outcome="ended by itself ($end); last line: $(tail -n 1 "$GD_LOG" | cut -c1-100)"
        else
            case "$expect" in
            says)
                if [ -z "$said" ]; then verdict=FAIL; outcome="runs on, but no line names the file"
                else outcome="runs on; says “$said”"; fi ;;
            says-or-plays)
                if [ -n "$said" ]; then outcome="runs on; says “$said”"
                else outcome="runs on; the sound plays what it holds, no message"; fi ;;
            runs | defaults | kept)
                outcome="runs on"
                [ -n "$said" ] && outcome="runs on; says “$said”" ;;
            esac
            if [ "$lines2" -gt "$lines1" ] && [ "$lines1" -gt 0 ]; then
                verdict=FAIL; outcome="$outcome — but repeats it every frame ($lines1 then $lines2 lines)"
            fi
        fi
        # Machine cases: the line the machine should cause, and no error at all.
        if [ "$kind" = machine ] && [ "$verdict" = pass ]; then
            if [ -n "$expect_line" ] && ! grep -qF -- "$expect_line" "$GD_LOG"; then
                verdict=FAIL; outcome="$outcome, but no “$expect_line”"
            elif [ -n "$forbid_line" ] && grep -qF -- "$forbid_line" "$GD_LOG"; then
                verdict=FAIL; outcome="$outcome, but “$(grep -m1 -F -- "$forbid_line" "$GD_LOG" | cut -c1-100)”"
            elif grep -qE "$GD_ERROR_LINES" "$GD_LOG"; then
                verdict=FAIL; outcome="$outcome, but “$(grep -m1 -E "$GD_ERROR_LINES" "$GD_LOG" | cut -c1-100)”"
            else
                [ -n "$expect_line" ] && outcome="$outcome; says “$(grep -m1 -F -- "$expect_line" "$GD_LOG" | cut -c1-120)”"
                if [ -n "$shot" ]; then
                    local size lit
                    size=$(identify -format '%w×%h' "$shot")
                    # The whole 16:9 picture, scaled down: something is drawn
                    # in the middle, not only in the top-left 1280 x 720.
                    lit=$(convert "$shot" -gravity center -crop 50%x50%+0+0 -colorspace gray -format '%[fx:mean>0.01]' info:)
                    outcome="$outcome; screen $size"
                    [ "$lit" = 1 ] && outcome="$outcome, the picture drawn in its middle"
                fi
            fi
        fi
        # No settings lost.
        local after_settings config="$GD_GAME/resources/config.ini"
        [ "$mode" = readonly ] || [ "$mode" = readonly-missing ] && config="$GD_HOME/.config/dyadra/config.ini"
        after_settings=$(settings_state "$config")
        if [ "$verdict" = pass ]; then
            case "$expect" in
            defaults)
                if [ "$mode" = readonly-missing ] && [ -e "$GD_GAME/resources/config.ini" ]; then
                    verdict=FAIL; outcome="$outcome; wrote into the read-only install"
                elif [ "$after_settings" != "${default_settings%$'\n'}" ]; then
                    verdict=FAIL; outcome="$outcome; config.ini is not the four default lines: $(echo "$after_settings" | tr '\n' ' ')"
                elif [ "$mode" = readonly-missing ]; then
                    outcome="$outcome; the player's copy written with the defaults, the install untouched"
                else
                    outcome="$outcome; config.ini written with the defaults"
                fi ;;
            *)
                if [ "$after_settings" != "$before_settings" ]; then
                    verdict=FAIL; outcome="$outcome; settings changed: $(echo "$after_settings" | tr '\n' ' ')"
                elif [ "$mode" = readonly ]; then
                    outcome="$outcome; the player's copy holds the settings, the install untouched"
                fi ;;
            esac
            [ -e "$GD_GAME/resources/config.ini.tmp" ] && { verdict=FAIL; outcome="$outcome; config.ini.tmp left behind"; }
        fi
        outcome=${outcome//"$dir/"/}
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$file" "$shown_mode" "$reached" "$outcome" "$verdict" $((SECONDS - t0)) >"$result"
        [ "$verdict" = pass ] || cp "$GD_LOG" "$work/results/$id.$variant.log"
    )
}

echo "robustness: ${#ids[@]} cases on the ${builds[*]} build(s)${sanitizer:+ (sanitizer build: $sanitizer)}"
for variant in "${builds[@]}"; do
    for n in "${!ids[@]}"; do
        [ -n "$only" ] && ! [[ "${ids[$n]}" =~ $only ]] && continue
        run_case "$n" "$variant" &
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    done
done
wait

# ---- the report -----------------------------------------------------------------
passed=0 failed=0 unreachable=0
rows=""
for variant in "${builds[@]}"; do
for n in "${!ids[@]}"; do
    id=${ids[$n]}
    [ -f "$work/results/$id.$variant" ] || continue
    IFS=$'\t' read -r file mode reached outcome verdict seconds <"$work/results/$id.$variant"
    case "$verdict" in
    pass) passed=$((passed + 1)); shown=pass ;;
    unreachable) unreachable=$((unreachable + 1)); shown="not yet reachable" ;;
    *) failed=$((failed + 1)); shown="**FAIL**"
       echo "FAIL $id on the $variant build ($file, $mode): $outcome" >&2
       [ -f "$work/results/$id.$variant.log" ] && sed 's/^/    | /' "$work/results/$id.$variant.log" | tail -n 15 >&2 ;;
    esac
    case "$reached" in
    start) reached="splash" ;; menu) reached="main menu" ;; stage[123]) reached="stage ${reached#stage}" ;;
    options) reached="options menu" ;; howto) reached="how to play" ;;
    lose) reached="lose scene, started directly" ;; cutscene[12]) reached="cutscene ${reached#cutscene}, started directly" ;;
    esac
    what=${expects[$n]}
    [ -n "${notes[$n]}" ] && what="$what (${notes[$n]})"
    [ "${kinds[$n]}" = machine ] && file="—" && mode="${notes[$n]}" && what=${expects[$n]}
    rows+="| $id | $variant | \`${file}\` | $mode | $reached | $what | $outcome | $shown |"$'\n'
done
done
total=$((SECONDS - started))
if [ -z "$only" ]; then
    mkdir -p "$(dirname "$out")"
    {
        echo "# Robustness"
        echo
        echo "Generated by \`tests/e2e/robustness.sh\` (part of \`scripts/test\`) — do not edit by hand."
        echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $jobs cases at a time, $total s in all."
        echo
        echo "Each case runs the real \`dyadra\` from a copy of the build's game folder with one file broken"
        echo "(or on an odd machine), under an X server of its own, driven by real key events (Escape skips"
        echo "the splash, Return plays, L and K skip stages 1 and 2, Down and Return open the other menus) to"
        echo "the first scene that reads the file, then for a few more frames. The lose scene and the"
        echo "cutscenes, which the game reaches only after minutes of play, are started directly by the game's"
        echo "own start-up with that scene first (\`dyadra_scene_probe\`). Passing means: the documented"
        echo "fallback or a line naming the file (said once, not every frame), no signal and no sanitizer"
        echo "report, frames still coming (an Expose event is answered from the frame loop), and"
        echo "config.ini exactly as the player left it. Audio is the silent output unless the case is about"
        echo "sound devices; the bloom's blur runs no passes instead of 20 (\`DYADRA_BLOOM_PASSES=0\`: its"
        echo "programs are still built, only the glow is missing), so that a software renderer runs enough"
        echo "frames in the time."
        echo
        if [ -n "$sanitizer" ]; then
            echo "Every case runs twice: on the plain game (\"plain\") and on the game built with AddressSanitizer"
            echo "and UndefinedBehaviorSanitizer (\"sanitizer\", \`build-asan\`), where a use of freed memory or"
            echo "undefined behaviour that the plain game survives ends the run with a report."
        else
            echo "Only the plain game ran (no sanitizer build was given)."
        fi
        echo
        echo "$passed passed, $failed failed, $unreachable not yet reachable."
        echo
        echo "| case | game | file | broken | reached at | expected | outcome | result |"
        echo "|---|---|---|---|---|---|---|---|"
        printf '%s' "$rows"
        if [ "$unreachable" -gt 0 ]; then
            echo
            echo "\"Not yet reachable\": no step of the tours opened the file in an unbroken run of this build"
            echo "(its scene is not in the build yet)."
        fi
    } >"$out"
    echo "robustness: wrote $out"
fi
echo "robustness: $passed passed, $failed failed, $unreachable not yet reachable, $total s"
[ "$baseline_ok" = 1 ] || { echo "robustness: the unbroken game printed errors (see above)" >&2; exit 1; }
[ "$failed" -eq 0 ]
