#!/usr/bin/env bash
# A profile signed in wins a Standard game: the score achievement is unlocked on the service.
# A second, windowed run of the same profile (signed in again silently) still shows it in
# `print achievements` and on the achievements screen opened from the main menu, photographed.
set -u
app=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
export ALSOFT_DRIVERS=null
novice=CgkI8vLu2qQLEAIQBg   # achievement_novice_space_defender: a score above 9,999

{ echo "frames 5"; echo "sign-in"
  sed -n '1,/^click WonContinueButton/p' "$scripts/road_Standard.txt" \
      | grep -vE 'SignInRequestNoButton'
  echo "seconds 2"; echo "print score"; echo "print achievements"; } > "$work/play.script"
if ! "$app" --headless --profile "$work/phone" --service-dir "$work/service" --player Ada \
        --seed 5 --log-level error --script "$work/play.script" > "$work/play.txt" 2>&1; then
    echo "the game run failed"; cat "$work/play.txt"; exit 1
fi
if ! grep -q "^achievement=$novice unlocked" "$work/play.txt"; then
    echo "the won game did not unlock the score achievement"; cat "$work/play.txt"; exit 1
fi

cat > "$work/window.script" <<SCRIPT
frames 10
seconds 1.5
print signed-in
print achievements
click AchievementsButton
seconds 1
screenshot $work/achievements.png
quit
SCRIPT
if ! xvfb-run -a -s "-screen 0 1280x720x24" "$app" --profile "$work/phone" \
        --service-dir "$work/service" --window 1280x720 --log-level warning \
        --script "$work/window.script" > "$work/window.txt" 2>&1; then
    echo "the windowed run failed"; cat "$work/window.txt"; exit 1
fi
if ! grep -q '^signed-in=true' "$work/window.txt" ||
        ! grep -q "^achievement=$novice unlocked" "$work/window.txt"; then
    echo "after the restart the achievement is not unlocked"; cat "$work/window.txt"; exit 1
fi
colours=$(convert "$work/achievements.png" -format '%k' info: 2>/dev/null)
if [ "${colours:-0}" -lt 50 ]; then
    echo "the achievements screenshot is nearly uniform (${colours:-no} colours)"; exit 1
fi
if [ -n "${LUSTRANE_KEEP_SCREENSHOT:-}" ]; then
    cp "$work/achievements.png" "$LUSTRANE_KEEP_SCREENSHOT"
fi
echo "the score achievement stays unlocked after a restart; screenshot with $colours colours"
