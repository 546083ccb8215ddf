#!/usr/bin/env bash
# Installing the game: `cmake --install` puts the game in <prefix>/games and
# its whole resources folder in <prefix>/share/games/dyadra, with a desktop
# entry, AppStream metadata, icons in several sizes and a manual page; CPack
# makes the same files under /usr as two Debian packages (dyadra and the
# architecture-independent dyadra-data), which lintian finds clean. Both
# installed copies start (from elsewhere, as an ordinary player, with the
# install read-only to them) and keep the player's settings in a per-user
# copy, never in the install.
#
# As root the player is uid 65534 (setpriv); as an ordinary user the player
# is that user, the prefix made read-only, and dpkg runs through sudo.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"
chmod 755 "$E2E_WORK" # the ordinary player below must reach the installs
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

# resource_list ROOT: the game's files under ROOT, one relative path a line.
resource_list() { (cd "$1" && find . -type f ! -name config.ini ! -name 'config.ini.tmp' ! -name .gitkeep | LC_ALL=C sort); }

# check_data_folder DIR: DIR/resources is a copy of build/resources.
check_data_folder() {
    local dir=$1
    [ -d "$dir/resources" ] || e2e_fail "no $dir/resources"
    [ ! -e "$dir/resources/config.ini" ] || e2e_fail "the install carries a config.ini from the build folder"
    diff <(resource_list "$E2E_BUILD/resources") <(resource_list "$dir/resources") >"$E2E_WORK/diff.txt" ||
        e2e_fail "resources differ from the build's: $(head -n 20 "$E2E_WORK/diff.txt")"
    local f
    while read -r f; do
        cmp -s "$E2E_BUILD/resources/$f" "$dir/resources/$f" || e2e_fail "$dir/resources/$f differs from the build's"
    done < <(resource_list "$dir/resources")
    e2e_note "$dir: $(resource_list "$dir/resources" | wc -l) resource files"
}

# check_desktop SHARE: desktop entry, metainfo, manual page (and icons when the art exists).
check_desktop() {
    local share=$1 entry="$1/applications/io.github.dyadra.Dyadra.desktop"
    [ -f "$entry" ] || e2e_fail "no desktop entry $entry"
    local key
    for key in '^\[Desktop Entry\]$' '^Type=Application$' '^Name=Dyadra$' '^Exec=dyadra$' '^Categories=.*Game;' \
        '^StartupWMClass=Dyadra$'; do
        grep -qE "$key" "$entry" || e2e_fail "desktop entry lacks /$key/"
    done
    appstreamcli validate --no-net "$share/metainfo/io.github.dyadra.Dyadra.metainfo.xml" >"$E2E_WORK/appstream.txt" 2>&1 ||
        e2e_fail "AppStream metadata not valid: $(cat "$E2E_WORK/appstream.txt")"
    zcat "$share/man/man6/dyadra.6.gz" | grep -q '^\.TH DYADRA 6' || e2e_fail "no manual page dyadra(6)"
    if [ -f "$E2E_BUILD/resources/Player_Sprite_Circle.png" ]; then
        local size
        for size in 16 32 48 64 128 256; do
            local icon="$share/icons/hicolor/${size}x${size}/apps/dyadra.png"
            [ -f "$icon" ] || e2e_fail "no icon $icon"
            [ "$(identify -format '%w %h' "$icon")" = "$size $size" ] || e2e_fail "$icon is not ${size}x${size}"
        done
        grep -qx 'Icon=dyadra' "$entry" || e2e_fail "desktop entry names no icon"
        e2e_note "icons in six sizes under $share/icons/hicolor"
    else
        [ ! -e "$share/icons/hicolor/256x256/apps/dyadra.png" ] || e2e_fail "an icon without the art"
        ! grep -q '^Icon=' "$entry" || e2e_fail "desktop entry names an icon that is not there"
        e2e_note "no art in this build: no icon, and the desktop entry names none"
    fi
}

# start_as_player LAUNCHER HOME: the installed game as an ordinary player
# from an unrelated folder, with its own home.
start_as_player() {
    local launcher=$1 home=$2 as=()
    mkdir -p "$home/cwd"
    if [ "$(id -u)" -eq 0 ]; then
        chown -R 65534:65534 "$home"
        as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    (cd "$home/cwd" && exec "${as[@]}" env HOME="$home" XDG_CONFIG_HOME= DYADRA_SILENT_AUDIO=1 "$launcher") \
        >"$E2E_LOG" 2>&1 &
    E2E_GAME_PID=$!
    e2e_note "started $launcher as an ordinary player (pid $E2E_GAME_PID)"
}

# check_settings_go_to_the_player DATADIR HOME: the settings file the game
# writes at its first start lands in HOME/.config/dyadra, none in DATADIR.
check_settings_go_to_the_player() {
    local data=$1 home=$2 user="$2/.config/dyadra/config.ini"
    e2e_frames_ran 60
    e2e_wait_until 30 test -s "$user" || e2e_fail "the installed game kept no settings in $user"
    [ ! -e "$data/resources/config.ini" ] || e2e_fail "settings were written into the install"
    [ "$(cat "$user")" = "$(printf 'Master: 0.5\nBGM: 0.5\nSFX: 0.5\nFullscreen: 0')" ] ||
        e2e_fail "$user does not hold the four default lines: $(cat "$user")"
    e2e_assert_log "First run: wrote the default settings to $user"
    e2e_note "first start wrote the defaults to $user"
}

# ---- cmake --install ------------------------------------------------------
prefix="$E2E_WORK/prefix"
cmake --install "$E2E_BUILD" --prefix "$prefix" >"$E2E_WORK/install.log" || e2e_fail "cmake --install failed: $(tail "$E2E_WORK/install.log")"
[ -x "$prefix/games/dyadra" ] || e2e_fail "no executable $prefix/games/dyadra"
check_data_folder "$prefix/share/games/dyadra"
check_desktop "$prefix/share"
[ "$(id -u)" -eq 0 ] || chmod -R a-w "$prefix"

start_as_player "$prefix/games/dyadra" "$E2E_WORK/home1"
e2e_wait_window 60
check_settings_go_to_the_player "$prefix/share/games/dyadra" "$E2E_WORK/home1"
e2e_assert_not_log 'File was not successfully read.*[.](glsl|png|json|csv|wav|ogg)$|LINKING_FAILED|Texture array not built|GL_INVALID|Failed to initialize|Window icon not set'
e2e_stop_game
chmod -R u+w "$prefix"

# ---- the Debian packages --------------------------------------------------
cpack --config "$E2E_BUILD/CPackConfig.cmake" -B "$E2E_WORK/deb" >"$E2E_WORK/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(tail "$E2E_WORK/cpack.log")"
deb="$(ls "$E2E_WORK"/deb/dyadra_*.deb)"
data_deb="$(ls "$E2E_WORK"/deb/dyadra-data_*_all.deb)"
e2e_note "packages $(basename "$deb") ($(du -k "$deb" | cut -f1) kB), $(basename "$data_deb") ($(du -k "$data_deb" | cut -f1) kB)"
dpkg-deb -f "$deb" Package | grep -qx dyadra || e2e_fail "package name"
dpkg-deb -f "$deb" Depends | grep -q libglfw3 || e2e_fail "Depends lacks the window library: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'dyadra-data (= ' || e2e_fail "Depends lacks the data package"
dpkg-deb -f "$deb" Section | grep -qx games || e2e_fail "section"
dpkg-deb -f "$data_deb" Architecture | grep -qx all || e2e_fail "the data package is not architecture-independent"

# lintian, pedantic: no error and no warning.
command -v lintian >/dev/null || e2e_fail "lintian is not installed (scripts/setup-deps installs it)"
lintian -EvIL +pedantic --fail-on error,warning "$deb" "$data_deb" >"$E2E_WORK/lintian.txt" 2>&1 ||
    e2e_fail "lintian: $(grep -vE '^(N: |running with root)' "$E2E_WORK/lintian.txt" | head -n 20)"
! grep -qE '^[EW]: ' "$E2E_WORK/lintian.txt" || e2e_fail "lintian: $(grep -E '^[EW]: ' "$E2E_WORK/lintian.txt" | head -n 20)"
e2e_note "lintian -EvIL +pedantic: no error or warning, $(grep -cE '^[IPX]: ' "$E2E_WORK/lintian.txt" || true) other tags"

# Installed into a scratch root with dpkg itself (the libraries it depends on
# are those of this machine, outside the scratch root).
root="$E2E_WORK/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
$SUDO dpkg --root="$root" --force-depends --force-script-chrootless -i "$data_deb" "$deb" >"$E2E_WORK/dpkg.log" 2>&1 ||
    e2e_fail "dpkg -i failed: $(tail "$E2E_WORK/dpkg.log")"
for p in dyadra dyadra-data; do
    dpkg --root="$root" -s "$p" | grep -qx 'Status: install ok installed' || e2e_fail "dpkg does not list $p as installed"
done
[ -x "$root/usr/games/dyadra" ] || e2e_fail "no /usr/games/dyadra"
check_data_folder "$root/usr/share/games/dyadra"
check_desktop "$root/usr/share"
dpkg --root="$root" -L dyadra | grep -qx /usr/share/applications/io.github.dyadra.Dyadra.desktop || e2e_fail "dpkg does not own the desktop entry"
! file "$root/usr/games/dyadra" | grep -q 'not stripped' || e2e_fail "the packaged game is not stripped"

start_as_player "$root/usr/games/dyadra" "$E2E_WORK/home2"
e2e_wait_window 60
check_settings_go_to_the_player "$root/usr/share/games/dyadra" "$E2E_WORK/home2"
e2e_assert_not_log 'File was not successfully read.*[.](glsl|png|json|csv|wav|ogg)$|LINKING_FAILED|Texture array not built|GL_INVALID|Failed to initialize|Window icon not set'
e2e_stop_game

$SUDO dpkg --root="$root" --force-script-chrootless -r dyadra dyadra-data >>"$E2E_WORK/dpkg.log" 2>&1 || e2e_fail "dpkg -r failed"
left="$(find "$root/usr" -type f 2>/dev/null | head -n 5 || true)"
[ -z "$left" ] || e2e_fail "files left after removal: $left"
[ -z "$SUDO" ] || $SUDO rm -rf "$root"
e2e_pass
