# Shared by the soak scripts (sourced, not run): runs the game headless on the session script
# and prints the memory it reported after game 1, game 50 and the last.
#
# run_soak_session NAME HEADING: NAME names the script in its errors, HEADING opens the report
# ("soak: 500 games of Standard"). Reads game, work, script and games from the caller;
# WRAP="heaptrack -o FILE" runs the game under a tool.
run_soak_session() {
    local name=$1 heading=$2 start seconds
    start=$(date +%s)
    # shellcheck disable=SC2086  # WRAP is a command and its words
    if ! ${WRAP:-} "$game" --headless --seed 11 --log-level error --profile "$work/profile" \
            --service-dir "$work/service" --script "$script" > "$work/out.txt" 2>&1; then
        echo "$name: the session failed:" >&2
        tail -n 20 "$work/out.txt" >&2
        exit 1
    fi
    seconds=$(( $(date +%s) - start ))
    local -a kb heap
    mapfile -t kb < <(sed -n 's/^memory.resident_kb=//p' "$work/out.txt")
    mapfile -t heap < <(sed -n 's/^memory.heap_kb=//p' "$work/out.txt")
    if [ "${#kb[@]}" -lt 3 ]; then
        echo "$name: the session printed no memory figures" >&2
        exit 1
    fi
    awk -v first="${kb[0]}" -v at50="${kb[1]}" -v last="${kb[2]}" -v games="$games" \
        -v seconds="$seconds" -v heading="$heading" 'BEGIN {
        printf "%s in %d s\n", heading, seconds
        printf "  resident after game 1: %8.1f MB\n", first / 1024
        printf "  resident after game 50: %8.1f MB\n", at50 / 1024
        printf "  resident after game %d: %8.1f MB\n", games, last / 1024
        printf "  growth from 50 to %d: %.1f kB per game\n", games, (last - at50) / (games - 50)
    }'
    # The heap the game holds, beside the resident size: growth in both is something kept,
    # growth in the resident size alone is a fragmented heap.
    if [ "${#heap[@]}" -ge 3 ] && [ -n "${heap[1]}" ] && [ -n "${heap[2]}" ]; then
        awk -v at50="${heap[1]}" -v last="${heap[2]}" -v games="$games" 'BEGIN {
            printf "  heap in use after game 50: %8.1f MB, after game %d: %8.1f MB (%.1f kB per game)\n",
                at50 / 1024, games, last / 1024, (last - at50) / (games - 50)
        }'
    fi
}
