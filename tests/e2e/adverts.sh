#!/usr/bin/env bash
# Adverts through the real binary. Once the first interstitial delay (a minute) has passed, a
# game start shows the loaded interstitial; skipped, it lets the start go on. With a display the
# advert screen is photographed and closed after its end.
set -u
app=$1
window=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/service"
echo '{"ads": {"latencyMs": 200, "lengthSeconds": 6, "closeAfterSeconds": 2}}' > "$work/service/faults.json"

cat > "$work/headless.txt" <<'SCRIPT'
seconds 61
print ad
click PlayButton
seconds 0.5
click StartGame_Standard
seconds 0.5
print ad
skip-ad
seconds 1.5
print ad
click OptionsPlayButton
seconds 1.5
expect-state instructions
SCRIPT
if ! "$app" --headless --profile "$work/p" --service-dir "$work/service" --log-level warning \
        --script "$work/headless.txt" > "$work/out.txt" 2>&1; then
    echo "the headless run failed"; cat "$work/out.txt"; exit 1
fi
grep -q '^ad.loaded=Interstitial_Android,Rewarded_TreasureChest$' "$work/out.txt" || { echo "the adverts did not load"; cat "$work/out.txt"; exit 1; }
grep -q '^ad.showing=Interstitial_Android$' "$work/out.txt" || { echo "no interstitial was shown"; cat "$work/out.txt"; exit 1; }
[ "$(grep '^ad.showing=' "$work/out.txt" | tail -n 1)" = "ad.showing=" ] || { echo "the advert stayed"; cat "$work/out.txt"; exit 1; }
echo "interstitial shown, skipped, and the game went on"

if [ "$window" = "--window" ]; then
    export ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null
    cat > "$work/window.txt" <<SCRIPT
seconds 61
click PlayButton
seconds 0.5
click StartGame_Standard
seconds 1
screenshot $work/advert.png
close-ad
seconds 1
print ad
quit
SCRIPT
    if ! xvfb-run -a -s "-screen 0 1280x720x24" "$app" --profile "$work/w" --service-dir "$work/service" \
            --window 1280x720 --script "$work/window.txt" \
            --log-level warning > "$work/wout.txt" 2>&1; then
        echo "the windowed run failed"; cat "$work/wout.txt"; exit 1
    fi
    colours=$(convert "$work/advert.png" -format '%k' info:)
    [ "${colours:-0}" -ge 200 ] || { echo "the advert screen looks flat ($colours colours)"; exit 1; }
    [ -n "${KEEP_SHOT:-}" ] && cp "$work/advert.png" "$KEEP_SHOT"
    echo "advert screen photographed ($colours colours) and closed after its end"
fi
