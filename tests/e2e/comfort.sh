#!/usr/bin/env bash
# The comfort choices across a restart: one run switches on reduced motion and the
# high-contrast frame and takes the largest text size through the settings window's own
# toggles, then quits; a second run of the binary on the same profile starts with all three
# in force, its toggles showing them and its texts drawn larger. A third run on a damaged
# preference file starts on the defaults and keeps the damaged bytes aside, untouched.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile=$work/profile
fail() { echo "$1"; shift; for f in "$@"; do cat "$f"; done; exit 1; }
run() {  # run NAME: the script $work/NAME.txt on the profile, its output in $work/NAME.out
    "$app" --headless --profile "$profile" --seed 3 --log-level error \
        --script "$work/$1.txt" > "$work/$1.out" 2>&1 || fail "the $1 run failed" "$work/$1.out"
}
expect() {  # expect NAME LINE...: every LINE is printed by the NAME run
    local name=$1
    shift
    for line in "$@"; do
        grep -qxF "$line" "$work/$name.out" || fail "the $name run did not print '$line'" "$work/$name.out"
    done
}
# The drawn size of text $2 in the $1 run, as printed.
drawn() { grep "^text.$2.drawn=" "$work/$1.out" | tail -n 1 | cut -d= -f2; }
own() { grep "^text.$2.size=" "$work/$1.out" | tail -n 1 | cut -d= -f2; }

cat > "$work/first.txt" <<'SCRIPT'
frames 10
print comfort
click SettingsButton
seconds 1
click ReducedMotionToggle
frames 2
click HighContrastOutlineToggle
frames 2
click TextSize150
frames 2
print comfort
click SettingsCloseButton
seconds 1
quit
SCRIPT
cat > "$work/second.txt" <<'SCRIPT'
frames 10
print comfort
print pref ReducedMotion_value
print pref HighContrastOutline_value
print pref TextSize_value
click SettingsButton
seconds 1
print text SettingsPanel Title Text
print text MusicRow Caption Text
click SettingsCloseButton
seconds 1
quit
SCRIPT
# Never run yet: the first print shows the defaults.
run first
expect first comfort.reducedMotion=off comfort.highContrastOutline=off comfort.textSize=100 \
    comfort.toggle.TextSize100=on comfort.toggle.ReducedMotionToggle=off
expect first comfort.reducedMotion=on comfort.highContrastOutline=on comfort.textSize=150

run second
# The choices are in force from the start, before the window is opened.
first_print=$(grep -m3 '^comfort\.' "$work/second.out" | tr '\n' ' ')
[ "$first_print" = "comfort.reducedMotion=on comfort.highContrastOutline=on comfort.textSize=150 " ] ||
    fail "the second run did not start with the choices: $first_print" "$work/second.out"
expect second comfort.toggle.ReducedMotionToggle=on comfort.toggle.HighContrastOutlineToggle=on \
    comfort.toggle.TextSize100=off comfort.toggle.TextSize125=off comfort.toggle.TextSize150=on \
    pref.ReducedMotion_value=1 pref.HighContrastOutline_value=1 pref.TextSize_value=150
for text in "SettingsPanel Title Text" "MusicRow Caption Text"; do
    size=$(own second "$text")
    grown=$(drawn second "$text")
    [ -n "$size" ] && [ -n "$grown" ] || fail "no size printed for '$text'" "$work/second.out"
    awk -v s="$size" -v d="$grown" 'BEGIN { exit !(d >= s * 1.2) }' ||
        fail "'$text' is drawn at $grown, not larger than its own $size" "$work/second.out"
done

# A preference file that cannot be read: the game starts on the defaults and the damaged
# bytes stay aside as they were; nothing writes the defaults over them.
head -c 8192 /dev/urandom > "$profile/prefs.db"
cp "$profile/prefs.db" "$work/damaged.db"
cat > "$work/third.txt" <<'SCRIPT'
frames 10
print comfort
quit
SCRIPT
run third
expect third comfort.reducedMotion=off comfort.highContrastOutline=off comfort.textSize=100
aside=$(ls "$profile"/prefs.db.damaged-* 2>/dev/null)
[ "$(echo "$aside" | grep -c .)" -eq 1 ] || fail "the damaged file was not kept aside once: $aside" "$work/third.out"
cmp -s "$aside" "$work/damaged.db" || fail "the damaged file was changed" "$work/third.out"
echo "comfort kept: $(grep -m3 '^comfort\.' "$work/second.out" | tr '\n' ' ')"
