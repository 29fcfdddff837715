# Sourced by the scripts that drive a first copy of the game through a pipe while they look at
# its profile or run a second copy. Sets work (a temporary folder, removed at exit together with
# a first copy still running), fail, profile and snapshot (everything about the profile's files
# that a second copy could change), and:
#   start_first_copy [FLAG...]  starts a headless first copy on the profile (with FLAGs),
#                               reading its script from the coprocess GAME (send with
#                               >&"${GAME[1]}"), and returns once it has answered;
#   await PREFIX                reads its output up to a line starting with PREFIX and keeps
#                               the line's value (after the first "=") in `answer`;
#   end_first_copy              quits it and fails unless it ended with code 0.
# Needs app set by the caller.
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$1"; exit 1; }
profile=$work/profile
snapshot() { (cd "$profile" && find . -type f -printf '%p %s %T@\n' | sort && cat ./*.db* | md5sum); }

await() {
    local line
    while IFS= read -r -t 120 -u "${GAME[0]}" line; do
        if [[ "$line" == "$1"* ]]; then
            answer=${line#*=}
            return 0
        fi
    done
    fail "the first copy stopped answering: $(cat "$work/first.err")"
}

start_first_copy() {
    coproc GAME { "$app" --headless --profile "$profile" --log-level error "$@" --script - \
                        2> "$work/first.err"; }
    pid=$GAME_PID
    echo "frames 3" >&"${GAME[1]}"
    echo "print coins" >&"${GAME[1]}"
    await "coins="
}

end_first_copy() {
    echo "quit" >&"${GAME[1]}"
    wait "$pid"
    local status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the first copy ended with code $status: $(cat "$work/first.err")"
}
