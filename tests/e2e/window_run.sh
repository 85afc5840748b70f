#!/usr/bin/env bash
# Under a virtual X display the binary opens its window at the default size, takes mouse presses and
# drags, and ends cleanly when the window system asks it to quit: drawing in software, as it chooses on
# a display without direct rendering, and through OpenGL when asked. Skips when no X server can be
# started.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"

source "$(dirname "$0")/lib/window.sh"
need_virtual_display

cat >"$out/session.sh" <<'SESSION'
set -euo pipefail
source "$3/window.sh"
start_window_app "$1" "$2" $RENDERER_FLAGS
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

export RENDERER_FLAGS=""
run_window_session "$bin" "$out"
grep -q "Window opened: 1280x720 (1280x720 pixels, renderer software" "$out/log.txt"
grep -q "The display has no direct rendering: drawing in software" "$out/log.txt"
expect_no_errors "$out/log.txt"

export RENDERER_FLAGS="--renderer accelerated"
run_window_session "$bin" "$out"
grep -q "Window opened: 1280x720 (1280x720 pixels, renderer opengl" "$out/log.txt"
expect_no_errors "$out/log.txt"
echo "ok"
