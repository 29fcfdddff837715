#!/usr/bin/env bash
# Runs the game in the background on the current display, waits for its window and for a file
# the game writes once it is ready (a screenshot), clicks one point of the window with xdotool
# as a player's mouse would, and ends with the game's own exit code.
# Usage: window_click.sh OUT ERR READY_FILE X Y APP [ARGS...]
set -u
out=$1 err=$2 ready=$3 x=$4 y=$5
shift 5
"$@" > "$out" 2> "$err" &
pid=$!
wid=""
for i in $(seq 1 300); do
    wid=$(xdotool search --name '^Lustrane$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && [ -f "$ready" ] && break
    sleep 0.1
done
if [ -z "$wid" ]; then echo "no window appeared"; kill $pid; exit 1; fi
xdotool mousemove --window "$wid" "$x" "$y" click 1
wait $pid
