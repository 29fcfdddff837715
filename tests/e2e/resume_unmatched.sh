#!/usr/bin/env bash
# A saved game of a later record version, or one that names a mode or designs this version does
# not know (written by another version), is never deleted: a run warns once, offers no Resume, asks nothing before
# a new game and leaves the record as it was through that game's start and end; the next run
# finds it again; only the player's own next game in progress, once kept, replaces it.
# Usage: resume_unmatched.sh APP PREFS_SET_INT
set -u
app=$1
set_pref=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; cat "$work"/*.out 2>/dev/null; exit 1; }
run() {  # name seed: runs $work/name.txt, writing $work/name.out
    "$app" --headless --profile "$work/profile" --seed "$2" --log-level warning \
        --script "$work/$1.txt" > "$work/$1.out" 2>&1 || fail "the run $1 failed"
}
record() { grep -m 1 '^pref.Lustrane_SavedGame=' "$1" | cut -d= -f2-; }
warnings() { grep -c 'The saved game is kept but cannot be resumed by this version' "$1"; }

# The player's own new game, kept by pausing it: the stored record and whether it is offered.
keep_new_game() {
    cat <<'SCRIPT'
start SpeedCube
seconds 1
autoplay-for 1
click PauseButton
seconds 0.5
print saved-game
print pref Lustrane_SavedGame
quit
SCRIPT
}

# A real record of this version to start from.
{ echo "frames 10"; keep_new_game; } > "$work/first.txt"
run first 3
own=$(record "$work/first.out")
[[ "$own" == *'"mode":"SpeedCube"'* ]] || fail "no game was kept by the first run"

for case in mode family version; do
    case $case in
        version) foreign=${own/\"version\":1/\"version\":2} ;;
        mode) foreign=${own/\"mode\":\"SpeedCube\"/\"mode\":\"Zen Garden\"} ;;
        family) foreign=$(sed -E 's/\["Collectables [0-9]+"/["Collectables 999"/' <<< "$own") ;;
    esac
    [ "$foreign" != "$own" ] || fail "$case: the record was not changed"
    "$set_pref" "$work/profile/prefs.db" Lustrane_SavedGame "text:$foreign" ||
        fail "could not store the record"

    # A new game starts without the question, is played to its end, and the record stays.
    cat > "$work/second.txt" <<'SCRIPT'
frames 10
print buttons
print saved-game
print pref Lustrane_SavedGame
start SpeedCube
seconds 1
expect-state gameInProgress
autoplay 600
expect-state timedGameWon
print saved-game
print pref Lustrane_SavedGame
quit
SCRIPT
    run second 4
    out=$work/second.out
    [ "$(warnings "$out")" = 1 ] || fail "$case: $(warnings "$out") warnings instead of one"
    ! grep -q '^button=ResumeButton$' "$out" || fail "$case: Resume was offered"
    [ "$(grep -c '^saved-game=false$' "$out")" = 2 ] || fail "$case: the record was offered"
    for kept in $(grep -n '^pref.Lustrane_SavedGame=' "$out" | cut -d: -f1); do
        [ "$(sed -n "${kept}p" "$out" | cut -d= -f2-)" = "$foreign" ] ||
            fail "$case: the record changed (line $kept of the run)"
    done
    [ "$(grep -c '^pref.Lustrane_SavedGame=' "$out")" = 2 ] || fail "$case: a value is missing"

    # The next run finds it untouched; pausing the player's own new game replaces it.
    { printf 'frames 10\nprint saved-game\nprint pref Lustrane_SavedGame\n'; keep_new_game; } \
        > "$work/third.txt"
    run third 5
    out=$work/third.out
    [ "$(record "$out")" = "$foreign" ] || fail "$case: the record did not outlive the run"
    [ "$(warnings "$out")" = 1 ] || fail "$case: $(warnings "$out") warnings in the next run"
    replaced=$(grep '^pref.Lustrane_SavedGame=' "$out" | sed -n 2p | cut -d= -f2-)
    [[ "$replaced" == *'"mode":"SpeedCube"'* && "$replaced" != "$foreign" ]] ||
        fail "$case: the new game did not replace the record: $replaced"
    grep -q '^saved-game=true$' "$out" || fail "$case: the new game is not offered"
done
echo "records of another version kept until the player's next game replaced them"
