#!/usr/bin/env bash
# A preference file that cannot be opened at start is never written during that session, even
# when the fault clears mid-session: a profile holds 2066 coins, a folder stands where the file
# should be when the game starts, the file comes back while the game runs and the game saves.
# The file must be byte for byte what it was, the game must have said so, and a second run of
# the binary must find the 2066 coins.
set -u
app=$1
seed=$2
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
profile=$work/profile
mkdir -p "$profile"
fail() { echo "$1"; [ -f "$work/first.err" ] && cat "$work/first.err"; exit 1; }

"$seed" "$profile/prefs.db" PRODUCT_coins_VALUE 2066 PRODUCT_fragments_VALUE 77 ||
    fail "could not seed the profile"
cp "$profile/prefs.db" "$work/before.db"
mv "$profile/prefs.db" "$work/held.db"
mkdir "$profile/prefs.db"

coproc GAME { "$app" --headless --profile "$profile" --seed 3 --log-level error \
                    --script - 2> "$work/first.err"; }
pid=$GAME_PID
# Reads the game's answers up to the line starting with $1; they are kept in $answers.
answers=""
await() {
    local line
    answers=""
    while IFS= read -r -t 120 -u "${GAME[0]}" line; do
        answers+="$line"$'\n'
        [[ "$line" == "$1"* ]] && return 0
    done
    fail "the game stopped answering before '$1' (so far: $answers)"
}
echo "frames 3" >&"${GAME[1]}"
echo "print coins" >&"${GAME[1]}"
echo "print buttons" >&"${GAME[1]}"
echo "print pref end-of-buttons" >&"${GAME[1]}"
await "pref.end-of-buttons="
grep -q '^coins=200$' <<< "$answers" || fail "the game did not start on defaults: $answers"
grep -q '^button=UnsavedSessionOkButton$' <<< "$answers" ||
    fail "no window told the player that this session is not kept: $answers"

# The fault clears while the game runs; then the player closes the window and plays.
rmdir "$profile/prefs.db"
mv "$work/held.db" "$profile/prefs.db"
{
    echo "click UnsavedSessionOkButton"
    echo "frames 3"
    echo "start Standard cube free"
    echo "seconds 3"
    echo "print state"
} >&"${GAME[1]}"
await "state="
echo "quit" >&"${GAME[1]}"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the first run ended with code $status"
grep -q "cannot open the saved progress $profile/prefs.db (a folder of that name is in the way); this session's progress will not be kept" \
    "$work/first.err" || fail "standard error did not say that progress is not kept"
cmp -s "$work/before.db" "$profile/prefs.db" || fail "the session wrote over the player's file"

"$app" --headless --profile "$profile" --log-level error --script /dev/stdin \
    > "$work/second.out" 2>&1 <<'SCRIPT' || fail "the second run failed: $(cat "$work/second.out")"
frames 3
print coins
print fragments
SCRIPT
grep -q '^coins=2066$' "$work/second.out" || fail "coins lost: $(cat "$work/second.out")"
grep -q '^fragments=77$' "$work/second.out" || fail "fragments lost: $(cat "$work/second.out")"
if grep -q "UnsavedSession\|will not be kept" "$work/second.out"; then
    fail "the second run could not open the file"
fi
echo "progress kept: $(grep '^coins=' "$work/second.out")"
