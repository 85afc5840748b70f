#!/usr/bin/env bash
# A first start from an empty data folder, on to solo mode, logs information only: no warning, no debug
# line unless --verbose asks for them, and the missing store is said once in plain words. In a window
# without a sound device (a sound device name that does not exist), one information line says so and the
# sound library prints nothing of its own. The window part skips without Xvfb.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/lib/log.sh"

fail() {
    echo "$1" >&2
    exit 1
}
# Chord mode, then the mode button to solo mode.
printf 'wait 7\ndown 0 1030 40\nup 0 1030 40\nwait 4\n' >"$out/script.txt"
"$bin" --headless --size 1280x720 --script "$out/script.txt" --data-dir "$out/quiet" --log "$out/quiet.log" \
    2>"$out/quiet.err"
"$bin" --headless --size 1280x720 --script "$out/script.txt" --data-dir "$out/verbose" --log "$out/verbose.log" \
    --verbose 2>/dev/null
grep -q 'SoloModeScene' "$out/quiet/prefs.xml" || fail "the run did not reach solo mode"
for stream in "$out/quiet.log" "$out/quiet.err"; do
    if grep -v '^\[info\] ' "$stream"; then
        fail "a first start printed more than information lines in $stream"
    fi
done
[ "$(grep -c '^\[info\] No saved settings in .* yet: starting with the defaults$' "$out/quiet.log")" = 1 ] ||
    fail "the missing store was not said once"
grep -qx '\[debug\] Hide' "$out/verbose.log" || fail "--verbose did not show the debug lines"
grep -qx '\[debug\] initCameraSize: 12.14222' "$out/verbose.log" || fail "--verbose did not show solo mode's line"
expect_no_errors "$out/verbose.log"

if command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null; then
    cat >"$out/session.sh" <<'SESSION'
export SDL_AUDIODRIVER=alsa AUDIODEV=quorvel-no-such-device
"$1" --data-dir "$2/window" --log "$2/window.log" 2>"$2/window.err" &
app=$!
for _ in $(seq 100); do
    grep -q "Strings for language" "$2/window.log" 2>/dev/null && break
    sleep 0.1
done
kill -TERM "$app"
wait "$app"
SESSION
    xvfb-run -a -s "-screen 0 1600x900x24" bash "$out/session.sh" "$bin" "$out"
    if grep -v '^\[info\] ' "$out/window.err"; then
        fail "a start without a sound device printed more than information lines"
    fi
    [ "$(grep -c '^\[info\] No sound device: playing silently' "$out/window.log")" = 1 ] ||
        fail "the missing sound device was not said once"
else
    echo "the window part skipped: no Xvfb"
fi
echo "ok"
