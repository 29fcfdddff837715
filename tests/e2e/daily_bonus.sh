#!/usr/bin/env bash
# The daily bonus through the real binary on one profile: the first start only records the day,
# each start on a following local day pays and raises the level, a second start on the same day
# pays nothing. With a display (xvfb-run) the panel is photographed on a paying start.
set -u
app=$1
window=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=America/Los_Angeles
printf 'seconds 3\nprint bonus\nprint fragments\nprint coins\n' > "$work/print.txt"

start() {  # now, output file
    if ! "$app" --headless --profile "$work/p" --seed 3 --log-level warning --now "$1" \
            --script "$work/print.txt" > "$2" 2>&1; then
        echo "the start at $1 failed"; cat "$2"; exit 1
    fi
}
value() { grep "^$1=" "$2" | tail -n 1 | cut -d= -f2-; }

# 20:00 local on the 22nd, then 07:00 local on the 23rd (the same UTC date as the first).
start 2026-12-23T04:00:00Z "$work/day1.txt"
[ "$(value bonus.level "$work/day1.txt")" = 0 ] || { echo "the first start paid"; cat "$work/day1.txt"; exit 1; }
start 2026-12-23T15:00:00Z "$work/day2.txt"
[ "$(value bonus.level "$work/day2.txt")" = 1 ] || { echo "day 2 did not reach level 1"; cat "$work/day2.txt"; exit 1; }
[ "$(value bonus.last "$work/day2.txt")" = "level 1 coins 0 fragments 1" ] || { cat "$work/day2.txt"; exit 1; }
[ "$(value fragments "$work/day2.txt")" -eq $(( $(value fragments "$work/day1.txt") + 1 )) ] || {
    echo "the fragment was not paid"; cat "$work/day1.txt" "$work/day2.txt"; exit 1; }
start 2026-12-24T16:00:00Z "$work/day3.txt"
[ "$(value bonus.level "$work/day3.txt")" = 2 ] || { echo "day 3 did not reach level 2"; cat "$work/day3.txt"; exit 1; }
start 2026-12-25T06:00:00Z "$work/day3again.txt"   # 22:00 local on the 24th
[ "$(value bonus.level "$work/day3again.txt")" = 2 ] || { echo "a second start on one day paid"; exit 1; }
[ -z "$(value bonus.last "$work/day3again.txt")" ] || { echo "a second start on one day paid"; exit 1; }
[ "$(value coins "$work/day3again.txt")" = "$(value coins "$work/day3.txt")" ] || { echo "coins changed"; exit 1; }
echo "daily bonus: levels 0, 1, 2, 2 on four starts"

if [ "$window" = "--window" ]; then
    export ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null
    printf 'seconds 3\nscreenshot %s\nprint bonus\nquit\n' "$work/panel.png" > "$work/shot.txt"
    if ! xvfb-run -a -s "-screen 0 1280x720x24" "$app" --profile "$work/p" --seed 3 \
            --window 1280x720 --now 2026-12-25T16:00:00Z --script "$work/shot.txt" \
            --log-level warning > "$work/window.txt" 2>&1; then
        echo "the windowed start failed"; cat "$work/window.txt"; exit 1
    fi
    grep -q '^bonus.level=3$' "$work/window.txt" || { cat "$work/window.txt"; exit 1; }
    # The panel's band across the top of the screen is not flat.
    deviation=$(convert "$work/panel.png" -crop 600x220+340+0 -colorspace Gray -format '%[fx:standard_deviation*1000]' info:)
    if [ "${deviation%.*}" -lt 40 ]; then
        echo "the daily bonus panel looks flat ($deviation)"; exit 1
    fi
    [ -n "${KEEP_SHOT:-}" ] && cp "$work/panel.png" "$KEEP_SHOT"
    echo "daily bonus panel photographed (deviation $deviation)"
fi
