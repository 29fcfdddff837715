#!/usr/bin/env bash
# Statistics across a restart: one run wins a speed cube, plays it again and loses it on time,
# then starts a standard game and abandons it; a second run of the binary on the same profile
# reads the same counts and opens the statistics window on them.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/first.txt" <<'SCRIPT'
frames 10
start SpeedCube
seconds 1
autoplay 900
expect-state timedGameWon
seconds 1
click SignInRequestNoButton
seconds 0.5
click TimedWonContinueButton
seconds 0.5
click HiScoreWindow
seconds 9.5
expect-state gameOverChoices
click ChoicesPlayAgainButton
seconds 0.5
skip-ad
seconds 3
expect-state gameInProgress
# The speed cube's 30 seconds run out.
seconds 32
expect-state gameLost
start Standard
seconds 1
click InstructionsCloseButton
seconds 0.5
expect-state gameInProgress
click PauseButton
seconds 0.5
click PauseQuitButton
seconds 0.5
click MessageYesButton
seconds 0.5
expect-state mainMenu
print pref Statistics_SpeedCube_Cube_Free
print pref Statistics_Standard_Cube_Free
SCRIPT
if ! "$app" --headless --profile "$work/profile" --seed 5 --log-level error \
        --script "$work/first.txt" > "$work/first.out" 2>&1; then
    echo "the first run failed"; cat "$work/first.out"; exit 1
fi
cat > "$work/second.txt" <<'SCRIPT'
frames 5
print pref Statistics_SpeedCube_Cube_Free
print pref Statistics_Standard_Cube_Free
click StatisticsButton
seconds 0.5
wait-for StatisticsCloseButton
click StatisticsCloseButton
seconds 0.5
expect-state mainMenu
SCRIPT
if ! "$app" --headless --profile "$work/profile" --seed 6 --log-level error \
        --script "$work/second.txt" > "$work/second.out" 2>&1; then
    echo "the second run failed"; cat "$work/second.out"; exit 1
fi
expect() {
    if ! grep -q "$1" "$work/first.out"; then
        echo "the first run did not count $2"; cat "$work/first.out"; exit 1
    fi
}
expect '^pref.Statistics_SpeedCube_Cube_Free=.*"bestStreak":1,.*"lost":1,.*"played":2,.*"won":1' \
    "the won and the lost speed cube"
expect '^pref.Statistics_SpeedCube_Cube_Free=.*"best":[1-9]' "the speed cube's time"
expect '^pref.Statistics_Standard_Cube_Free=.*"abandoned":1,.*"played":1,.*"won":0' \
    "the abandoned standard game"
for key in Statistics_SpeedCube_Cube_Free Statistics_Standard_Cube_Free; do
    before=$(grep "^pref.$key=" "$work/first.out")
    after=$(grep "^pref.$key=" "$work/second.out")
    if [ "$before" != "$after" ]; then
        echo "$key changed across the restart: '$before' then '$after'"; exit 1
    fi
done
echo "statistics kept: $(grep '^pref.Statistics_SpeedCube' "$work/second.out")"
