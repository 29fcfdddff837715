#!/usr/bin/env bash
# Start-up of the real game binary to its first drawn main menu, windowed and headless, beside
# a bare SDL2 + OpenGL window that only clears the screen (bare_window), all measured with
# /usr/bin/time -v in the same run. Prints the median wall time and peak memory of each, the
# time ratios game / bare window and the memory differences; then the CPU of a still main
# menu and the frames from the first tap on a game's start button to its first drawn frame.
#
# Usage: bench/startup.sh [BUILD_DIR] (default build/bench, a Release build). RUNS=N changes
# the number of runs of each (default 7). Without a display it runs itself under Xvfb.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
runs=${RUNS:-7}
game=$build/app/lustrane
bare=$build/bench/bare_window
bench=$build/bench/lustrane_bench
for exe in "$game" "$bare" "$bench"; do
    if [ ! -x "$exe" ]; then
        echo "startup.sh: $exe is missing (build it with make bench)" >&2
        exit 2
    fi
done
if [ ! -x /usr/bin/time ]; then
    echo "startup.sh: /usr/bin/time is missing (apt-get install time)" >&2
    exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${STARTUP_UNDER_XVFB:-}" ]; then
    export STARTUP_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "$0" "$@"
fi
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# measure NAME COMMAND...: one run; appends "milliseconds kilobytes" to $work/NAME.
measure() {
    local name=$1
    shift
    local report=$work/time.txt
    if ! /usr/bin/time -v -o "$report" "$@" >"$work/out.txt" 2>&1; then
        echo "startup.sh: '$*' failed:" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
    # Elapsed is h:mm:ss.cc or m:ss.cc.
    awk -F': ' '
        /Elapsed \(wall clock\)/ {
            n = split($2, part, ":"); s = 0
            for (i = 1; i <= n; i++) s = s * 60 + part[i]
            ms = s * 1000
        }
        /Maximum resident set size/ { kb = $2 }
        END { printf "%.0f %d\n", ms, kb }' "$report" >>"$work/$name"
}

# median FILE COLUMN
median() {
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The three are interleaved so a busy moment of the machine costs each of them alike.
for ((i = 1; i <= runs; i++)); do
    profile=$(mktemp -d "$work/profile.XXXX")
    measure windowed "$game" --window 1280x720 --frames 2 --profile "$profile"
    measure headless "$game" --headless --frames 2
    measure bare "$bare"
done

printf '%-22s %12s %14s\n' "start-up ($runs runs)" "median ms" "median RSS MB"
for name in windowed headless bare; do
    printf '%-22s %12s %14s\n' "$name" "$(median "$work/$name" 1)" \
        "$(awk -v kb="$(median "$work/$name" 2)" 'BEGIN { printf "%.1f", kb / 1024 }')"
done
# startup_against_bare NAME MAX_RATIO MAX_MB: NAME's median time and peak memory beside the
# bare window's, and whether they are within the aim (MAX_MB empty: no memory aim).
startup_against_bare() {
    local name=$1 maxRatio=$2 maxMb=$3
    awk -v n="$name" -v ms="$(median "$work/$name" 1)" -v kb="$(median "$work/$name" 2)" \
        -v bms="$(median "$work/bare" 1)" -v bkb="$(median "$work/bare" 2)" \
        -v maxRatio="$maxRatio" -v maxMb="$maxMb" 'BEGIN {
        ratio = bms > 0 ? ms / bms : 0
        mb = (kb - bkb) / 1024
        printf "%-9s / bare window: time x%.2f, memory %+.1f MB", n, ratio, mb
        within = ratio <= maxRatio && (maxMb == "" || mb <= maxMb)
        printf " (%s the aim of x%s", within ? "within" : "misses", maxRatio
        if (maxMb != "") printf ", +%s MB", maxMb
        printf ")\n" }'
}
# The window a player sees: at most x1.5 the bare window's time and 40 MB more; a headless
# start has no window to open, so it must beat the bare window (x0.8).
startup_against_bare windowed 1.5 40
startup_against_bare headless 0.8 ""

# cpu_ms PID: the CPU time of every thread of the process so far, in milliseconds.
cpu_ms() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.0f\n", ns / 1e6 }'
}
# main_ms PID: the same for its main thread alone (the frame loop; the others are the audio
# mixer, the drivers' and the services' workers).
main_ms() {
    awk '{ printf "%.0f\n", $1 / 1e6 }' /proc/"$1"/task/"$1"/schedstat 2>/dev/null
}

# settle PID: waits (up to 15 s) until the frame loop has gone still: under 3 ms of its CPU in
# half a second, where the menu's entrance runs frames at the cap. A loaded machine takes longer
# than usual over the start and the entrance, and those must not count as the still menu.
settle() {
    local i before
    sleep 2
    for ((i = 0; i < 30; i++)); do
        before=$(main_ms "$1")
        sleep 0.5
        [ $(( $(main_ms "$1") - before )) -lt 3 ] && break
    done
    sleep 0.5
}

# still_menu PROFILE HIDE: starts the game on PROFILE and prints the CPU of every thread and
# of the frame loop over 10 s of its still main menu, then (HIDE 1) the same over 10 s with the
# window hidden (unmapped, as a minimised window is), or "unmeasured".
still_menu() {
    local profile=$1 hide=$2 pid window before loop shown shownLoop hidden=unmeasured hiddenLoop=0
    "$game" --window 1280x720 --profile "$profile" >"$work/still.txt" 2>&1 &
    pid=$!
    settle "$pid"
    before=$(cpu_ms "$pid")
    loop=$(main_ms "$pid")
    sleep 10
    shown=$(( $(cpu_ms "$pid") - before ))
    shownLoop=$(( $(main_ms "$pid") - loop ))
    if [ "$hide" = 1 ] && command -v xdotool >/dev/null &&
        window=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ]; then
        xdotool windowunmap "$window"
        sleep 1
        before=$(cpu_ms "$pid")
        loop=$(main_ms "$pid")
        sleep 10
        hiddenLoop=$(( $(main_ms "$pid") - loop ))
        hidden=$(( $(cpu_ms "$pid") - before ))
    fi
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$shown $shownLoop $hidden $hiddenLoop"
}

# still_menu_cpu: the game's CPU time over 10 s of a still main menu in a window nobody
# touches, then hidden; and the same menu for a player who muted the music (set through the
# settings window in a headless run first), where the sound device stops mixing.
still_menu_cpu() {
    local shown shownLoop hidden hiddenLoop muted mutedLoop rest profile
    read -r shown shownLoop hidden hiddenLoop < <(still_menu "$(mktemp -d "$work/still.XXXX")" 1)
    echo "still main menu CPU over 10 s: windowed $shown ms (frame loop $shownLoop ms)," \
        "hidden $( [ "$hidden" = unmeasured ] && echo unmeasured ||
            echo "$hidden ms (frame loop $hiddenLoop ms)"); $( [ "$shown" -le 30 ] &&
            echo within || echo misses) the aim of 30 ms (beside the frame loop: the audio" \
        "mixer playing the menu's music, the workers)"
    profile=$(mktemp -d "$work/muted.XXXX")
    printf '%s\n' "frames 10" "click SettingsButton" "seconds 1" "click MusicMuteButton" \
        "frames 2" "click SettingsCloseButton" "seconds 1" "quit" >"$work/mute.txt"
    if "$game" --headless --profile "$profile" --script "$work/mute.txt" --log-level off \
        >"$work/mute.out" 2>&1; then
        read -r muted mutedLoop rest < <(still_menu "$profile" 0)
        echo "still main menu CPU over 10 s with the music muted: $muted ms" \
            "(frame loop $mutedLoop ms; the sound device does not mix)"
    else
        echo "still main menu CPU over 10 s with the music muted: unmeasured (the music" \
            "could not be muted: $(tail -n 1 "$work/mute.out"))"
    fi
}
still_menu_cpu

# first_tap: the frames beyond the start button's pause from the first tap on it to the first
# drawn game frame, in a fresh window (the benchmark's median of RUNS cold runs): after the
# menus had a quiet moment (the usual start), and for a start before any.
first_tap() {
    local quiet=$work/tap_quiet rushed=$work/tap_rushed i out
    for ((i = 1; i <= runs; i++)); do
        out=$("$bench" --benchmark_filter='^BM_FirstTapToFirstGameFrame/' 2>/dev/null) || true
        echo "$out" | awk '$1 ~ /^BM_FirstTapToFirstGameFrame\/1\// { for (f = 1; f <= NF; f++)
            if (index($f, "frames=") == 1) print substr($f, 8) }' >>"$quiet"
        echo "$out" | awk '$1 ~ /^BM_FirstTapToFirstGameFrame\/0\// { for (f = 1; f <= NF; f++)
            if (index($f, "frames=") == 1) print substr($f, 8) }' >>"$rushed"
    done
    if [ ! -s "$quiet" ] || [ ! -s "$rushed" ]; then
        echo "first tap to first drawn game frame: unmeasured (the benchmark found no window)"
        return
    fi
    local q r
    q=$(median "$quiet" 1)
    r=$(median "$rushed" 1)
    echo "first tap to first drawn game frame: $(printf '%.1f' "$q") frames" \
        "(start delay excluded; $(printf '%.1f' "$r") frames for a start before the menus had" \
        "a quiet moment); $(awk -v v="$q" 'BEGIN { print (v <= 2) ? "within" : "misses" }')" \
        "the aim of 2 frames"
}
first_tap
