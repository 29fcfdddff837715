#!/usr/bin/env bash
# Two profiles on one service folder, signed in as two players, each play a speed game. A
# windowed run of the first then sits on the main menu: its weekly panel must show the week's
# leader of the speed-cube board, the second player when theirs is the better time, and its
# screenshot must show a real screen, not a flat one.
set -u
app=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null
board=CgkI8vLu2qQLEAIQNw   # leaderboard_speed_cube
mkdir -p "$work/service"
# A quick service, so the panel walks past the empty boards in a second or two.
echo '{"playGames": {"latencyMs": 20}}' > "$work/service/faults.json"

. "$(dirname "$0")/speed_game_on_board.sh"
play_speed_game phone Ada 5 weekly
play_speed_game tablet Bo 9 weekly
ada=$(grep '^leaderboard.weekly=' "$work/phone.txt" | cut -d= -f2)
bo=$(grep '^leaderboard.weekly=' "$work/tablet.txt" | cut -d= -f2)
if [ "$bo" -ge "$ada" ]; then
    echo "the second player's time ($bo ms) is not the better one ($ada ms): pick other seeds"
    exit 1
fi

cat > "$work/window.script" <<SCRIPT
frames 10
seconds 1
print weekly
click WeeklyCubeTab
seconds 3
screenshot $work/menu.png
print weekly
quit
SCRIPT
if ! xvfb-run -a -s "-screen 0 1280x720x24" "$app" --profile "$work/phone" \
        --service-dir "$work/service" --window 1280x720 --log-level warning \
        --script "$work/window.script" > "$work/window.txt" 2>&1; then
    echo "the windowed run failed"; cat "$work/window.txt"; exit 1
fi
shown=$(grep '^weekly.shown=' "$work/window.txt" | tail -1 | cut -d= -f2)
name=$(grep '^weekly.name=' "$work/window.txt" | tail -1 | cut -d= -f2)
shownBoard=$(grep '^weekly.board=' "$work/window.txt" | tail -1 | cut -d= -f2)
score=$(grep '^weekly.score=' "$work/window.txt" | tail -1 | cut -d= -f2)
if [ "$shown" != "true" ] || [ "$name" != "Bo" ] || [ "$shownBoard" != "Speed Cube" ] ||
        [[ "$score" != "Time: "* ]]; then
    echo "the panel does not show Bo's week on Speed Cube"; cat "$work/window.txt"; exit 1
fi
colours=$(convert "$work/menu.png" -format '%k' info: 2>/dev/null)
if [ "${colours:-0}" -lt 50 ]; then
    echo "the main menu screenshot is nearly uniform (${colours:-no} colours)"; exit 1
fi
if [ -n "${LUSTRANE_KEEP_SCREENSHOT:-}" ]; then
    cp "$work/menu.png" "$LUSTRANE_KEEP_SCREENSHOT"
fi
echo "Bo leads the week on Ada's main menu ($score); screenshot with $colours colours"
