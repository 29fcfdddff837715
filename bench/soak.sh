#!/usr/bin/env bash
# A long session: the real game binary, headless, plays GAMES games of "Standard" through the
# real screens (the bot clears the block; the won window, the record, the chest and the
# game-over choices follow; "play again" starts the next) and prints its resident memory after
# the first game, after game 50 and after the last, with the growth per game between 50 and
# the end. A game that does not reach the game-over choices fails the run.
#
# Usage: bench/soak.sh [BUILD_DIR] (default build/bench, a Release build). GAMES=N changes the
# number of games (default 500, more than 50). WRAP="heaptrack -o FILE" runs the game under a
# tool.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
games=${GAMES:-500}
game=$build/app/lustrane
if [ ! -x "$game" ]; then
    echo "soak.sh: $game is missing (build it with make bench)" >&2
    exit 2
fi
if [ "$games" -le 50 ]; then
    echo "soak.sh: GAMES must be more than 50" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/soak.txt

{
    echo "# $games games of Standard in a row, through the real screens."
    echo "frames 10"
    echo "expect-state mainMenu"
    echo "click PlayButton"
    echo "seconds 0.5"
    echo "click StartGame_Standard"
    echo "seconds 0.5"
    echo "click OptionsPlayButton"
    echo "seconds 1"
    for ((i = 1; i <= games; i++)); do
        echo "autoplay 900"
        echo "expect-state pointsGameWon"
        if [ "$i" = 1 ]; then
            # Posting the first score while signed out asks once to sign in; the soak declines.
            echo "wait-for SignInRequestNoButton 15"
            echo "click SignInRequestNoButton"
            echo "seconds 0.5"
        fi
        # The won window frees its continue button once the score has counted up.
        echo "seconds 4"
        echo "click WonContinueButton"
        # The record window (after a new record) passes by itself within 5 s, the chest
        # within 9 s.
        echo "seconds 15"
        echo "expect-state gameOverChoices"
        if [ "$i" = 1 ] || [ "$i" = 50 ] || [ "$i" = "$games" ]; then
            echo "print memory"
        fi
        if [ "$i" -lt "$games" ]; then
            echo "click ChoicesPlayAgainButton"
            echo "seconds 1"
        fi
    done
} > "$script"

# No advert fills, so every "play again" goes straight to the next game.
mkdir -p "$work/service"
echo '{"ads": {"fillRate": 0}}' > "$work/service/faults.json"

# shellcheck source=bench/soak_session.sh
source "$root/bench/soak_session.sh"
run_soak_session soak.sh "soak: $games games of Standard"
