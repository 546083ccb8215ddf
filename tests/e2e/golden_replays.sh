#!/usr/bin/env bash
# The golden replays (tests/replays/, made by scripts/record-golden) verify
# in the real binary with no display at all: each prints one line
# "replay ok <frames> <score> <checksum>" and exits 0; the whole game
# (game-normal, its three stages in one file) as well as each stage. The
# stages' files are of the first format, which the game still reads. A copy cut short
# exits 2 with a line naming the file and the fault; so does a missing file.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
game="$E2E_BUILD/dyadra"
golden="$(cd "$(dirname "$0")/../replays" && pwd)"
out="$E2E_WORK/out.txt"

# verify EXPECTED_STATUS FILE: the check without a display.
verify() {
    local expected=$1 status=0
    env -u DISPLAY "$game" --verify-replay "$2" >"$out" 2>"$E2E_WORK/err.txt" </dev/null || status=$?
    [ "$status" -eq "$expected" ] || e2e_fail "--verify-replay $2 exited $status, expected $expected: $(cat "$out")"
    [ "$(wc -l <"$out")" -eq 1 ] || e2e_fail "--verify-replay $2 printed more than one line: $(cat "$out")"
}

count=0
start=$(date +%s%N)
for f in "$golden"/*.dyreplay; do
    verify 0 "$f"
    grep -qE '^replay ok [0-9]+ -?[0-9]+ [0-9a-f]{16}$' "$out" || e2e_fail "$(basename "$f"): $(cat "$out")"
    e2e_note "$(basename "$f"): $(cat "$out")"
    count=$((count + 1))
done
[ "$count" -ge 4 ] || e2e_fail "only $count golden replays in $golden"
[ -f "$golden/game-normal.dyreplay" ] || e2e_fail "no whole game among the golden replays"
e2e_note "verified $count in $(( ($(date +%s%N) - start) / 1000000 )) ms"

head -c 4000 "$golden/stage1-normal.dyreplay" >"$E2E_WORK/cut.dyreplay"
verify 2 "$E2E_WORK/cut.dyreplay"
grep -q "cut.dyreplay: truncated or corrupt" "$out" || e2e_fail "a cut replay: $(cat "$out")"

verify 2 "$E2E_WORK/none.dyreplay"
grep -q "none.dyreplay: cannot be read" "$out" || e2e_fail "a missing replay: $(cat "$out")"
e2e_pass
