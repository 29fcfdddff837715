#!/usr/bin/env bash
# Fullscreen and the remembered window on a virtual display without a window manager:
# F11 there changes nothing on the screen, so the game must keep drawing for the window it
# really has and keep remembering that size; and a remembered window larger than the display,
# or off it, must come back inside it on the next start.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null
screen_w=1600 screen_h=1000

cat > "$work/script.txt" <<SCRIPT
frames 30
screenshot $work/ready.png
seconds 3
screenshot $work/shot.png
quit
SCRIPT

# Runs the game on a fresh display: waits for its window and the first screenshot, presses
# KEYS (if any) on the window, and waits for the game to finish.
run() {
    local keys=$1
    shift
    rm -f "$work/ready.png" "$work/shot.png"
    xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" bash -c '
        work=$1 keys=$2; shift 2
        "$@" > "$work/out.txt" 2> "$work/err.txt" &
        pid=$!
        wid=""
        for i in $(seq 1 300); do
            wid=$(xdotool search --name "^Lustrane$" 2>/dev/null | head -n 1)
            [ -n "$wid" ] && [ -f "$work/ready.png" ] && break
            sleep 0.1
        done
        if [ -z "$wid" ]; then echo "no window appeared"; kill $pid; exit 1; fi
        for key in $keys; do xdotool key --window "$wid" "$key"; sleep 0.3; done
        wait $pid' _ "$work" "$keys" "$app" --profile "$work/profile" \
        --script "$work/script.txt" --log-level info "$@"
}

size_of() { identify -format '%wx%h' "$1" 2>/dev/null; }
stored() { tr -d ' \n' < "$work/profile/window.json"; }

# 1. F11 without a window manager: the window stays 800x600, and so does the picture.
if ! run "F11" --window 800x600; then
    echo "the fullscreen run failed"; cat "$work/out.txt" "$work/err.txt"; exit 1
fi
if [ "$(size_of "$work/shot.png")" != "800x600" ]; then
    echo "after F11 the game drew $(size_of "$work/shot.png") for a window of 800x600"; exit 1
fi
if ! stored | grep -q '"width":800,"height":600'; then
    echo "the remembered window is not the one the window had: $(stored)"; exit 1
fi

# 2. A remembered window larger than the display and far off it opens inside the display.
printf '{"x": 5000, "y": 4000, "width": 4000, "height": 3000, "maximized": false}\n' \
    > "$work/profile/window.json"
if ! run ""; then
    echo "the run with a too-large window failed"; cat "$work/out.txt" "$work/err.txt"; exit 1
fi
shot=$(size_of "$work/shot.png")
if [ "$shot" != "${screen_w}x${screen_h}" ]; then
    echo "a remembered 4000x3000 window opened at $shot on a ${screen_w}x${screen_h} display"
    exit 1
fi
if ! stored | grep -q "\"x\":0,\"y\":0,\"width\":${screen_w},\"height\":${screen_h}"; then
    echo "the remembered window was not brought inside the display: $(stored)"; exit 1
fi
echo "fullscreen test passed: F11 kept 800x600, a 4000x3000 window came back as $shot"
