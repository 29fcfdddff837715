#!/usr/bin/env bash
# A game paused mid-way is kept when the application ends and resumed by a fresh run of the
# binary: the same cubes with the same designs and places, the same score, time and target,
# and the resumed game can be finished.
# Usage: resume.sh APP MODE SHAPE ROTATION END_STATE [SECONDS_OF_PLAY_BEFORE_THE_PAUSE]
set -u
app=$1
mode=$2
shape=$3
rotation=$4
end_state=$5
play_seconds=${6:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

values() {
    cat <<'SCRIPT'
print score
print cubes
print selected
print progress
SCRIPT
}

{
    echo "frames 10"
    echo "start $mode $shape $rotation"
    echo "seconds 1"
    # The bot closes the first-play instructions and clears pairs for a while.
    echo "autoplay-for $play_seconds"
    echo "click PauseButton"
    echo "seconds 0.5"
    echo "expect-state gamePaused"
    echo "print saved-game"
    echo "print time"
    values
    echo "seconds 0.5"
    echo "print target"
    echo "quit"
} > "$work/first.txt"
if ! "$app" --headless --profile "$work/profile" --seed 11 --log-level error \
        --script "$work/first.txt" > "$work/first.out" 2>&1; then
    echo "the first run failed"; cat "$work/first.out"; exit 1
fi
if ! grep -q '^saved-game=true$' "$work/first.out"; then
    echo "pausing kept no game"; cat "$work/first.out"; exit 1
fi

{
    echo "frames 10"
    echo "expect-state mainMenu"
    echo "print buttons"
    echo "resume"
    echo "print time"
    values
    echo "frames 30"
    echo "print target"
    echo "autoplay 900"
    echo "expect-state $end_state"
    echo "print saved-game"
} > "$work/second.txt"
if ! "$app" --headless --profile "$work/profile" --seed 12 --log-level error \
        --script "$work/second.txt" > "$work/second.out" 2>&1; then
    echo "the second run failed"; cat "$work/first.out" "$work/second.out"; exit 1
fi
if ! grep -q '^button=ResumeButton$' "$work/second.out"; then
    echo "the main menu offered no Resume"; cat "$work/second.out"; exit 1
fi
for key in score cubes selected target progress.mode progress.layout progress.rotation \
        progress.zoom progress.combo progress.bonus progress.passes progress.fill \
        progress.revealed progress.peek progress.queue progress.shown progress.rounds; do
    before=$(grep "^$key=" "$work/first.out" | head -n 1)
    after=$(grep "^$key=" "$work/second.out" | head -n 1)
    if [ "$before" != "$after" ]; then
        echo "$key differs after the resume: '$before' then '$after'"
        cat "$work/first.out" "$work/second.out"; exit 1
    fi
done
if [ "$(grep -c '^cubes=0$' "$work/first.out")" != 0 ]; then
    echo "the first run finished its game instead of pausing it"; exit 1
fi
# The clock goes on from the time it had: the run in between counts for nothing.
before=$(grep '^time.elapsed=' "$work/first.out" | head -n 1 | cut -d= -f2)
after=$(grep '^time.elapsed=' "$work/second.out" | head -n 1 | cut -d= -f2)
if [ -n "$before" ] && { [ -z "$after" ] || [ $((after - before)) -lt -2 ] ||
        [ $((after - before)) -gt 2 ]; }; then
    echo "the clock moved from $before to $after ms across the restart"; exit 1
fi
if ! grep -q '^saved-game=false$' "$work/second.out"; then
    echo "the finished game was still kept"; cat "$work/second.out"; exit 1
fi
echo "resumed $mode: $(grep '^score=' "$work/second.out" | head -n 1)" \
     "$(grep '^cubes=' "$work/second.out" | head -n 1) ${before:+elapsed=$before ms}"
