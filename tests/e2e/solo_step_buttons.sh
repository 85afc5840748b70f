#!/usr/bin/env bash
# Opens straight into solo mode and uses the step buttons at the screen's sides: the big jump to the
# right glides the view from fret 12 to the body end of the neck, then a single step to the left moves
# it back by one fret. The screenshots show the three views and the pressed button; the last two show
# the neck shifted by exactly one fret's distance.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"

source "$(dirname "$0")/lib/solo_settings.sh"
write_solo_settings "$out/data"

# The buttons stay put on the screen. In the normal layout on 1280 x 720 the view is 3.485 units high
# each way over 360 pixels; the discs are 1 unit across, 0.15 from the side, the big jump's centre
# 0.75 above the neck's middle and the single step's 0.75 below it (the view's centre is 0.07 up).
python3 - "$out/script.txt" <<'PY'
import sys
unit = 2 * 3.485 / 720
side = (0.15 + 0.5) / unit
def y(world):
    return 360 - (world - 0.07) / unit
jump_right = f"{1280 - side:.1f} {y(0.75):.1f}"
step_left = f"{side:.1f} {y(-0.75):.1f}"
lines = [
    "# the splash, the loading screen and the opening glide to fret 12",
    "wait 4", "screenshot fret12",
    f"down 0 {jump_right}", "frames 2", "screenshot jump-pressed", f"up 0 {jump_right}",
    "wait 1.5", "screenshot body-end",
    f"down 0 {step_left}", "frames 2", f"up 0 {step_left}",
    "wait 1.5", "screenshot one-fret-left",
]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY

"$bin" --headless --size 1280x720 --script "$out/script.txt" --data-dir "$out/data" --verbose --log "$out/log.txt" \
    --screenshot-dir "$out/shots" --seed 1

check_solo_log "$out/log.txt"

python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import sys

out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from png import png
fail = []

names = ("fret12", "jump-pressed", "body-end", "one-fret-left")
shots = {name: png(f"{out}/shots/{name}.png") for name in names}
for name, (w, h, _, _) in shots.items():
    if (w, h) != (1280, 720):
        fail.append(f"{name}.png is {w}x{h}")
grey = {name: [[sum(r[x * bpp:x * bpp + 3]) // 3 for x in range(w)] for r in rows]
        for name, (w, h, bpp, rows) in shots.items()}

def mean_difference(a, b, columns, rows, shift=0):
    total = count = 0
    for y in rows:
        ra, rb = a[y], b[y]
        for x in columns:
            total += abs(ra[x] - rb[x + shift])
            count += 1
    return total / count

neck_rows = range(120, 660, 6)
middle = range(160, 1120, 2)
# The big jump moved the whole neck: the middle of the picture is another one.
if mean_difference(grey["fret12"], grey["body-end"], middle, neck_rows) < 8:
    fail.append("the big jump did not move the view")

# The pressed big-jump disc shrinks to 0.9: fewer pixels of its golden ring show while the finger is
# down.
def ring_pixels(name):
    w, h, bpp, rows = shots[name]
    count = 0
    for y in range(220, 360):
        for x in range(1130, 1280):
            r, g, b = rows[y][x * bpp:x * bpp + 3]
            count += abs(r - 0xe0) < 24 and abs(g - 0xa8) < 24 and abs(b - 0x5c) < 24
    return count
shown, pressed = ring_pixels("fret12"), ring_pixels("jump-pressed")
print(f"big-jump ring: {shown} pixels, {pressed} pressed")
if not (shown > 500 and 0.7 * shown < pressed < 0.92 * shown):
    fail.append("the pressed button does not show its pressed look")

# The view from the body end and one fret to the left: the neck is shifted right by that fret step.
unit = 2 * 3.485 / 720
def wire(k):
    return -28.93 + 4.18 * (1 - 0.94393057 ** k) / 0.056069434
def centre(fret):
    return (wire(fret - 1) + wire(fret)) / 2
half_width = 3.485 * 16 / 9
body_end = 30.71 - half_width
fret = next(k for k in range(1, 25) if body_end < wire(k))
left = min(centre(fret - 1), 30.71 - half_width)
expected = (body_end - left) / unit
candidates = range(0, 700)
inner = range(160, 1120 - 700, 2)
best = min(candidates, key=lambda s: mean_difference(grey["body-end"], grey["one-fret-left"], inner, neck_rows, s))
print(f"body end at x {body_end:.3f} (fret {fret}); one step left to fret {fret - 1} at x {left:.3f}: "
      f"expected shift {expected:.1f} px, measured {best} px")
if abs(best - expected) > 3:
    fail.append(f"the single step moved the view by {best} px, not {expected:.1f}")

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
