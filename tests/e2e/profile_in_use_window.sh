#!/usr/bin/env bash
# A second copy started from the desktop on a profile that a first copy is playing on opens a
# window that says so (photographed here), ends with code 4 and leaves the profile's files as
# they were: not even the window's size is stored. Run under a virtual X display.
set -u
app=$1
. "$(dirname "$0")/first_copy_on_profile.sh"

start_first_copy
before=$(snapshot)

# Leak checks stay off for the window: the display libraries keep their own allocations.
ASAN_OPTIONS=detect_leaks=0 "$app" --profile "$profile" --window 800x600 \
    --screenshot "$work/second.png" > "$work/second.out" 2>&1
status=$?
[ "$status" -eq 4 ] || fail "the second copy ended with code $status: $(cat "$work/second.out")"
[ -s "$work/second.png" ] || fail "the second copy showed no window: $(cat "$work/second.out")"
grep -q "already running on the profile $profile" "$work/second.out" ||
    fail "the second copy did not say why on standard error"
[ "$before" = "$(snapshot)" ] || fail "the second copy touched the first one's profile"
[ ! -e "$profile/window.json" ] || fail "the second copy stored its window"

end_first_copy
echo "the second copy said so in its window"
