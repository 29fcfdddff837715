#!/usr/bin/env bash
# Accounts across runs and profiles: a first run signs in as a named player, the next run of the
# same profile is signed in silently, a second profile on the same service folder reaches the
# same account only by signing in itself, and after a sign-out the first profile starts
# signed out.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # profile, output file, then extra flags; the script comes on standard input
    local profile=$1 out=$2
    shift 2
    if ! "$app" --headless --profile "$work/$profile" --service-dir "$work/service" \
            --log-level error --script - "$@" > "$work/$out" 2>&1; then
        echo "run $out failed"; cat "$work/$out"; exit 1
    fi
}
expect() {  # output file, line
    if ! grep -qx -- "$2" "$work/$1"; then
        echo "$1: expected '$2'"; cat "$work/$1"; exit 1
    fi
}

run phone first.txt --player "Ada Lovelace" <<'SCRIPT'
frames 30
print signed-in
sign-in
print player
SCRIPT
expect first.txt "signed-in=false"
expect first.txt "signed-in=true"
expect first.txt "player.name=Ada Lovelace"
id=$(grep '^player.id=' "$work/first.txt" | cut -d= -f2)

run phone second.txt <<'SCRIPT'
frames 30
print signed-in
print player
SCRIPT
expect second.txt "signed-in=true"
expect second.txt "player.id=$id"

run tablet third.txt --player "Ada Lovelace" <<'SCRIPT'
frames 30
print signed-in
sign-in
print player
SCRIPT
expect third.txt "signed-in=false"
expect third.txt "player.id=$id"

run phone fourth.txt <<'SCRIPT'
frames 30
sign-out
SCRIPT
run phone fifth.txt <<'SCRIPT'
frames 30
print signed-in
SCRIPT
expect fifth.txt "signed-in=false"
echo "one account on two profiles: $id"
