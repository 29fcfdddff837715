#!/usr/bin/env bash
# The window's minimum size: a smaller asked-for size opens at the minimum (and draws for it),
# and the window tells the window manager not to let the player make it smaller.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null

cat > "$work/script.txt" <<SCRIPT
frames 30
screenshot $work/shot.png
seconds 1
quit
SCRIPT
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
    work=$1; shift
    "$@" > "$work/out.txt" 2>&1 &
    pid=$!
    for i in $(seq 1 300); do
        wid=$(xdotool search --name "^Lustrane$" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && [ -f "$work/shot.png" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] && xprop -id "$wid" WM_NORMAL_HINTS > "$work/hints.txt" 2>&1
    wait $pid' _ "$work" "$app" --profile "$work/profile" --window 400x300 \
    --script "$work/script.txt" --log-level warning
status=$?
if [ $status -ne 0 ]; then
    echo "the run failed ($status)"; cat "$work/out.txt"; exit 1
fi
size=$(identify -format '%wx%h' "$work/shot.png" 2>/dev/null)
if [ "$size" != "640x480" ]; then
    echo "a 400x300 window was asked for: the picture is '$size', not the minimum 640x480"; exit 1
fi
if ! grep -q 'minimum size: 640 by 480' "$work/hints.txt"; then
    echo "the window manager is not told the minimum size:"; cat "$work/hints.txt"; exit 1
fi
echo "window opened at the minimum 640x480, hint set"
