#!/usr/bin/env bash
# The generated pictures and sounds are the same on every machine:
#  1. the build's set matches the committed hash list;
#  2. the generator run again under a fontconfig that knows no fonts at all
#     (what a fresh machine's substitutions come down to) makes the same
#     files: every face is read from its file, none is looked up by name;
#  3. a missing font file stops the generator with a message naming it.
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$root/scripts/asset-hashes" "$build/resources" || fail "the build's pictures and sounds are not the listed ones"

mkdir -p "$work/fc"
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' >"$work/fc/fonts.conf"
FONTCONFIG_FILE="$work/fc/fonts.conf" XDG_CACHE_HOME="$work/cache" \
    "$build/tools/assetgen/assetgen" "$work/fresh" 2 >"$work/fresh.log" 2>&1 ||
    fail "assetgen failed without fontconfig's fonts: $(tail -n 5 "$work/fresh.log")"
# The icons are drawn by another tool; everything else in the list is the generator's.
grep -v '/Icon_[0-9]*\.png$' "$root/tools/assetgen/generated.sha256" >"$work/expected.sha256"
(cd "$work/fresh" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum) >"$work/fresh.sha256"
diff "$work/expected.sha256" "$work/fresh.sha256" >"$work/diff.txt" ||
    fail "a run without fontconfig's fonts drew other files: $(head -n 20 "$work/diff.txt")"
echo "$(wc -l <"$work/fresh.sha256") files identical without fontconfig's fonts"

mkdir -p "$work/fonts"
for f in /usr/share/fonts/truetype/dejavu/*.ttf; do
    [ "$(basename "$f")" = DejaVuSans-ExtraLight.ttf ] || ln -s "$f" "$work/fonts/"
done
if ASSETGEN_FONT_DIR="$work/fonts" "$build/tools/assetgen/assetgen" "$work/partial" 2 >"$work/partial.log" 2>&1; then
    fail "assetgen went on without DejaVuSans-ExtraLight.ttf"
fi
grep -q "$work/fonts/DejaVuSans-ExtraLight.ttf is missing" "$work/partial.log" ||
    fail "the message does not name the missing file: $(cat "$work/partial.log")"
[ -z "$(find "$work/partial" -name '*.png' 2>/dev/null)" ] || fail "pictures were drawn without the font"
echo "a missing font file stops the generator: $(head -n 1 "$work/partial.log")"
