#!/usr/bin/env bash
# The launcher's first start, several at once (a double click, a desktop restoring a session):
# the working folder ends up holding exactly the shipped data, no start leaves a seed folder
# anywhere, and every start runs the program in the working folder. Repeated, since the starts
# must overlap for a fault to show.
#   launch.sh LAUNCHER DATA_DIR
set -euo pipefail

launcher=$1 data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What the working folder must hold: the shipped settings and puzzles, nothing more.
mkdir "$work/shipped"
cp "$data/settings.ini" "$work/shipped/"
cp -R "$data/Puzzles" "$work/shipped/"

starts=4
for round in $(seq 8); do
    home="$work/home$round"
    mkdir "$home"
    pids=()
    for start in $(seq "$starts"); do
        # The program only says where it was started.
        XDG_DATA_HOME="$home/data" VELTRIX_DATA="$data" VELTRIX_PROGRAM=/bin/sh \
            "$launcher" -c 'pwd -P >"$0"' "$home/started.$start" 2>"$home/launch.$start.log" &
        pids+=($!)
    done
    for start in $(seq "$starts"); do
        wait "${pids[$((start - 1))]}" ||
            fail "start $start of round $round failed: $(cat "$home/launch.$start.log")"
        [ ! -s "$home/launch.$start.log" ] ||
            fail "start $start of round $round complained: $(cat "$home/launch.$start.log")"
        [ "$(cat "$home/started.$start")" = "$(cd "$home/data/veltrix" && pwd -P)" ] ||
            fail "start $start of round $round ran the program in $(cat "$home/started.$start")"
    done
    seeds=$(find "$home" -name '.veltrix-seed.*')
    [ -z "$seeds" ] || fail "round $round left seed folders behind: $seeds"
    diff -r "$work/shipped" "$home/data/veltrix" >"$home/diff" ||
        fail "round $round's working folder is not the shipped data: $(cat "$home/diff")"
done
echo "PASS: $starts first starts at once, $round times: one working folder of the shipped data,"
echo "      no seed left behind, the program started in it each time"
