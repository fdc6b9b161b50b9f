#!/bin/sh
# Starts Veltrix in its per-user working folder, $XDG_DATA_HOME/veltrix (by default
# ~/.local/share/veltrix), where it finds settings.ini and the Puzzles folder. The first start
# makes the folder from the shipped data; after that the folder is the user's and nothing in it
# is ever replaced.
#   VELTRIX_DATA     the shipped data (default: share/veltrix beside this script's folder)
#   VELTRIX_PROGRAM  the program (default: veltrix beside this script)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
data=${VELTRIX_DATA:-$here/../share/veltrix}
program=${VELTRIX_PROGRAM:-$here/veltrix}
work=${XDG_DATA_HOME:-$HOME/.local/share}/veltrix

if [ ! -e "$work" ]; then
    # Filled beside the final place and then renamed, so an interrupted first start leaves no
    # half-made folder behind.
    parent=$(dirname "$work")
    mkdir -p "$parent"
    seed=$(mktemp -d "$parent/.veltrix-seed.XXXXXX")
    cp "$data/settings.ini" "$seed/"
    cp -R "$data/Puzzles" "$seed/"
    mv "$seed" "$work" || rm -rf "$seed"
fi

cd "$work"
exec "$program" "$@"
