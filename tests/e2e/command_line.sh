#!/usr/bin/env bash
# The real binary's command line and its start-up messages: --help and
# --version print and exit 0 (the version is CMake's project version), an
# unknown flag prints the usage and exits 2, a missing or empty resources
# folder and a machine without a display each end the start with one line
# saying so and status 1.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
game="$E2E_BUILD/dyadra"
out="$E2E_WORK/out.txt"
err="$E2E_WORK/err.txt"

# run EXPECTED_STATUS ARG...: the game with ARGs, stdout and stderr kept apart.
run() {
    local expected=$1 status=0
    shift
    "$@" >"$out" 2>"$err" </dev/null || status=$?
    [ "$status" -eq "$expected" ] || e2e_fail "$* exited $status, expected $expected: $(cat "$out" "$err" | head -n 5)"
}

version="$(sed -n 's/^project(Dyadra VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")"
[ -n "$version" ] || e2e_fail "no project version in CMakeLists.txt"
run 0 "$game" --version
[ "$(cat "$out")" = "dyadra $version" ] || e2e_fail "--version printed '$(cat "$out")'"

run 0 "$game" --help
for flag in --help --version --windowed --fullscreen; do
    grep -qE "^  $flag " "$out" || e2e_fail "--help does not list $flag: $(cat "$out")"
done
[ ! -s "$err" ] || e2e_fail "--help wrote to stderr: $(cat "$err")"

for bad in --bogus -x windowed "--version=1"; do
    run 2 "$game" "$bad"
    head -n 1 "$err" | grep -q "^dyadra: " || e2e_fail "$bad: no one-line reason first: $(cat "$err")"
    grep -q '^Usage: dyadra' "$err" || e2e_fail "$bad: no usage on stderr: $(cat "$err")"
    [ ! -s "$out" ] || e2e_fail "$bad: wrote to stdout"
done
e2e_note "--version, --help and bad arguments (status 2) answer as they should"

# A game folder without resources, then with an empty one.
lone="$E2E_WORK/lone"
mkdir -p "$lone"
cp "$game" "$lone/dyadra"
for state in missing empty; do
    [ "$state" = missing ] || mkdir -p "$lone/resources"
    run 1 "$lone/dyadra"
    [ "$(cat "$out" "$err" | wc -l)" -eq 1 ] || e2e_fail "resources $state: not one line: $(cat "$out" "$err")"
    grep -qF "$lone/resources is missing or empty" "$out" || e2e_fail "resources $state: the line names no folder: $(cat "$out")"
done
e2e_note "no resources: $(cat "$out")"

# No display: GLFW's own reason.
run 1 env -u DISPLAY -u WAYLAND_DISPLAY "$game"
grep -q '^Could not initialize GLFW: .\+' "$out" || e2e_fail "no display: $(cat "$out" "$err")"
e2e_note "no display: $(grep '^Could not initialize GLFW' "$out")"
e2e_pass
