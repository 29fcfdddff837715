#!/usr/bin/env bash
# A long session of the shooter: the real game binary, headless, opens the mini-game from the
# main menu and plays GAMES games in a row (the bot steers for the first seconds of each, then
# the ship is left to lose its lives; "play again" starts the next, no advert filling) and
# prints its resident memory and heap after game 1, game 50 and the last, with the growth per
# game between 50 and the end. A game that does not reach game over fails the run.
#
# Usage: bench/minigame_soak.sh [BUILD_DIR] (default build/bench, a Release build). GAMES=N
# changes the number of games (default 120, more than 50). WRAP="heaptrack -o FILE" runs the
# game under a tool.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
games=${GAMES:-120}
game=$build/app/lustrane
if [ ! -x "$game" ]; then
    echo "minigame_soak.sh: $game is missing (build it with make bench)" >&2
    exit 2
fi
if [ "$games" -le 50 ]; then
    echo "minigame_soak.sh: GAMES must be more than 50" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/soak.txt

{
    echo "# $games games of the mini-game in a row."
    echo "frames 10"
    echo "expect-state mainMenu"
    echo "start-minigame"
    echo "frames 5"
    echo "expect-state miniGame"
    for ((i = 1; i <= games; i++)); do
        echo "autoplay-minigame 10"
        # Left alone, the ship loses its lives well within this time.
        echo "wait-for PlayAgainButton 900"
        if [ "$i" = 1 ] || [ "$i" = 50 ] || [ "$i" = "$games" ]; then
            echo "print memory"
        fi
        if [ "$i" -lt "$games" ]; then
            echo "click PlayAgainButton"
            echo "seconds 1"
        fi
    done
} > "$script"

# No advert fills, so every "play again" goes straight to the next game.
mkdir -p "$work/service"
echo '{"ads": {"fillRate": 0}}' > "$work/service/faults.json"

# shellcheck source=bench/soak_session.sh
source "$root/bench/soak_session.sh"
run_soak_session minigame_soak.sh "mini-game soak: $games games"
