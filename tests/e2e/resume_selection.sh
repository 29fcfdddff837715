#!/usr/bin/env bash
# A game saved with one cube selected comes back with that cube selected, and the next tap on
# its partner clears the pair. The first run asks for a hint to learn a matching pair, selects
# one of its cubes and pauses; a second run of the binary resumes and taps the other.
# Usage: resume_selection.sh APP
set -u
app=$1
. "$(dirname "$0")/first_copy_on_profile.sh"
fail() { echo "$1"; cat "$work"/*.out 2>/dev/null; exit 1; }
value() { grep -m 1 "^$1=" "$2" | cut -d= -f2-; }
send() { printf '%s\n' "$@" >&"${GAME[1]}"; }

# The first run reads its script from a pipe, so it can be told which cube to tap.
start_first_copy --seed 21
send "frames 7" "start Standard" "seconds 1" "click InstructionsCloseButton" "seconds 3" \
     "expect-state gameInProgress" "key h" "frames 2" "print play"
await "play.hinted="
[[ "$answer" =~ ^([0-9]+),([0-9]+)$ ]] || fail "the hint framed no pair: '$answer'"
first=${BASH_REMATCH[1]}
second=${BASH_REMATCH[2]}
send "tap-cube $first" "frames 5" "print cubes"
await "cubes="
cubes=$answer
send "print selected"
await "selected="
[ "$answer" = "$first" ] || fail "the tap selected '$answer', not cube $first"
send "click PauseButton" "seconds 0.5" "print saved-game"
await "saved-game="
[ "$answer" = true ] || fail "pausing kept no game"
end_first_copy

cat > "$work/second.txt" <<SCRIPT
frames 10
resume
frames 5
print selected
tap-cube $second
seconds 1
print cubes
print selected
print saved-game
SCRIPT
"$app" --headless --profile "$work/profile" --seed 22 --log-level error \
    --script "$work/second.txt" > "$work/second.out" 2>&1 || fail "the second run failed"
[ "$(value selected "$work/second.out")" = "$first" ] ||
    fail "the resumed game did not have cube $first selected"
after=$(value cubes "$work/second.out")
[ "$after" = $((cubes - 2)) ] || fail "the partner's tap left $after cubes of $cubes"
[ "$(grep "^selected=" "$work/second.out" | sed -n 2p)" = "selected=" ] ||
    fail "a selection was left after the pair was cleared"
echo "resumed with cube $first selected; cube $second cleared the pair ($cubes -> $after cubes)"
