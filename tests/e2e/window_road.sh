#!/usr/bin/env bash
# The game in a real window on a virtual display: the main menu, the choose-game window, a
# running game and the won window are photographed on the way through one game, and each
# picture must show a real screen (many colours), not a blank or uniform one. The Play button
# is pressed with xdotool, as a player's mouse would; the rest is clicked by the driver.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null

cat > "$work/script.txt" <<SCRIPT
frames 20
screenshot $work/menu.png
seconds 4
expect-state mainMenu
screenshot $work/choose.png
click StartGame_Standard
seconds 1
click OptionsPlayButton
seconds 1.5
click InstructionsCloseButton
seconds 3
screenshot $work/game.png
autoplay 600
seconds 1
screenshot $work/won.png
expect-state pointsGameWon
quit
SCRIPT

# The Play button sits in the middle of the 1280x720 menu, a little below the title.
if ! xvfb-run -a -s "-screen 0 1280x720x24" bash "$(dirname "$0")/window_click.sh" \
        "$work/out.txt" "$work/err.txt" "$work/menu.png" 640 348 \
        "$app" --profile "$work/profile" --service-dir "$work/service" --seed 5 --window 1280x720 \
        --script "$work/script.txt" --log-level warning; then
    echo "the windowed run failed"; cat "$work/out.txt" "$work/err.txt"; exit 1
fi
status=0
for shot in menu choose game won; do
    if [ ! -s "$work/$shot.png" ]; then
        echo "no $shot screenshot was written"; status=1; continue
    fi
    colours=$(convert "$work/$shot.png" -format '%k' info:)
    if [ "${colours:-0}" -lt 50 ]; then
        echo "the $shot screenshot is nearly uniform ($colours colours)"; status=1
    fi
done
if [ $status -ne 0 ]; then cat "$work/out.txt" "$work/err.txt"; exit 1; fi
if ! grep -q 'autoplay=done' "$work/out.txt"; then
    echo "the game was not played to its end"; cat "$work/out.txt" "$work/err.txt"; exit 1
fi
echo "window road test passed"
