#!/usr/bin/env bash
# One copy of the game per profile: while a first copy runs, a second on the same profile says
# so on standard error and ends with code 4 without touching the profile's files; a copy on
# another profile runs as usual, and once the first copy has ended the profile is free again.
set -u
app=$1
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$1"; exit 1; }
profile=$work/profile
# Everything about the profile's files that a second copy could change.
snapshot() { (cd "$profile" && find . -type f -printf '%p %s %T@\n' | sort && cat ./*.db* | md5sum); }

coproc GAME { "$app" --headless --profile "$profile" --log-level error --script - \
                    2> "$work/first.err"; }
pid=$GAME_PID
await() {
    local line
    while IFS= read -r -t 120 -u "${GAME[0]}" line; do
        [[ "$line" == "$1"* ]] && return 0
    done
    fail "the first copy stopped answering: $(cat "$work/first.err")"
}
echo "frames 3" >&"${GAME[1]}"
echo "print coins" >&"${GAME[1]}"
await "coins="
before=$(snapshot)

"$app" --headless --profile "$profile" --frames 30 --log-level info > "$work/second.out" 2>&1
status=$?
[ "$status" -eq 4 ] || fail "the second copy ended with code $status: $(cat "$work/second.out")"
grep -q "already running on the profile $profile" "$work/second.out" ||
    fail "the second copy did not say why: $(cat "$work/second.out")"
[ "$before" = "$(snapshot)" ] || fail "the second copy touched the first one's profile"

"$app" --headless --profile "$work/other" --frames 30 --log-level error ||
    fail "a copy on another profile did not run"

echo "print coins" >&"${GAME[1]}"
await "coins="
echo "quit" >&"${GAME[1]}"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the first copy ended with code $status: $(cat "$work/first.err")"

"$app" --headless --profile "$profile" --frames 30 --log-level error ||
    fail "the profile stayed locked after the first copy ended"
echo "one copy per profile"
