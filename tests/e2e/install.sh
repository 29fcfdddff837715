#!/usr/bin/env bash
# `cmake --install` into a staging folder (DESTDIR), then the installed program started from an
# unrelated working folder: it must read its data from the installed copy alone and reach a
# game through the real screens. The desktop entry, the icons, the manual page and the
# software-centre metainfo are checked too (validated when the Debian validators are present).
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*"; exit 1; }

prefix=/usr
stage=$work/stage
if ! DESTDIR=$stage cmake --install "$build" --prefix "$prefix" > "$work/install.out" 2>&1; then
    cat "$work/install.out"; fail "cmake --install failed"
fi
root=$stage$prefix
app_id=org.lustrane.Lustrane
for file in bin/lustrane share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
        share/man/man6/lustrane.6 share/lustrane/assets/textures/atlas.png \
        share/lustrane/assets/resources/CubesCollection.json \
        share/lustrane/assets/resources/UISprites.json; do
    [ -f "$root/$file" ] || fail "$file was not installed"
done
[ -x "$root/bin/lustrane" ] || fail "bin/lustrane is not executable"
if find "$root/share/lustrane" -name '*.stamp' -o -name '*.desktop' | grep -q .; then
    fail "build-tree files went into share/lustrane"
fi
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$icon" ] || fail "the ${size}x${size} icon is missing"
    got=$(identify -format '%wx%h' "$icon") || fail "the ${size}x${size} icon cannot be read"
    [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
grep -qx 'Categories=Game;LogicGame;' "$root/share/applications/$app_id.desktop" ||
    fail "the desktop entry's categories are wrong"
grep -qx 'Exec=lustrane' "$root/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not start the installed program by name"
man -l --warnings "$root/share/man/man6/lustrane.6" > "$work/man.txt" 2> "$work/man.err" ||
    fail "the manual page does not format: $(cat "$work/man.err")"
if [ -s "$work/man.err" ]; then
    fail "the manual page formats with warnings: $(cat "$work/man.err")"
fi
grep -q -- '--profile' "$work/man.txt" || fail "the manual page lacks the options"

# The installed program, from a folder that has nothing to do with it or the build.
mkdir -p "$work/elsewhere"
cat > "$work/elsewhere/play.txt" <<'SCRIPT'
frames 10
expect-state mainMenu
click PlayButton
seconds 0.5
click StartGame_Standard
seconds 0.5
click OptionsPlayButton
seconds 1
expect-state instructions
print cubes
quit
SCRIPT
if ! (cd "$work/elsewhere" && "$root/bin/lustrane" --headless --log-level info \
        --profile "$work/profile" --script play.txt > "$work/run.out" 2>&1); then
    cat "$work/run.out"; fail "the installed program failed"
fi
grep -q '^cubes=[1-9]' "$work/run.out" || { cat "$work/run.out"; fail "no game was started"; }
data=$(grep "Resources: reading the game's data from" "$work/run.out") ||
    { cat "$work/run.out"; fail "the program did not say where it reads its data"; }
case "$data" in
    *"from $root/share/lustrane/assets") ;;
    *) fail "the installed program reads other data: $data" ;;
esac
if grep -q '^\[error\]' "$work/run.out"; then
    cat "$work/run.out"; fail "the installed program reported errors"
fi

missing=""
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$root/share/applications/$app_id.desktop" ||
        fail "the desktop entry does not validate"
else
    missing+=" desktop-file-validate"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo does not validate"
else
    missing+=" appstreamcli"
fi
if [ -n "$missing" ]; then
    echo "install: installed and ran; not validated (missing:$missing; scripts/install-deps adds them)"
    exit 77
fi
echo "install: installed, ran from another folder, entry and metainfo valid"
