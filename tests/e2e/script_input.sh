#!/usr/bin/env bash
# How the binary treats its script input: a folder given as the script is an error (exit 2,
# nothing run), and SIGTERM ends a run whose driver is waiting for standard input that never
# comes (exit 143, as a shell reports a process ended by that signal).
set -u
app=$1
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; fi
    exec 3>&- 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/folder"
"$app" --headless --log-level off --script "$work/folder" > "$work/folder.out" 2>&1
code=$?
if [ "$code" != 2 ]; then
    echo "a folder as the script exited $code, not 2"; cat "$work/folder.out"; exit 1
fi
if ! grep -q "cannot read script '$work/folder': it is a folder" "$work/folder.out"; then
    echo "a folder as the script was not named as such:"; cat "$work/folder.out"; exit 1
fi

# The writer end stays open and silent, so only the signal can end the wait.
mkfifo "$work/input"
exec 3<>"$work/input"
"$app" --headless --log-level off --profile "$work/profile" --script - \
    < "$work/input" > "$work/term.out" 2>&1 &
pid=$!
echo "print state" >&3
for _ in $(seq 1 300); do
    if grep -q '^state=' "$work/term.out"; then break; fi
    sleep 0.1
done
if ! grep -q '^state=' "$work/term.out"; then
    echo "the driver never answered its first command"; cat "$work/term.out"; exit 1
fi
kill -TERM "$pid"
for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "SIGTERM was not honoured within 10 s while the driver waited for input"; exit 1
fi
wait "$pid"
code=$?
pid=
if [ "$code" != 143 ]; then
    echo "the run ended by SIGTERM exited $code, not 143"; cat "$work/term.out"; exit 1
fi
echo "folder refused with exit 2; SIGTERM while waiting for input ended the run with 143"
