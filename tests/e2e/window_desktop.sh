#!/usr/bin/env bash
# The desktop in a real window under a virtual X display with a window manager: the mouse resting on a
# strumming button shows its tooltip (the window's pixels before and after), F11 fills the screen and
# gives the window back, Ctrl+Q ends the app with exit status 0 and a changed setting stored, and the
# next start opens the window at the size it was left at; closing it (the system's quit) stores the
# same way, and --size wins over the remembered size. A first start from an empty data folder logs no
# warning. Skips without Xvfb, xdotool, xwd or openbox.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"

source "$(dirname "$0")/lib/window.sh"
need_virtual_display xdotool xwd openbox

cat >"$out/session.sh" <<'SESSION'
set -euo pipefail
source "$3/window.sh"
out=$2
# Full screen is the window manager's business, as on any desktop.
openbox --sm-disable &
wm=$!
sleep 0.5
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
start_window_app "$1" "$out"
sleep 6 # the splash and the loading screen
# The app's own window: the window manager's frame and SDL's helper windows may carry its name too.
window=$(xdotool search --sync --onlyvisible --name "^Quorvel Guitar$" | head -n 1)
# Keys go to the focused window as a keyboard sends them: an event sent to a window by its id can miss
# it while the window manager is still settling it in, on a busy machine.
press() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key "$1"
}
geometry >"$out/opened.txt"

# Rest the mouse on the first strumming button: past 0.6 s its tooltip shows.
xdotool mousemove --window "$window" 640 700
sleep 0.3
xwd -silent -id "$window" >"$out/before.xwd"
xdotool mousemove --window "$window" 1230 275
sleep 1
# A loaded machine draws fewer frames: give the tooltip a few more chances to show.
for _ in $(seq 10); do
    xwd -silent -id "$window" >"$out/tooltip.xwd"
    python3 "$3/xwd.py" --dark 830 300 1030 325 "$out/tooltip.xwd" >"$out/tooltip-dark.txt"
    [ "$(cat "$out/tooltip-dark.txt")" -gt 2000 ] && break
    sleep 0.5
done
xdotool mousemove --window "$window" 640 700

# Waits up to 5 s for the window to take a size, then notes the size it has.
settle() {
    for _ in $(seq 25); do
        [ "$(geometry)" = "$1" ] && break
        sleep 0.2
    done
    geometry
}
press F11
settle 1600x900 >"$out/full.txt"
press F11
settle 1280x720 >"$out/back.txt"

# A changed setting: the last open mode becomes solo mode.
xdotool mousemove --window "$window" 1030 40 click 1
sleep 3
xdotool windowsize "$window" 1000 600
sleep 0.5
press ctrl+q
status=0
wait "$app" || status=$?
echo "$status" >"$out/quit-status.txt"
cp "$out/log.txt" "$out/first.log"

# The next start remembers the size; the system's quit (as closing the window) stores it again.
start_window_app "$1" "$out"
sleep 2
kill -TERM "$app"
status=0
wait "$app" || status=$?
echo "$status" >"$out/term-status.txt"
cp "$out/log.txt" "$out/second.log"
cp "$out/data/prefs.xml" "$out/second-prefs.xml"

# --size wins over the remembered size.
start_window_app "$1" "$out" --size 800x500
kill -TERM "$app"
wait "$app" || true
cp "$out/log.txt" "$out/sized.log"
kill "$wm" || true
SESSION

run_window_session "$bin" "$out"
lib="$(dirname "$0")/lib"

fail() {
    echo "$1" >&2
    exit 1
}
[ "$(cat "$out/opened.txt")" = 1280x720 ] || fail "the first window is $(cat "$out/opened.txt"), not 1280x720"
[ "$(cat "$out/full.txt")" = 1600x900 ] || fail "F11 left the window at $(cat "$out/full.txt"), not the 1600x900 screen"
[ "$(cat "$out/back.txt")" = 1280x720 ] || fail "the second F11 left the window at $(cat "$out/back.txt")"
[ "$(cat "$out/quit-status.txt")" = 0 ] || fail "Ctrl+Q ended the app with status $(cat "$out/quit-status.txt")"
[ "$(cat "$out/term-status.txt")" = 0 ] || fail "the system's quit ended the app with status $(cat "$out/term-status.txt")"

python3 - "$out" "$lib" <<'PY'
import re, sys
out, lib = sys.argv[1], sys.argv[2]
sys.path.insert(0, lib)
from xwd import xwd, write_png, dark_pixels
before, tooltip = xwd(out + "/before.xwd"), xwd(out + "/tooltip.xwd")
write_png(out + "/before.png", *before)
write_png(out + "/tooltip.png", *tooltip)
# The tooltip's dark box opens left of the button, over the light wood and strings.
box = (830, 300, 1030, 325)
was, now = dark_pixels(before, *box), dark_pixels(tooltip, *box)
assert was < 200 and now > 2000, f"no tooltip beside the strumming button: {was} dark pixels before, {now} after"

prefs = open(out + "/second-prefs.xml").read()
assert "SoloModeScene" in prefs, "the changed mode was not stored"
found = re.search(r"WindowState\">(.*?)</entry>", prefs, re.S)
assert found, "the window's size and place were not stored"
state = found.group(1)
assert "&lt;width&gt;1000&lt;" in state and "&lt;height&gt;600&lt;" in state, state
assert "&lt;fullScreen&gt;0&lt;" in state, state
PY
grep -q "Window opened: 1000x600 " "$out/second.log" || fail "the restart did not restore the 1000x600 window"
grep -q "Window opened: 800x500 " "$out/sized.log" || fail "--size did not win over the remembered size"
if grep -q '^\[warning\]' "$out/first.log"; then
    grep '^\[warning\]' "$out/first.log" >&2
    fail "a first start logged a warning"
fi
expect_no_errors "$out/first.log" "first start's"
expect_no_errors "$out/second.log" "second start's"
echo "ok"
