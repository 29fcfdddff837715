#!/usr/bin/env bash
# A game that is never paused comes back after the process is killed without warning
# (kill -9: no exit, no focus change): a first run clears a few pairs and is killed a little
# later; a second run of the binary offers Resume, brings back the cubes, the score and the
# layout as they were after those pairs, and the game can be finished.
# Usage: resume_killed.sh APP MODE END_STATE
set -u
app=$1
mode=$2
end_state=$3
. "$(dirname "$0")/first_copy_on_profile.sh"
fail() { echo "$1"; cat "$work"/*.out "$work"/*.err 2>/dev/null; exit 1; }
value() { grep -m 1 "^$1=" "$2" | cut -d= -f2-; }
send() { printf '%s\n' "$@" >&"${GAME[1]}"; }

start_first_copy --seed 31
send "frames 7" "start $mode cube free" "seconds 1" "autoplay-for 4" "print cubes"
await "cubes="
cubes=$answer
# Time for the save that follows the last pair; then nothing more happens before the kill.
send "seconds 3" "print score"
await "score="
score=$answer
send "print progress"
await "progress.layout="
layout=$answer
# The coprocess may be a shell around the game: kill the game itself.
game_pid=$(pgrep -P "$pid" | head -n 1)
kill -9 "${game_pid:-$pid}"
wait "$pid" 2>/dev/null
pid=""
[ -n "$cubes" ] && [ "$cubes" -gt 0 ] || fail "the first run cleared no pair or all of them"

cat > "$work/second.txt" <<SCRIPT
frames 10
expect-state mainMenu
print buttons
resume
frames 5
print cubes
print score
print progress
autoplay 900
expect-state $end_state
print saved-game
SCRIPT
"$app" --headless --profile "$profile" --seed 32 --log-level error \
    --script "$work/second.txt" > "$work/second.out" 2>&1 || fail "the second run failed"
grep -q '^button=ResumeButton$' "$work/second.out" || fail "the main menu offered no Resume"
[ "$(value cubes "$work/second.out")" = "$cubes" ] ||
    fail "the resumed game has $(value cubes "$work/second.out") cubes, not $cubes"
[ "$(value score "$work/second.out")" = "$score" ] ||
    fail "the resumed game scores $(value score "$work/second.out"), not $score"
[ "$(value progress.layout "$work/second.out")" = "$layout" ] ||
    fail "the resumed game's cubes are not those of the killed one"
[ "$(value saved-game "$work/second.out")" = false ] || fail "the finished game was still kept"
echo "resumed $mode after a kill with $cubes cubes and score $score"
