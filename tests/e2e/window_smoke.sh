#!/usr/bin/env bash
# Windowed smoke test: opens the showcase in a real window on a virtual display, takes a
# screenshot, clicks the burst button with xdotool and checks that the game saw the click.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null

cat > "$work/script.txt" <<'SCRIPT'
frames 30
screenshot SHOT
seconds 4
print log-tail 40
quit
SCRIPT
sed -i "s|SHOT|$work/shot.png|" "$work/script.txt"

# The burst button's centre at 1280x720: 24 + 80 across, 720 - 24 - 28 down.
if ! xvfb-run -a -s "-screen 0 1280x720x24" bash "$(dirname "$0")/window_click.sh" \
        "$work/out.txt" "$work/err.txt" "$work/shot.png" 104 668 \
        "$app" --showcase --profile "$work/profile" --window 1280x720 \
        --script "$work/script.txt" --log-level info; then
    echo "the windowed run failed"; cat "$work/out.txt" "$work/err.txt"; exit 1
fi
if [ ! -s "$work/shot.png" ]; then
    echo "no screenshot was written"; cat "$work/out.txt" "$work/err.txt"; exit 1
fi
colours=$(convert "$work/shot.png" -format '%k' info:)
if [ "${colours:-0}" -lt 50 ]; then
    echo "the screenshot is nearly uniform ($colours colours)"; exit 1
fi
if ! grep -q 'Showcase: burst 1' "$work/out.txt"; then
    echo "the click on the burst button did not arrive"; cat "$work/out.txt"; exit 1
fi
echo "window smoke test passed: $colours colours, click seen"
