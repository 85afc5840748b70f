#!/usr/bin/env bash
# In the real window under a virtual X display, the mouse strums chord mode: pressed above the top
# string and dragged below the bottom one in three fast moves, it plays all six strings (each play
# vibrates, which a desktop logs as a debug line). Skips when no X server or xdotool is at hand.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"

source "$(dirname "$0")/lib/window.sh"
need_virtual_display xdotool

# Chord mode with vibrations on; the rest as the solo scripts store it.
source "$(dirname "$0")/lib/solo_settings.sh"
write_solo_settings "$out/data"
sed -i '0,/&lt;string&gt;false&lt;\/string&gt;/s//\&lt;string\&gt;true\&lt;\/string\&gt;/; s/SoloModeScene/ChordModeScene/' \
    "$out/data/prefs.xml"

cat >"$out/session.sh" <<'SESSION'
set -euo pipefail
source "$3/window.sh"
start_window_app "$1" "$2" --verbose
sleep 6 # the splash and the loading screen
window=$(xdotool search --sync --name "Quorvel Guitar" | head -n 1)
# Over the sound hole (pixel column 515 of the 1280x720 window), from above the band to below it.
xdotool mousemove --window "$window" 515 230 mousedown 1
sleep 0.1
for y in 330 430 560; do
    xdotool mousemove --window "$window" 518 "$y"
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
kill -TERM "$app"
wait "$app"
SESSION

run_window_session "$bin" "$out"
plays=$(grep -c '^\[debug\] Vibrate$' "$out/log.txt" || true)
if [ "$plays" != 6 ]; then
    echo "the strum played $plays strings, not 6" >&2
    exit 1
fi
expect_no_errors "$out/log.txt"
echo "ok"
