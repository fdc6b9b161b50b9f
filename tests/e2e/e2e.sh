#!/usr/bin/env bash
# The real program, installed with "cmake --install" into a folder of its own and started by
# the installed desktop entry's launcher in an X server of its own: the launcher makes a fresh
# per-user working folder from the installed data, then the window is clicked and typed at
# with xdotool and looked at through screenshots. Closing it must write settings.ini.
#   e2e.sh BUILD_DIR XWDTOOL OUTPUT.png
# Exits 77 (skipped) only when the X server cannot start.
set -euo pipefail

build=$1 xwdtool=$2 output=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
. "$here/xsession.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
for file in bin/veltrix bin/veltrix-launch share/veltrix/settings.ini \
    share/veltrix/Puzzles/Veltrix5.vtx share/veltrix/Puzzles/Jigsaw/Basic/Jigsaw-9x9-1.vtx \
    share/applications/org.veltrix.Veltrix.desktop; do
    [ -e "$prefix/$file" ] || fail "cmake --install did not install $file"
done
# vtx, when built, comes with its manual page and checks the installed puzzles.
if [ -e "$build/cli/vtx" ]; then
    [ -e "$prefix/share/man/man1/vtx.1" ] || fail "cmake --install did not install vtx.1"
    "$prefix/bin/vtx" check "$prefix"/share/veltrix/Puzzles/*/*/*.vtx >"$work/vtx.log" ||
        fail "the installed vtx finds fault with the installed puzzles: $(cat "$work/vtx.log")"
    "$prefix/bin/vtx" render "$prefix/share/veltrix/Puzzles/Veltrix5.vtx" -o "$work/drawn.svg" \
        2>"$work/render.log" || fail "the installed vtx cannot draw: $(cat "$work/render.log")"
fi
launcher=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.veltrix.Veltrix.desktop")
[ "$launcher" = "$prefix/bin/veltrix-launch" ] || fail "the desktop entry runs $launcher"

start_x 1024x768
export QT_QPA_PLATFORM=xcb
export XDG_DATA_HOME="$work/data-home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
folder="$XDG_DATA_HOME/veltrix"

unset VELTRIX_DATA VELTRIX_PROGRAM
"$launcher" >"$work/program.log" 2>&1 &
veltrix=$!

shot() { xwd -root -silent >"$work/shot.xwd"; }
board() { shot && "$xwdtool" board "$work/shot.xwd"; }
pixel() { "$xwdtool" pixel "$work/shot.xwd" "$1" "$2"; }
count() { "$xwdtool" count "$work/shot.xwd" "$@"; }
# Waits for the board to be drawn with this cell size, and reads its place.
expect_board() {
    wait_for test "$(board | cut -d' ' -f3-)" = "$1 4" ||
        fail "no 4x4 board with cells of $1 pixels; found: $(board)"
    read -r left top cell dim <<<"$(board)"
}
cell_x() { echo $((left + $2 * cell + cell / 2)); }
cell_y() { echo $((top + $1 * cell + cell / 2)); }
click_cell() { xdotool mousemove "$(cell_x "$1" "$2")" "$(cell_y "$1" "$2")" click 1; }
click_bar() { xdotool mousemove "$(cell_x 0 "$1")" "$(cell_y 4 0)" click 1; }
# The background pixel of cell (row, col); row 4 is the alphabet bar.
cell_color() { pixel $((left + $2 * cell + 2 + ($1 == 4 ? 2 : 0))) $((top + $1 * cell + 2 + ($1 == 4 ? 2 : 0))); }
expect_color() {
    local got
    got=$(cell_color "$1" "$2")
    [ "$got" = "$3" ] || fail "cell ($1, $2) is $got, not $3 ($4)"
}

# The first start makes the working folder; the window opens on an empty 4 x 4 puzzle at the
# shipped zoom of 4.
wait_for test -f "$folder/settings.ini" || fail "the working folder was not made"
[ -f "$folder/Puzzles/Veltrix5.vtx" ] || fail "the sample puzzles were not copied"
wait_for xdotool search --name '^Veltrix - Unknown$' || fail "no window titled Veltrix - Unknown"
expect_board 40
[ "$(pixel $((left - 5)) $((top + 5)))" = A9A9A9 ] || fail "the background is not dark grey"
for c in 0 1 2 3; do
    expect_color 0 "$c" FFFFFF "an empty cell"
    expect_color 4 "$c" AAFFAA "a symbol allowed in the selected cell"
done

# Select a cell, enter the symbol 1 from the bar, then select a cell in the same row: there
# the bar shows 1 as not allowed.
click_cell 0 0
wait_for test "$(shot && cell_color 0 0)" = CCCCCC || fail "the clicked cell is not selected"
click_bar 0
wait_for test "$(shot && count $((left + 1)) $((top + 1)) $((cell - 2)) $((cell - 2)) AA0000)" -gt 20 ||
    fail "no dark red symbol in the cell"
click_cell 0 1
wait_for test "$(shot && cell_color 4 0)" = FFAAAA || fail "the bar does not refuse the symbol 1"
expect_color 0 1 CCCCCC "the selected cell"
expect_color 4 1 AAFFAA "an allowed symbol"
"$xwdtool" png "$work/shot.xwd" "$output" $((left - 40)) $((top - 60)) $((4 * cell + 80)) $((5 * cell + 120))

# The plus key zooms in.
xdotool key plus
expect_board 50

# File, Exit closes the window and writes the settings.
close_by_file_exit "$(xdotool search --name '^Veltrix - ')" ||
    fail "the program did not end after File, Exit"
status=0
wait "$veltrix" || status=$?
veltrix=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$(sed -n 2p "$folder/settings.ini")" = $'5\r' ] ||
    fail "settings.ini does not hold the zoom 5: $(cat -A "$folder/settings.ini")"
[ "$(wc -l <"$folder/settings.ini")" -eq 15 ] || fail "settings.ini has not fifteen lines"
echo "PASS: the window opened, took clicks and keys, and wrote settings.ini at the close"
