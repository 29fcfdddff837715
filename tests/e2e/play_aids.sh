#!/usr/bin/env bash
# The hint in every mode, and the keys, wheel, help, title and the pause on leaving the window,
# all through the input events a window sends (the driver's key, wheel, focus and minimize).
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
value() { grep -m "$2" "^$1=" "$3" | tail -n 1 | cut -d= -f2-; }

# Opens MODE from the main menu and closes its first-play instructions.
opening() {
    cat <<SCRIPT
frames 10
start $1
seconds 1
expect-state instructions
click InstructionsCloseButton
seconds 3
expect-state gameInProgress
SCRIPT
}

run() {  # name, extra flags...
    local name=$1
    shift
    if ! "$app" --headless --seed 3 --log-level error --profile "$work/$name.profile" "$@" \
            --script "$work/$name.txt" > "$work/$name.out" 2>&1; then
        fail "$name: the run failed"
        cat "$work/$name.out"
        return 1
    fi
}

# --- The hint's price, mode by mode: two wrong pairs of points, or ten seconds. ---
for mode in Standard Giant CubeBuilder MatchIt PictureSearch LimitedTime SpeedCube; do
    { opening "$mode"
      printf 'print score\nprint time\nkey h\nframes 2\nprint score\nprint time\nprint play\n'
    } > "$work/hint_$mode.txt"
    run "hint_$mode" || continue
    out="$work/hint_$mode.out"
    [ "$(value play.hints 1 "$out")" = 1 ] || fail "$mode: the hint was not counted"
    [[ "$(value play.hinted 1 "$out")" =~ ^[0-9]+,[0-9]+$ ]] || fail "$mode: no pair is framed"
    case $mode in
        LimitedTime|SpeedCube)
            before=$(value time.elapsed 1 "$out")
            after=$(value time.elapsed 2 "$out")
            added=$((after - before))
            { [ "$added" -ge 10000 ] && [ "$added" -lt 10200 ]; } ||
                fail "$mode: the hint added ${added} ms, not 10 s"
            ;;
        *)
            before=$(value score 1 "$out")
            after=$(value score 2 "$out")
            [ $((before - after)) = 50 ] || fail "$mode: the hint cost $((before - after)) points"
            ;;
    esac
done

# --- Keys and wheel in a standard game. ---
{ opening Standard
  cat <<'SCRIPT'
print play
wheel 2
frames 2
print play
key -
key -
key +
frames 1
print play
hold left
seconds 0.5
release left
frames 1
print play
key p
frames 3
expect-state gamePaused
key space
frames 3
expect-state gameInProgress
key f1
frames 6
expect-state gamePaused
print play
key escape
frames 3
print play
key n ctrl
frames 3
wait-for MessageYesButton
click MessageYesButton
seconds 1
expect-state gameInProgress
print play
click PauseButton
seconds 0.5
click PauseQuitButton
seconds 0.5
click MessageYesButton
seconds 1
expect-state mainMenu
print play
SCRIPT
} > "$work/keys.txt"
if run keys; then
    out="$work/keys.out"
    [ "$(value play.title 1 "$out")" = "Lustrane — Standard" ] || fail "keys: title during a game"
    [ "$(value play.title 8 "$out")" = "Lustrane" ] || fail "keys: title on the main menu"
    [ "$(value play.pairs 1 "$out")" -gt 0 ] || fail "keys: no pairs left shown"
    [ "$(value play.zoom 1 "$out")" = 0.500 ] || fail "keys: the zoom did not start at 0.5"
    [ "$(value play.zoom 2 "$out")" = 0.600 ] || fail "keys: the wheel did not zoom in"
    [ "$(value play.zoom 3 "$out")" = 0.500 ] || fail "keys: - - + did not zoom back"
    [ "$(value play.turn 3 "$out")" != "$(value play.turn 4 "$out")" ] ||
        fail "keys: the left arrow did not turn the block"
    [ "$(value play.help 5 "$out")" = true ] || fail "keys: F1 did not open the help"
    [ "$(value play.help 6 "$out")" = false ] || fail "keys: Esc did not close the help"
    [ "$(value play.hints 7 "$out")" = 0 ] || fail "keys: a new game kept the hint count"
fi

# --- Leaving the window: a timed game pauses and its block is hidden. ---
{ opening LimitedTime
  cat <<'SCRIPT'
print play
focus out
frames 3
expect-state gamePaused
print play
focus in
key space
frames 3
expect-state gameInProgress
print play
# Turn the pause on focus loss off in the settings; minimising still pauses.
key p
frames 3
click PauseSettingsButton
seconds 0.5
click FocusPauseToggle
seconds 0.5
click SettingsCloseButton
seconds 0.5
click PauseResumeButton
seconds 0.5
focus out
frames 3
expect-state gameInProgress
focus in
minimize on
frames 3
expect-state gamePaused
print pref PauseOnFocusLoss
SCRIPT
} > "$work/away.txt"
if run away; then
    out="$work/away.out"
    [ "$(value play.hidden 1 "$out")" = false ] || fail "away: the block is hidden in play"
    [ "$(value play.hidden 2 "$out")" = true ] || fail "away: the paused block is shown"
    [ "$(value play.hidden 3 "$out")" = false ] || fail "away: the block stayed hidden"
    [ "$(value pref.PauseOnFocusLoss 1 "$out")" = 0 ] || fail "away: the setting was not stored"
fi
# --- At every zoom and window shape the block keeps clear of the in-game menu, with the
# banner's strip along the bottom and without it (a banner that fails to load). ---
mkdir -p "$work/nobanner"
echo '{"ads": {"banner": "fail"}}' > "$work/nobanner/faults.json"
for size in 500x900 720x1280 1280x720 1920x1080; do
    for banner in shown none; do
        name="fit_${size}_$banner"
        { opening Standard
          printf 'print ad\nprint play\nwheel 20\nframes 2\nprint play\nwheel -20\nframes 2\n'
          printf 'print play\n'
        } > "$work/$name.txt"
        if [ "$banner" = shown ]; then
            run "$name" --window "$size" || continue
        else
            run "$name" --window "$size" --service-dir "$work/nobanner" || continue
        fi
        out="$work/$name.out"
        inset=$(value ad.inset 1 "$out")
        if [ "$banner" = shown ]; then
            { [ "$(value ad.banner 1 "$out")" = shown ] && [ "$inset" -gt 0 ]; } ||
                fail "$size: the banner is not shown ($(value ad.banner 1 "$out"), $inset px)"
        else
            [ "$inset" = 0 ] || fail "$size: a failed banner keeps $inset px"
        fi
        for n in 1 2 3; do
            [ "$(value play.clear $n "$out")" = true ] ||
                fail "$size, banner $banner: the block runs under the menu or the strip" \
                    "($(value play.zoom $n "$out"))"
        done
        [ "$(value play.zoom 2 "$out")" = 1.000 ] || fail "$size: the wheel did not reach zoom 1"
    done
done
exit $status
