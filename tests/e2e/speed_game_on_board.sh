# Sourced by the play-games scripts: play_speed_game PROFILE PLAYER SEED ENTRY signs PLAYER in on
# the shared service folder, plays the seeded speed-cube road headless and fails the script
# unless the speed-cube board then holds the player's ENTRY ("weekly" or "alltime").
# Needs app, scripts, work and board set by the caller.
play_speed_game() {
    { echo "frames 5"; echo "sign-in"
      grep -vE 'SignInRequestNoButton' "$scripts/road_SpeedCube.txt"
      echo "print leaderboard $board"; } > "$work/$1.script"
    if ! "$app" --headless --profile "$work/$1" --service-dir "$work/service" --player "$2" \
            --seed "$3" --log-level error --script "$work/$1.script" > "$work/$1.txt" 2>&1; then
        echo "the run of $2 failed"; cat "$work/$1.txt"; exit 1
    fi
    if ! grep -q "^leaderboard.$4=[0-9]" "$work/$1.txt"; then
        echo "$2 has no $4 entry on the board"; cat "$work/$1.txt"; exit 1
    fi
}
