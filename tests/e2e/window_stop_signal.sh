#!/usr/bin/env bash
# A stop signal ends a player's game at once even while its frame loop sleeps: here a hidden
# window with nothing due, whose loop waits for input with no time-out at all. The game must
# end within a few seconds with the signal's exit code.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null

xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    work=$1; shift
    "$@" > "$work/out.txt" 2> "$work/err.txt" &
    pid=$!
    wid=""
    for i in $(seq 1 300); do
        wid=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    if [ -z "$wid" ]; then echo "no window appeared"; kill -KILL $pid; exit 1; fi
    sleep 4                     # the menu comes in and goes still
    xdotool windowunmap "$wid"  # as a minimised window: nothing is drawn, nothing is due
    sleep 3                     # the loop falls asleep
    kill -TERM "$pid"
    for i in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the hidden game was still running 5 s after SIGTERM"
        kill -KILL "$pid"; exit 1
    fi
    wait "$pid"
    code=$?
    if [ "$code" -ne 143 ]; then echo "the game ended with $code, not 143"; exit 1; fi
' _ "$work" "$app" --window 800x600 --profile "$work/profile" --log-level info
result=$?
if [ "$result" -ne 0 ]; then
    cat "$work/out.txt" "$work/err.txt"
    exit 1
fi
echo "stop signal test passed: a sleeping hidden game ended at once on SIGTERM"
