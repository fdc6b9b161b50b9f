#!/usr/bin/env bash
# The Debian package end to end: scripts/package makes veltrix_<version>_<arch>.deb from this
# build's install rules, into a folder named relative to where it is run, which holds a .cpack
# folder of the user's that it must leave alone. The package is unpacked into a clean root, and
# what it holds is checked and run there: the desktop entry, the AppStream metadata, the icons,
# vtx with its manual page and completion (which learns the commands from the installed vtx),
# vtx check over the installed puzzles, and the installed window started once under Xvfb
# through the installed launcher.
#   package.sh BUILD_DIR
# Exits 77 (skipped) only when the X server cannot start, after every other check has passed.
set -euo pipefail

build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/xsession.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$work/caller/out/veltrix_${version}_${arch}.deb"
mkdir -p "$work/caller/out/.cpack"
echo mine >"$work/caller/out/.cpack/note"
(cd "$work/caller" && "$here/../../scripts/package" --from "$build" out) >"$work/cpack.log" 2>&1 ||
    fail "scripts/package failed: $(tail -n 20 "$work/cpack.log")"
[ "$(cat "$work/caller/out/.cpack/note" 2>/dev/null)" = mine ] ||
    fail "scripts/package touched the folder .cpack it found in its output folder"
made=$(cd "$work/caller/out" && find . -mindepth 1 ! -path ./.cpack ! -path ./.cpack/note)
[ "$made" = "./$(basename "$deb")" ] ||
    fail "scripts/package left in out/, relative to where it ran: $made; printed $(cat "$work/cpack.log")"
[ "$(dpkg-deb --field "$deb" Package)" = veltrix ] || fail "the package is not named veltrix"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
    fail "the package does not depend on Qt: $(dpkg-deb --field "$deb" Depends)"

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
for file in bin/veltrix bin/veltrix-launch bin/vtx libexec/veltrix/vtx-draw share/man/man1/vtx.1 \
    share/bash-completion/completions/vtx share/applications/org.veltrix.Veltrix.desktop \
    share/metainfo/org.veltrix.Veltrix.metainfo.xml \
    share/icons/hicolor/scalable/apps/org.veltrix.Veltrix.svg \
    share/icons/hicolor/48x48/apps/org.veltrix.Veltrix.png \
    share/icons/hicolor/256x256/apps/org.veltrix.Veltrix.png \
    share/veltrix/settings.ini share/veltrix/Puzzles/Veltrix5.vtx \
    share/veltrix/Puzzles/LineMagic/Basic/LineMagic-10x10-1.vtx; do
    [ -e "$usr/$file" ] || fail "the package does not hold /usr/$file"
done
extra=$(cd "$root" && find . -type f |
    grep -v -e '^\./usr/bin/' -e '^\./usr/share/' -e '^\./usr/libexec/veltrix/vtx-draw$' || true)
[ -z "$extra" ] || fail "the package holds files outside /usr/bin, /usr/share and vtx's drawing program: $extra"

# The desktop entry starts the launcher where the package puts it and names the icon.
entry="$usr/share/applications/org.veltrix.Veltrix.desktop"
grep -qx 'Exec=/usr/bin/veltrix-launch' "$entry" || fail "the desktop entry runs $(grep ^Exec= "$entry")"
grep -qx 'Icon=org.veltrix.Veltrix' "$entry" || fail "the desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate refuses the desktop entry"
fi
appstreamcli validate --no-net "$usr/share/metainfo/org.veltrix.Veltrix.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || fail "appstreamcli refuses the metadata: $(cat "$work/appstream.log")"
grep -q "release version=\"$version\"" "$usr/share/metainfo/org.veltrix.Veltrix.metainfo.xml" ||
    fail "the metadata names no release $version"
file "$usr/share/icons/hicolor/48x48/apps/org.veltrix.Veltrix.png" | grep -q '48 x 48' ||
    fail "the 48 x 48 icon is $(file -b "$usr/share/icons/hicolor/48x48/apps/org.veltrix.Veltrix.png")"

# The installed vtx: its version, its manual page, and no fault in the installed puzzles.
"$usr/bin/vtx" --version | grep -qF "$version" || fail "vtx --version says $("$usr/bin/vtx" --version)"
if command -v groff >/dev/null; then
    groff -man -Tutf8 -ww -z "$usr/share/man/man1/vtx.1" 2>"$work/man.log" || true
    [ ! -s "$work/man.log" ] || fail "the manual page has faults: $(cat "$work/man.log")"
fi
# vtx hands its drawing to the program the package puts beside it.
"$usr/bin/vtx" render "$usr/share/veltrix/Puzzles/Veltrix5.vtx" -o "$work/drawn.png" 2>"$work/render.log" ||
    fail "the installed vtx cannot draw: $(cat "$work/render.log")"
file "$work/drawn.png" | grep -q 'PNG image' || fail "the installed vtx drew $(file -b "$work/drawn.png")"
mapfile -t puzzles < <(find "$usr/share/veltrix/Puzzles" -name '*.vtx' | sort)
[ "${#puzzles[@]}" -ge 80 ] || fail "only ${#puzzles[@]} puzzles are installed"
"$usr/bin/vtx" check "${puzzles[@]}" >"$work/check.log" 2>&1 ||
    fail "the installed vtx finds fault with the installed puzzles: $(grep -v ': ok:' "$work/check.log")"

# The completion learns the commands, options and choices from the installed vtx.
complete_line() {
    PATH="$usr/bin:$PATH" bash -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _vtx
        echo "${COMPREPLY[*]}"' _ "$usr/share/bash-completion/completions/vtx" "$@"
}
[ "$(complete_line vtx ren)" = render ] || fail "vtx ren completes to $(complete_line vtx ren)"
[ "$(complete_line vtx render --style '')" = "window print" ] ||
    fail "render --style completes to $(complete_line vtx render --style '')"
complete_line vtx generate --sy | grep -qx -- --symmetry || fail "generate --sy does not complete"
[ "$(complete_line vtx hint --level '')" = "nudge technique place full" ] ||
    fail "hint --level completes to $(complete_line vtx hint --level '')"
[ "$(complete_line vtx generate --grade ex)" = extreme ] ||
    fail "generate --grade ex completes to $(complete_line vtx generate --grade ex)"
# A list of techniques completes its last one.
[ "$(complete_line vtx generate --require x-wing,sword)" = x-wing,swordfish ] ||
    fail "generate --require x-wing,sword completes to $(complete_line vtx generate --require x-wing,sword)"

# The installed window, once, through the installed launcher: it makes the working folder from
# the installed data and opens; File, Exit writes the settings.
start_x 1024x768
export QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$work/data-home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset VELTRIX_DATA VELTRIX_PROGRAM
"$usr/bin/veltrix-launch" >"$work/program.log" 2>&1 &
veltrix=$!
wait_for xdotool search --name '^Veltrix - Unknown$' || fail "the installed window did not open"
[ -f "$XDG_DATA_HOME/veltrix/Puzzles/Veltrix5.vtx" ] || fail "the launcher made no working folder"
main=$(xdotool search --name '^Veltrix - Unknown$' | head -n1)
rm "$XDG_DATA_HOME/veltrix/settings.ini"
close_by_file_exit "$main" || fail "File, Exit did not end the installed program"
wait "$veltrix" || fail "the installed program ended with an error"
veltrix=
[ -f "$XDG_DATA_HOME/veltrix/settings.ini" ] || fail "the settings were not written"
echo "PASS: $(basename "$deb") installs and runs: vtx $version, ${#puzzles[@]} puzzles, the window"
