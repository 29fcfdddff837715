#!/usr/bin/env bash
# Two profiles on one service folder, signed in as two players, each play a speed game; a
# windowed run of the first then opens the speed-cube board from the main menu, where both
# entries are listed, and photographs it. The picture must show a real screen, not a flat one.
set -u
app=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null
board=CgkI8vLu2qQLEAIQNw   # leaderboard_speed_cube

. "$(dirname "$0")/speed_game_on_board.sh"
play_speed_game phone Ada 5 alltime
play_speed_game tablet Bo 9 alltime

cat > "$work/window.script" <<SCRIPT
frames 10
seconds 1
click LeaderboardsButton
seconds 0.5
# The speed cube's board: the fourth mode's first, on the second page.
click LeaderboardListNext
seconds 0.5
click LeaderboardListButton3
seconds 1.5
screenshot $work/board.png
print leaderboard $board
quit
SCRIPT
if ! xvfb-run -a -s "-screen 0 1280x720x24" "$app" --profile "$work/phone" \
        --service-dir "$work/service" --window 1280x720 --log-level warning \
        --script "$work/window.script" > "$work/window.txt" 2>&1; then
    echo "the windowed run failed"; cat "$work/window.txt"; exit 1
fi
ranks=$(grep -h '^leaderboard.alltime.rank=' "$work/phone.txt" "$work/tablet.txt" \
        "$work/window.txt" | cut -d= -f2 | sort -u | tr '\n' ' ')
if [ "$ranks" != "1 2 " ]; then
    echo "the two players are not both on the board (ranks: $ranks)"
    cat "$work/phone.txt" "$work/tablet.txt" "$work/window.txt"; exit 1
fi
colours=$(convert "$work/board.png" -format '%k' info: 2>/dev/null)
if [ "${colours:-0}" -lt 50 ]; then
    echo "the board screenshot is nearly uniform (${colours:-no} colours)"; exit 1
fi
if [ -n "${LUSTRANE_KEEP_SCREENSHOT:-}" ]; then
    cp "$work/board.png" "$LUSTRANE_KEEP_SCREENSHOT"
fi
echo "both players on the board; screenshot with $colours colours"
