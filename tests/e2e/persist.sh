#!/usr/bin/env bash
# Progress survives a restart: one run buys a design of the second family with the starting
# coins (confirming the large purchase) and plays a game to its treasure chest in a profile folder, a second run of the binary
# on the same folder finds the same bank and collection, and the compendium opens on them.
set -u
app=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/first.txt" <<'SCRIPT'
frames 10
click CompendiumButton
seconds 1
expect-state compendium
click CompendiumNextPage
seconds 0.5
click CompendiumSlot_0
seconds 0.5
click CollectableBuyButton
seconds 0.5
# The design costs more than half of the starting coins: the purchase is confirmed.
click MessageYesButton
seconds 0.5
click CompendiumCloseButton
seconds 1
SCRIPT
cat "$scripts/road_Standard.txt" >> "$work/first.txt"
if ! "$app" --headless --profile "$work/profile" --seed 5 --log-level error \
        --script "$work/first.txt" > "$work/first.out" 2>&1; then
    echo "the first run failed"; cat "$work/first.out"; exit 1
fi
cat > "$work/second.txt" <<'SCRIPT'
frames 5
print coins
print fragments
print collection
click CompendiumButton
seconds 1
expect-state compendium
SCRIPT
if ! "$app" --headless --profile "$work/profile" --seed 6 --log-level error \
        --script "$work/second.txt" > "$work/second.out" 2>&1; then
    echo "the second run failed"; cat "$work/second.out"; exit 1
fi
if ! grep -q '^collection.Rocky World=1$' "$work/first.out"; then
    echo "the first run did not buy its design"; cat "$work/first.out"; exit 1
fi
for key in coins fragments collection "collection.Rocky World"; do
    before=$(grep "^$key=" "$work/first.out" | tail -n 1)
    after=$(grep "^$key=" "$work/second.out" | tail -n 1)
    if [ -n "$before" ] && [ "$before" != "$after" ]; then
        echo "$key changed across the restart: '$before' then '$after'"; exit 1
    fi
done
if grep -q '^coins=200$' "$work/second.out"; then
    echo "the chest's coins were not kept"; cat "$work/first.out" "$work/second.out"; exit 1
fi
echo "progress kept: $(grep '^coins=' "$work/second.out") $(grep '^fragments=' "$work/second.out")"
