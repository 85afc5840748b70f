#!/usr/bin/env bash
# Under a virtual X display the binary opens its window at the default size, takes mouse presses and
# drags, and ends cleanly when the window system asks it to quit. Skips when no X server can be started.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/lib/log.sh"

if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "skipped: no Xvfb"
    exit 0
fi

cat >"$out/session.sh" <<'SESSION'
set -euo pipefail
bin=$1
out=$2
# Test machines have no sound card: SDL's dummy driver still runs the real audio callback.
export SDL_AUDIODRIVER=dummy
"$bin" --data-dir "$out/data" --log "$out/log.txt" &
app=$!
for _ in $(seq 100); do
    grep -q "Window opened" "$out/log.txt" 2>/dev/null && break
    sleep 0.1
done
if command -v xdotool >/dev/null; then
    window=$(xdotool search --sync --name "Quorvel Guitar" | head -n 1)
    xdotool mousemove --window "$window" 200 300 mousedown 1 mousemove --window "$window" 400 300 mouseup 1
    xdotool key --window "$window" Escape
fi
sleep 0.5
kill -0 "$app"              # still running: it runs until it is closed
kill -TERM "$app"           # SDL turns this into its quit event, as closing the window does
wait "$app"
SESSION

if ! xvfb-run -a -s "-screen 0 1600x900x24" bash "$out/session.sh" "$bin" "$out"; then
    echo "the window session failed" >&2
    cat "$out/log.txt" >&2 || true
    exit 1
fi
grep -q "Window opened: 1280x720 (1280x720 pixels" "$out/log.txt"
expect_no_errors "$out/log.txt"
echo "ok"
