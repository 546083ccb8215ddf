#!/usr/bin/env bash
# Installing the game: `cmake --install` puts the game and its whole
# resources folder under a prefix, and the Debian package from CPack holds
# the same files under /usr with a desktop entry. Both installed copies start
# (from elsewhere, as an ordinary player, with the game folder read-only) and
# keep the player's settings in a per-user copy, never in the install.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
chmod 755 "$E2E_WORK" # the ordinary player below must reach the installs

# installed_files ROOT: the game's files under ROOT, one relative path a line.
resource_list() { (cd "$1" && find . -type f ! -name config.ini ! -name 'config.ini.tmp' ! -name .gitkeep | LC_ALL=C sort); }

# check_game_folder DIR: DIR holds the game and a copy of build/resources.
check_game_folder() {
    local dir=$1
    [ -x "$dir/dyadra" ] || e2e_fail "no executable $dir/dyadra"
    [ -d "$dir/resources" ] || e2e_fail "no $dir/resources"
    [ ! -e "$dir/resources/config.ini" ] || e2e_fail "the install carries a config.ini from the build folder"
    diff <(resource_list "$E2E_BUILD/resources") <(resource_list "$dir/resources") >"$E2E_WORK/diff.txt" ||
        e2e_fail "resources differ from the build's: $(head -n 20 "$E2E_WORK/diff.txt")"
    local f
    while read -r f; do
        cmp -s "$E2E_BUILD/resources/$f" "$dir/resources/$f" || e2e_fail "$dir/resources/$f differs from the build's"
    done < <(resource_list "$dir/resources")
    e2e_note "$dir: the game and $(resource_list "$dir/resources" | wc -l) resource files"
}

# check_desktop PREFIX_SHARE: desktop entry (and icon when the art exists).
check_desktop() {
    local share=$1 entry="$1/applications/dyadra.desktop" icon="$1/icons/hicolor/256x256/apps/dyadra.png"
    [ -f "$entry" ] || e2e_fail "no desktop entry $entry"
    local key
    for key in '^\[Desktop Entry\]$' '^Type=Application$' '^Name=Dyadra$' '^Exec=dyadra$' '^Categories=.*Game;'; do
        grep -qE "$key" "$entry" || e2e_fail "desktop entry lacks /$key/"
    done
    if [ -f "$E2E_BUILD/resources/Player_Sprite_Circle.png" ]; then
        [ -f "$icon" ] || e2e_fail "the art exists but no icon was installed"
        [ "$(identify -format '%w %h' "$icon")" = "256 256" ] || e2e_fail "icon is not 256x256"
        grep -qx 'Icon=dyadra' "$entry" || e2e_fail "desktop entry names no icon"
        e2e_note "icon $icon"
    else
        [ ! -e "$icon" ] || e2e_fail "an icon without the art"
        ! grep -q '^Icon=' "$entry" || e2e_fail "desktop entry names an icon that is not there"
        e2e_note "no art in this build: no icon, and the desktop entry names none"
    fi
}

# start_as_player LAUNCHER HOME: the installed game as uid 65534 from an
# unrelated folder, with its own home.
start_as_player() {
    local launcher=$1 home=$2
    mkdir -p "$home/cwd"
    chown -R 65534:65534 "$home"
    (cd "$home/cwd" && exec setpriv --reuid=65534 --regid=65534 --clear-groups \
        env HOME="$home" XDG_CONFIG_HOME= DYADRA_SILENT_AUDIO=1 "$launcher") >"$E2E_LOG" 2>&1 &
    E2E_GAME_PID=$!
    e2e_note "started $launcher as an ordinary player (pid $E2E_GAME_PID)"
}

# frames_ran: the game answered from its frame loop, so its first scene has
# been loaded.
frames_ran() { e2e_frames_ran 60; }

# Whether this build's first scene writes the settings file at all (the
# scene that reads them may not be in it yet): a writable copy of the build
# is asked once.
writes_settings_at_start() {
    if [ -z "${WRITES_SETTINGS:-}" ]; then
        local copy="$E2E_WORK/writable-copy" log="$E2E_LOG"
        mkdir -p "$copy" && cp -a "$E2E_BUILD/dyadra" "$E2E_BUILD/resources" "$copy/"
        rm -f "$copy/resources/config.ini"
        E2E_LOG="$E2E_WORK/control.log"
        (cd "$E2E_WORK" && exec env DYADRA_SILENT_AUDIO=1 "$copy/dyadra") >"$E2E_LOG" 2>&1 &
        E2E_GAME_PID=$!
        e2e_wait_window 60
        frames_ran
        WRITES_SETTINGS=no
        [ -s "$copy/resources/config.ini" ] && WRITES_SETTINGS=yes
        e2e_stop_game
        E2E_LOG="$log"
    fi
    [ "$WRITES_SETTINGS" = yes ]
}

# check_settings_go_to_the_player GAMEDIR HOME: the settings file the game
# writes at its first start lands in HOME/.config/dyadra, none in GAMEDIR.
check_settings_go_to_the_player() {
    local game=$1 home=$2 user="$2/.config/dyadra/config.ini"
    frames_ran
    [ ! -e "$game/resources/config.ini" ] || e2e_fail "settings were written into the install"
    if [ -s "$user" ]; then
        [ "$(cat "$user")" = "$(printf 'Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0')" ] ||
            e2e_fail "$user does not hold the four default lines: $(cat "$user")"
        e2e_note "first start wrote the defaults to $user"
    else
        e2e_note "no $user after the first frames"
    fi
}

# ---- cmake --install ------------------------------------------------------
if writes_settings_at_start; then
    e2e_note "this build writes the settings at its first start"
else
    e2e_note "this build writes no settings at its first start yet: the per-user copy is checked by the unit tests only"
fi
prefix="$E2E_WORK/prefix"
cmake --install "$E2E_BUILD" --prefix "$prefix" >"$E2E_WORK/install.log" || e2e_fail "cmake --install failed: $(tail "$E2E_WORK/install.log")"
check_game_folder "$prefix/lib/dyadra"
[ -L "$prefix/bin/dyadra" ] || e2e_fail "no link $prefix/bin/dyadra"
[ "$(readlink -f "$prefix/bin/dyadra")" = "$(readlink -f "$prefix/lib/dyadra/dyadra")" ] ||
    e2e_fail "$prefix/bin/dyadra leads to $(readlink -f "$prefix/bin/dyadra")"
check_desktop "$prefix/share"

start_as_player "$prefix/bin/dyadra" "$E2E_WORK/home1"
e2e_wait_window 60
check_settings_go_to_the_player "$prefix/lib/dyadra" "$E2E_WORK/home1"
[ "$WRITES_SETTINGS" = no ] || [ -s "$E2E_WORK/home1/.config/dyadra/config.ini" ] || e2e_fail "the installed game kept no settings"
# (a first start reads the missing config.ini, says so, and writes the defaults)
e2e_assert_not_log 'File was not successfully read.*[.](glsl|png|json|csv|wav|ogg)$|LINKING_FAILED|Texture array not built|GL_INVALID|Failed to initialize'
e2e_stop_game

# ---- the Debian package ---------------------------------------------------
cpack --config "$E2E_BUILD/CPackConfig.cmake" -B "$E2E_WORK/deb" >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(tail "$E2E_WORK/cpack.log")"
deb="$(ls "$E2E_WORK"/deb/dyadra_*.deb)"
e2e_note "package $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"
dpkg-deb -f "$deb" Package | grep -qx dyadra || e2e_fail "package name"
dpkg-deb -f "$deb" Depends | grep -q libglfw3 || e2e_fail "Depends lacks the window library: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Section | grep -qx games || e2e_fail "section"

# Installed into a scratch root with dpkg itself (the libraries it depends on
# are those of this machine, outside the scratch root).
root="$E2E_WORK/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >"$E2E_WORK/dpkg.log" 2>&1 ||
    e2e_fail "dpkg -i failed: $(tail "$E2E_WORK/dpkg.log")"
dpkg --root="$root" -s dyadra | grep -qx 'Status: install ok installed' || e2e_fail "dpkg does not list the package as installed"
check_game_folder "$root/usr/lib/dyadra"
[ "$(readlink "$root/usr/bin/dyadra")" = "../lib/dyadra/dyadra" ] || e2e_fail "usr/bin/dyadra is not the relative link"
check_desktop "$root/usr/share"
dpkg --root="$root" -L dyadra | grep -qx /usr/share/applications/dyadra.desktop || e2e_fail "dpkg does not own the desktop entry"
! file "$root/usr/lib/dyadra/dyadra" | grep -q 'not stripped' || e2e_fail "the packaged game is not stripped"

start_as_player "$root/usr/bin/dyadra" "$E2E_WORK/home2"
e2e_wait_window 60
check_settings_go_to_the_player "$root/usr/lib/dyadra" "$E2E_WORK/home2"
[ "$WRITES_SETTINGS" = no ] || [ -s "$E2E_WORK/home2/.config/dyadra/config.ini" ] || e2e_fail "the packaged game kept no settings"
e2e_assert_not_log 'File was not successfully read.*[.](glsl|png|json|csv|wav|ogg)$|LINKING_FAILED|Texture array not built|GL_INVALID|Failed to initialize'
e2e_stop_game

dpkg --root="$root" --force-script-chrootless -r dyadra >>"$E2E_WORK/dpkg.log" 2>&1 || e2e_fail "dpkg -r failed"
left="$(find "$root/usr" -type f 2>/dev/null | head -n 5 || true)"
[ -z "$left" ] || e2e_fail "files left after removal: $left"
e2e_pass
