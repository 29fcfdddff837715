#!/usr/bin/env bash
# The mini-game end to end, through the real binary: opened from the main menu's button, played
# by the driver's bot through the control buttons, lost to the last life, its reward paid into
# the bank; "play again" shows the interstitial, which the bot answers, and the next run starts
# with the high score of the first; left for the main menu (the banner hidden meanwhile, back
# after); a second run of the same profile still has the reward and the high score; a windowed
# run is photographed mid-play and must not be flat.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null

cat > "$work/play.txt" <<'SCRIPT'
frames 30
print coins
start-minigame
frames 5
expect-state miniGame
autoplay-minigame 20
print minigame
# Left alone, the ship is worn down to its last life.
seconds 420
print minigame
# The banner has loaded meanwhile, and keeps hidden while the mini-game runs.
print ad
print coins
# The first score posted while signed out asks to sign in, over the game-over menu, whose
# buttons wait for the answer.
click SignInRequestNoButton
# Play again: the interstitial shows; the bot closes it and the next run begins.
click PlayAgainButton
seconds 0.5
print ad
autoplay-minigame 3
print minigame
click MiniGamePauseButton
# The paused menu stops game time: wait in frames.
frames 30
click MainMenuButton
frames 30
expect-state mainMenu
print coins
print ad
quit
SCRIPT
if ! "$app" --headless --seed 11 --profile "$work/profile" --log-level warning \
        --script "$work/play.txt" > "$work/play.out" 2>&1; then
    echo "the played run failed"; cat "$work/play.out"; exit 1
fi
start=$(grep -m1 '^coins=' "$work/play.out" | cut -d= -f2)
end=$(grep '^coins=' "$work/play.out" | tail -1 | cut -d= -f2)
if ! grep -q '^autoplay-minigame=timeUp' "$work/play.out" ||
   ! grep -q '^minigame.state=gameOver' "$work/play.out"; then
    echo "the bot's game did not end in game over"; cat "$work/play.out"; exit 1
fi
banners=$(grep '^ad.banner=' "$work/play.out" | sed -n '1p;$p' | cut -d= -f2 | tr '\n' ' ')
if [ "$banners" != "hidden shown " ] || [ "$(grep -m1 '^ad.inset=' "$work/play.out")" != ad.inset=0 ]; then
    echo "the banner did not hide for the mini-game and come back after ($banners)"
    cat "$work/play.out"; exit 1
fi
if [ -z "$start" ] || [ -z "$end" ] || [ "$end" -le "$start" ]; then
    echo "no reward was paid (coins $start -> $end)"; cat "$work/play.out"; exit 1
fi

# The interstitial of "play again" was on screen and answered, and the next run came.
if ! grep -q '^ad.showing=Interstitial_Android$' "$work/play.out"; then
    echo "play again showed no interstitial"; cat "$work/play.out"; exit 1
fi
final=$(grep '^minigame.score=' "$work/play.out" | sed -n 2p | cut -d= -f2)
next_state=$(grep '^minigame.state=' "$work/play.out" | sed -n 3p | cut -d= -f2)
next_hi=$(grep '^minigame.hiscore=' "$work/play.out" | sed -n 3p | cut -d= -f2)
if [ "$next_state" != getReady ] && [ "$next_state" != spawnShip ] && [ "$next_state" != playing ]; then
    echo "play again did not start the next run past the advert ($next_state)"; cat "$work/play.out"; exit 1
fi
if [ -z "$final" ] || [ "$next_hi" != "$final" ]; then
    echo "the next run's high score is not the first run's score ($final, then $next_hi)"
    cat "$work/play.out"; exit 1
fi

printf 'print coins\nframes 30\nstart-minigame\nframes 5\nprint minigame\nquit\n' > "$work/again.txt"
"$app" --headless --profile "$work/profile" --log-level off --script "$work/again.txt" \
    > "$work/again.out" 2>&1
again=$(grep '^coins=' "$work/again.out" | cut -d= -f2)
if [ "$again" != "$end" ]; then
    echo "the reward did not survive a restart ($end, then $again)"; cat "$work/again.out"; exit 1
fi
kept_hi=$(grep '^minigame.hiscore=' "$work/again.out" | cut -d= -f2)
if [ "$kept_hi" != "$final" ]; then
    echo "the high score did not survive a restart ($final, then $kept_hi)"; cat "$work/again.out"; exit 1
fi

export ASAN_OPTIONS=detect_leaks=0   # the GL and D-Bus libraries leak at exit, not the game
cat > "$work/window.txt" <<SCRIPT
frames 30
start-minigame
seconds 12
autoplay-minigame 4
screenshot $work/shot.png
quit
SCRIPT
if ! xvfb-run -a -s "-screen 0 1280x720x24" "$app" --profile "$work/window-profile" \
        --window 1280x720 --seed 5 --script "$work/window.txt" --log-level warning \
        > "$work/window.out" 2>&1; then
    echo "the windowed run failed"; cat "$work/window.out"; exit 1
fi
colours=$(convert "$work/shot.png" -format '%k' info:)
if [ "${colours:-0}" -lt 200 ]; then
    echo "the mid-play picture is nearly flat ($colours colours)"; exit 1
fi
echo "mini-game road passed: coins $start -> $end, high score $final, both kept after a restart; $colours colours mid-play"
