#!/usr/bin/env bash
# A saved game whose record cannot be read is dropped at the next start with one warning; the
# rest of the profile (bank, zoom, records) is left as it was and new games start as usual.
# Usage: resume_damaged.sh APP PREFS_SET_INT
set -u
app=$1
set_pref=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/first.txt" <<'SCRIPT'
frames 10
start Standard
seconds 1
autoplay-for 3
click PauseButton
seconds 0.5
print saved-game
print coins
print fragments
print pref Lustrane_SavedGame
quit
SCRIPT
if ! "$app" --headless --profile "$work/profile" --seed 3 --log-level error \
        --script "$work/first.txt" > "$work/first.out" 2>&1; then
    echo "the first run failed"; cat "$work/first.out"; exit 1
fi
grep -q '^saved-game=true$' "$work/first.out" || { echo "no game was kept"; exit 1; }
# The real record with its mode's state emptied: it reads, but its game cannot be rebuilt.
stateless=$(grep -m 1 '^pref.Lustrane_SavedGame=' "$work/first.out" | cut -d= -f2- |
            sed -E 's/"state":\{[^}]*\}/"state":{}/')
[[ "$stateless" == *'"state":{}'* ]] || { echo "the record has no state to empty"; exit 1; }

for damage in 'text:{"version": 1, "mode": "Standard", "cubes": [' 'text:{"version": 0}' 'text:[2, "SpeedCube"]' \
        "text:$stateless"; do
    "$set_pref" "$work/profile/prefs.db" Lustrane_SavedGame "$damage" ||
        { echo "could not damage the record"; exit 1; }
    cat > "$work/second.txt" <<'SCRIPT'
frames 10
print buttons
print saved-game
resume
SCRIPT
    # A record that reads but cannot be rebuilt is dropped when resumed; others at start-up.
    "$app" --headless --profile "$work/profile" --seed 4 --log-level warning \
        --script "$work/second.txt" > "$work/second.out" 2>&1
    cat > "$work/third.txt" <<'SCRIPT'
frames 10
print saved-game
print coins
print fragments
start Standard
seconds 1
expect-state gameInProgress
SCRIPT
    if ! "$app" --headless --profile "$work/profile" --seed 5 --log-level warning \
            --script "$work/third.txt" > "$work/third.out" 2>&1; then
        echo "the game did not go on after the damaged record"; cat "$work/second.out" "$work/third.out"; exit 1
    fi
    warnings=$(grep -c 'The saved game could not be read and was dropped' "$work/second.out")
    if [ "$warnings" != 1 ]; then
        echo "'$damage': $warnings warnings instead of one"; cat "$work/second.out"; exit 1
    fi
    grep -q '^saved-game=false$' "$work/third.out" ||
        { echo "'$damage' was kept"; cat "$work/third.out"; exit 1; }
    for key in coins fragments; do
        if [ "$(grep "^$key=" "$work/first.out")" != "$(grep "^$key=" "$work/third.out")" ]; then
            echo "$key changed with the damaged record"; cat "$work/first.out" "$work/third.out"; exit 1
        fi
    done
    grep -c 'The saved game could not be read' "$work/third.out" | grep -q '^0$' ||
        { echo "the warning came again in a later run"; exit 1; }
done
echo "damaged records dropped with one warning each"
