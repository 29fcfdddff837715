#!/usr/bin/env bash
# The performance table: every figure the benchmarks measured, beside its aim, and whether the
# aim is met. Reads what make bench wrote: the benchmark report, the start-up report and the
# soak report (any of them may be missing; its rows then say so).
#
# Usage: bench/aims.sh BENCH_REPORT STARTUP_REPORT [SOAK_REPORT]
set -uo pipefail

bench=${1:-}
startup=${2:-}
soak=${3:-}

# row FIGURE MEASURED AIM VERDICT
row() {
    printf '%-60s %-26s %-12s %s\n' "$1" "$2" "$3" "$4"
}

# bench_field NAME FIELD: a field of a benchmark's line (2: its time, with the unit in 3;
# anything else: the value of the counter of that name).
bench_time() {
    [ -f "$bench" ] && awk -v n="$1" '$1 == n { print $2 " " $3; exit }' "$bench"
}
bench_counter() {
    [ -f "$bench" ] && awk -v n="$1" -v c="$2" '$1 == n {
        for (i = 1; i <= NF; i++) if (index($i, c "=") == 1) { v = substr($i, length(c) + 2); print v; exit }
    }' "$bench"
}
# bench_ms NAME COLUMN: a benchmark's wall (COLUMN 2) or CPU (COLUMN 4) time in milliseconds.
bench_ms() {
    [ -f "$bench" ] && awk -v n="$1" -v c="$2" '$1 == n {
        v = $c; u = $(c + 1)
        if (u == "ns") v /= 1e6; else if (u == "us") v /= 1e3; else if (u == "s") v *= 1e3
        printf "%.3f\n", v; exit
    }' "$bench"
}
# verdict VALUE AIM: "met" when VALUE <= AIM. VALUE may carry the benchmark library's suffixes
# (k, M above one; m, u, n below: 1000u is 0.001).
verdict() {
    awk -v v="$1" -v a="$2" 'BEGIN {
        if (v == "") { print "not measured"; exit }
        m = 1; if (v ~ /k$/) m = 1e3; if (v ~ /M$/) m = 1e6
        if (v ~ /m$/) m = 1e-3; if (v ~ /u$/) m = 1e-6; if (v ~ /n$/) m = 1e-9
        sub(/[kMmun]$/, "", v)
        print (v * m <= a + 1e-9) ? "met" : "missed"
    }'
}

echo
echo "Performance aims (this run, this machine)"
row "Figure" "Measured" "Aim" "Verdict"

# Start-up rows: the start-up report's own lines.
ratio_of() {
    [ -f "$startup" ] && sed -n "s/^$1 *\\/ bare window: time x\\([0-9.]*\\), memory \\([-+0-9.]*\\) MB.*/\\$2/p" "$startup" | head -n 1
}
r=$(ratio_of windowed 1)
row "Start-up to the first drawn main menu / the bare window" "${r:+x$r}" "<= x1.5" "$(verdict "$r" 1.5)"
m=$(ratio_of windowed 2)
row "Peak memory - the bare window's" "${m:+$m MB}" "<= +40 MB" "$(verdict "${m#+}" 40)"
h=$(ratio_of headless 1)
row "Headless start to the first menu frame / the bare window" "${h:+x$h}" "<= x0.8" "$(verdict "$h" 0.8)"
stillLine=$([ -f "$startup" ] && grep '^still main menu CPU over 10 s: ' "$startup" | head -n 1)
still=$(echo "$stillLine" | sed -n 's/^still main menu CPU over 10 s: windowed \([0-9]*\) ms.*/\1/p')
loop=$(echo "$stillLine" | sed -n 's/.* windowed [0-9]* ms (frame loop \([0-9]*\) ms).*/\1/p')
hidden=$(echo "$stillLine" | sed -n 's/.*, hidden \([^;]*\);.*/\1/p')
row "CPU of a still main menu over 10 s, windowed" "${still:+$still ms}" "<= 30 ms" "$(verdict "$still" 30)"
row "  of it the frame loop (the main thread)" "${loop:+$loop ms}" "<= 30 ms" "$(verdict "$loop" 30)"
rest=$([ -n "$still" ] && [ -n "$loop" ] && echo $((still - loop)))
row "  of it beside the frame loop (audio mixer, workers)" "${rest:+$rest ms}" "" ""
row "  the same, hidden (unmapped)" "${hidden:-}" "~ 0" "${hidden:+see the figure}"
muted=$([ -f "$startup" ] &&
    sed -n 's/^still main menu CPU over 10 s with the music muted: \([0-9]*\) ms.*/\1/p' "$startup")
row "  the same, the music muted (the device does not mix)" "${muted:+$muted ms}" "<= 30 ms" \
    "$(verdict "$muted" 30)"
a=$(bench_counter BM_GiantFrameHeadless allocs/frame)
row "Heap allocations per steady Giant frame (nothing tapped)" "$a" "0" "$(verdict "$a" 0)"
t=$(bench_counter BM_GiantFrameTurningAndTapping allocs/frame)
row "Heap allocations per frame, block turning, cubes tapped" "$t" "0" "$(verdict "$t" 0)"
l=$(bench_time BM_LayOutGiantBlock)
row "Laying out a Giant block (create + dispose)" "$l" "<= 2 ms" \
    "$(verdict "$(echo "$l" | awk '{ print $1 }')" 2)"
f=$([ -f "$startup" ] && sed -n 's/^first tap to first drawn game frame: \([0-9.]*\) frames.*/\1/p' "$startup")
row "First tap to first drawn game frame (start delay excluded)" "${f:+$f frames}" "<= 2 frames" \
    "$(verdict "$f" 2)"
if [ -n "$soak" ] && [ -f "$soak" ]; then
    g=$(sed -n 's/^  growth from 50 to [0-9]*: \([-0-9.]*\) kB per game/\1/p' "$soak")
    row "Resident memory growth per game after game 50 (soak)" "${g:+$g kB}" "~ 0" "${g:+see the figure}"
fi
mf=$(bench_ms BM_MiniGameFrame200 4)
row "Mini-game frame, ~200 objects and the physics step (CPU)" "${mf:+$mf ms}" "< 1 ms" \
    "$(verdict "$mf" 1)"
ma=$(bench_counter BM_MiniGameFrame200 allocs/frame)
row "  heap allocations per steady frame" "$ma" "0" "$(verdict "$ma" 0)"
ml=$(bench_counter BM_MiniGameFrame200 liveMin)
mm=$(bench_counter BM_MiniGameFrame200 live)
row "  objects out over the timed frames (fewest / mean)" "${ml:+$ml / $mm}" "~ 200" \
    "${ml:+see the figure}"
mw=$(bench_ms BM_EnterMiniGameWindowed/iterations:5/real_time 2)
row "Entering the mini-game from the main menu, windowed" "${mw:+$mw ms}" "< 300 ms" \
    "$(verdict "$mw" 300)"
mh=$(bench_ms BM_EnterMiniGame/iterations:10 2)
row "  the same, headless" "${mh:+$mh ms}" "< 300 ms" "$(verdict "$mh" 300)"
