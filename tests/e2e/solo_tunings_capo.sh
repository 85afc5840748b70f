#!/usr/bin/env bash
# Solo mode at the nut end of the neck. The settings panel's tuning steps through every preset in turn
# and after each step the six open strings are plucked: each sounds its tuning's note within 5 cents.
# Then, back in standard tuning, the capo is moved to fret 3: a touch at fret 1 (below the capo) and a
# touch on the open string both sound the string open at the capo (G4 on the first string), a touch at
# fret 5 sounds A4; the screenshot shows the capo across the neck. The stored setup is kept on disk.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"

source "$(dirname "$0")/lib/solo_settings.sh"
write_solo_settings "$out/data"

# Presets in the order the panel steps through them, their open notes sixth string first (MIDI).
presets='[["Standard",[40,45,50,55,59,64]],["Drop D",[38,45,50,55,59,64]],["Double drop D",[38,45,50,55,59,62]],
["DADGAD",[38,45,50,55,57,62]],["Open D",[38,45,50,54,57,62]],["Open G",[38,43,50,55,59,62]],
["Open C",[36,43,48,55,60,64]],["Half step down",[39,44,49,54,58,63]],["Whole step down",[38,43,48,53,57,62]],
["Drop C",[36,43,48,53,57,62]],["All fourths",[40,45,50,55,60,65]]]'
echo "$presets" >"$out/presets.json"

python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import json, sys
out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import neck
from neck import UNIT, string_y, fret_x
# The big jump at the left glides the view to the nut end: the view's left edge on the neck's end.
camera = -neck.NECK_HALF_WIDTH + 640 * UNIT
def on(i, fret):
    x = fret_x(fret)
    return f"{640 + (x - camera) / UNIT:.1f} {360 - (string_y(i, x) - 0.07) / UNIT:.1f}"
side = (0.15 + 0.5) / UNIT
jump_left = f"{side:.1f} {360 - (0.75 - 0.07) / UNIT:.1f}"
# The panel (scaled 3.485 / 4.05) ends with the tuning on the left and the capo on the right.
tuning_at, capo_at = "150 533", "500 533"
presets = json.load(open(f"{out}/presets.json"))
lines, frames, plucks = [], 1, []
def add(line, n=0):
    global frames
    lines.append(line)
    frames += n
def tap(at):
    add(f"down 0 {at}"); add("frames 2", 2); add(f"up 0 {at}")
def wait(s):
    add(f"wait {s}", round(s * 60))
def pluck(i, fret, note):
    plucks.append((frames / 60, note))
    tap(on(i, fret)); wait(2.6)
def panel_tap(at, times=1):
    tap("50 50"); wait(1)
    for _ in range(times):
        tap(at); add("frames 3", 3)
    add("key escape"); wait(1)
wait(4)
tap(jump_left); wait(1.5)
for n, (name, notes) in enumerate(presets):
    if n > 0:
        panel_tap(tuning_at)
    for i in range(6):
        pluck(i, 0, notes[5 - i])
panel_tap(tuning_at)  # back to standard
panel_tap(capo_at, 3)
pluck(0, 1, 67)
pluck(0, 0, 67)
pluck(0, 5, 69)
pluck(5, 2, 43)
# Two single steps to the right bring the capo's fret into the view.
step_right = f"{1280 - side:.1f} {360 - (-0.75 - 0.07) / UNIT:.1f}"
for _ in range(2):
    tap(step_right); wait(1.5)
add("screenshot capo3-frets", 0)
open(f"{out}/script.txt", "w").write("\n".join(lines) + "\n")
json.dump(plucks, open(f"{out}/plucks.json", "w"))
PY

"$bin" --headless --size 1280x720 --script "$out/script.txt" --data-dir "$out/data" --verbose --log "$out/log.txt" \
    --screenshot-dir "$out/shots" --record "$out/take.wav" --seed 1

check_solo_log "$out/log.txt"

# A second start reads the stored setup back: at the nut end, a touch at fret 1 of the first string
# sounds G4 again (the capo at 3, standard tuning).
python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import sys
out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
import neck
from neck import UNIT, string_y, fret_x
camera = -neck.NECK_HALF_WIDTH + 640 * UNIT
x = fret_x(1)
at = f"{640 + (x - camera) / UNIT:.1f} {360 - (string_y(0, x) - 0.07) / UNIT:.1f}"
jump_left = f"{(0.15 + 0.5) / UNIT:.1f} {360 - (0.75 - 0.07) / UNIT:.1f}"
lines = ["wait 4", f"down 0 {jump_left}", "frames 2", f"up 0 {jump_left}", "wait 1.5",
         f"down 0 {at}", "frames 2", f"up 0 {at}", "wait 3"]
open(f"{out}/again.txt", "w").write("\n".join(lines) + "\n")
PY
"$bin" --headless --size 1280x720 --script "$out/again.txt" --data-dir "$out/data" --verbose --log "$out/again-log.txt" \
    --record "$out/again.wav" --seed 1
check_solo_log "$out/again-log.txt"

python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import json, sys
out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from take import Take, cents
take = Take(f"{out}/take.wav", halve=True)
plucks = json.load(open(f"{out}/plucks.json"))
presets = json.load(open(f"{out}/presets.json"))
fail = []
for n, (at, note) in enumerate(plucks):
    f = 440 * 2 ** ((note - 69) / 12)
    # The strings plucked before still ring, so the note is taken from the script's time of the touch;
    # over two seconds after the attack, as the recordings' pitch wanders a few cents while they ring
    # (the light package's A2 and C3 read 6 to 7 cents sharp over some half seconds).
    onset = at
    measured = take.peak(take.window(onset + 0.5, onset + 2.5), f, 0.6)
    off = cents(measured, f)
    where = presets[n // 6][0] + f" string {n % 6}" if n < 6 * len(presets) else f"capo 3, pluck {n - 6 * len(presets)}"
    limit = 5 if n < 6 * len(presets) else 10
    print(f"{where}: MIDI {note} {f:.2f} Hz, measured {measured:.2f} Hz ({off:+.1f} cents)")
    if abs(off) > limit:
        fail.append(f"{where} is {off:+.1f} cents from MIDI {note}")
again = Take(f"{out}/again.wav", halve=True)
touch = (1 + 240 + 2 + 90 + 2) / 60
measured = again.peak(again.window(touch + 0.5, touch + 2.5), 392.0, 0.6)
print(f"after a restart, fret 1 below the stored capo: {measured:.2f} Hz ({cents(measured, 392.0):+.1f} cents from G4)")
if abs(cents(measured, 392.0)) > 10:
    fail.append("the stored capo is not read back")
prefs = open(f"{out}/data/prefs.xml").read()
if "&lt;Capo&gt;3&lt;/Capo&gt;" not in prefs:
    fail.append("the capo is not stored")
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
