#!/usr/bin/env bash
# Progress travels through the cloud slot: one profile signs in and plays a game to its treasure
# chest, and a fresh second profile on the same service folder gets those coins and that
# collection after its own sign-in, without lowering the slot.
set -u
app=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # profile, output file, script file
    if ! "$app" --headless --profile "$work/$1" --service-dir "$work/service" --player Ada \
            --seed 5 --log-level error --script "$3" > "$work/$2" 2>&1; then
        echo "run $2 failed"; cat "$work/$2"; exit 1
    fi
}
value() {  # output file, key: the last value printed for the key
    grep "^$2=" "$work/$1" | tail -n 1 | cut -d= -f2-
}

{ echo "frames 5"; echo "sign-in"; grep -vE '^expect-state mainMenu$|SignInRequestNoButton' \
      "$scripts/road_Standard.txt"
  echo "seconds 1"; echo "print coins"; echo "print collection"; echo "print cloud"; } \
    > "$work/first.script"
run phone first.txt "$work/first.script"
coins=$(value first.txt coins)
collection=$(value first.txt collection)
if [ -z "$coins" ] || [ "$coins" = 200 ]; then
    echo "the first run earned nothing to carry over"; cat "$work/first.txt"; exit 1
fi
if ! grep -q "^cloud=.*\"coinsCount\":$coins," "$work/first.txt"; then
    echo "the slot does not hold the first profile's $coins coins"; cat "$work/first.txt"; exit 1
fi

cat > "$work/second.script" <<'SCRIPT'
frames 5
print coins
sign-in
seconds 1
print coins
print collection
print cloud
SCRIPT
run tablet second.txt "$work/second.script"
if [ "$(value second.txt coins)" != "$coins" ] || \
   [ "$(value second.txt collection)" != "$collection" ]; then
    echo "the second profile did not get coins=$coins collection=$collection"
    cat "$work/second.txt"; exit 1
fi
if ! grep -q "^cloud=.*\"coinsCount\":$coins," "$work/second.txt"; then
    echo "the fresh profile lowered the slot"; cat "$work/second.txt"; exit 1
fi
echo "carried over: coins=$coins collection=$collection"
