#!/usr/bin/env bash
# Both play screens at 16:9, 4:3 and 2:1, each with its menu closed and open, and the solo screen's
# full-screen layout, saved for a person to look at: OUT/shots/{solo,chord}_<width>_{closed,open}.png
# and solo_<width>_full.png. Checked: every run ends without errors and saves every screenshot.
set -euo pipefail
bin=$1
out=$2
lib="$(dirname "$0")/lib"
rm -rf "$out"
mkdir -p "$out"
source "$lib/log.sh"
source "$lib/solo_settings.sh"

for size in 1280x720 960x720 1440x720; do
    width=${size%x*}
    write_solo_settings "$out/solo_$width"
    # Solo: 6.97 units over 720 pixels; the menu button 1.25 units from the left, the layout switch
    # 0.45 units from the right, both 0.38 units from the top. Chord: 2h units over 720 pixels, h the
    # larger of 10.24 / aspect and 5.7; the menu button 0.695 units from the right, 0.665 from the top.
    python3 - "$width" "$out" <<'PY'
import sys
width, out = int(sys.argv[1]), sys.argv[2]
u = 720 / 6.97
menu, switch, top = 1.25 * u, width - 0.45 * u, 0.38 * u
tap = lambda x, y: f"down 0 {x:.0f} {y:.0f}\nframes 2\nup 0 {x:.0f} {y:.0f}\n"
open(f"{out}/solo_{width}.txt", "w").write(
    f"wait 4\nscreenshot solo_{width}_closed\n" + tap(menu, top) + f"wait 1\nscreenshot solo_{width}_open\n"
    + tap(menu, top) + "wait 1\n" + tap(switch, top) + f"wait 1\nscreenshot solo_{width}_full\n")
h = max(10.24 / (width / 720), 5.7)
c = 720 / (2 * h)
open(f"{out}/chord_{width}.txt", "w").write(
    f"wait 4\nscreenshot chord_{width}_closed\n" + tap(width - 0.695 * c, 0.665 * c)
    + f"wait 1\nscreenshot chord_{width}_open\n")
PY
    for screen in solo chord; do
        data="$out/${screen}_$width"
        mkdir -p "$data"
        "$bin" --headless --size "$size" --script "$out/${screen}_$width.txt" --data-dir "$data" \
            --log "$out/${screen}_$width.log" --screenshot-dir "$out/shots" --seed 1
        expect_no_errors "$out/${screen}_$width.log" "$screen $size"
    done
    for shot in solo_${width}_closed solo_${width}_open solo_${width}_full chord_${width}_closed chord_${width}_open; do
        test -f "$out/shots/$shot.png"
    done
done
echo ok
