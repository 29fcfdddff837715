#!/usr/bin/env bash
# Remote settings through the real binary: a run pointed at a document takes its values and
# keeps the answer in the profile; the next run, whose document is gone, answers from that cache
# (which leaves the defaults in force); an address that may not be fetched is refused.
set -u
app=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The answer comes from a fetch on another thread: wait for it, however loaded the machine is.
printf 'frames 3\nwait-for config 600\nprint config\n' > "$work/print.txt"
cat > "$work/tuning.json" <<'JSON'
{"RemoteSettings": {"InterstialDelaySeconds": 30, "MaxBonusLevel": "many"}}
JSON

"$app" --headless --profile "$work/p" --log-level warning --config-url "file://$work/tuning.json" \
    --script "$work/print.txt" > "$work/first.txt" 2>&1 || { cat "$work/first.txt"; exit 1; }
grep -qx 'config.origin=Remote' "$work/first.txt" || { echo "no remote answer"; cat "$work/first.txt"; exit 1; }
grep -qx 'config.InterstialDelaySeconds=30.0' "$work/first.txt" || { echo "value not taken"; cat "$work/first.txt"; exit 1; }
grep -q 'config.MaxBonusLevel' "$work/first.txt" && { echo "a wrong type was taken"; exit 1; }
grep -q 'ignored member MaxBonusLevel of the wrong type' "$work/p/lustrane.log" || { echo "no warning"; exit 1; }
[ -f "$work/p/remote-config.json" ] || { echo "the answer was not cached"; exit 1; }

rm "$work/tuning.json"
"$app" --headless --profile "$work/p" --log-level warning --config-url "file://$work/tuning.json" \
    --script "$work/print.txt" > "$work/second.txt" 2>&1 || { cat "$work/second.txt"; exit 1; }
grep -qx 'config.origin=Cached' "$work/second.txt" || { echo "the cache did not answer"; cat "$work/second.txt"; exit 1; }
grep -q '^config.InterstialDelaySeconds' "$work/second.txt" && { echo "a cached answer changed the settings"; exit 1; }
[ -f "$work/p/remote-config.json" ] || { echo "the cache was lost"; exit 1; }

"$app" --headless --frames 1 --config-url "http://config.example.com/x.json" > "$work/refused.txt" 2>&1
[ $? -eq 2 ] || { echo "a plain http address was not refused"; exit 1; }
grep -q 'plain http is only taken from this machine' "$work/refused.txt" || { cat "$work/refused.txt"; exit 1; }
echo "remote settings: remote, cached and refused as expected"
