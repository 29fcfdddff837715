#!/usr/bin/env bash
# One copy of the game per profile: while a first copy runs, a second on the same profile says
# so on standard error and ends with code 4 without touching the profile's files; a copy on
# another profile runs as usual, and once the first copy has ended the profile is free again.
set -u
app=$1
. "$(dirname "$0")/first_copy_on_profile.sh"

start_first_copy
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
end_first_copy

"$app" --headless --profile "$profile" --frames 30 --log-level error ||
    fail "the profile stayed locked after the first copy ended"
echo "one copy per profile"
