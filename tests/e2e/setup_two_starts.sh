#!/usr/bin/env bash
# The guitar's setup made through the UI on one start and found again on the next, over the same folder.
# Own tuning: in solo mode the panel's arrows tune the sixth string two semitones down (D2) and the first
# one up (F4), each open string's pitch measured as the keys pluck it; then the capo goes to fret 2 and
# the hand and the strings' order are turned. The second start plucks the open strings at the capo
# (E2, G4) and touches where the mirrored, flipped neck has the sixth string's fret 12 (D3): a neck read
# the right-handed way would sound the first string at a low fret there.
# Preset and voicing: the panel's tuning goes one step (Drop D), chord mode's library chooses C major and
# steps to its second voicing. The second start's library shows C major at that voicing again (the title
# row and the small guitar, pixel for pixel), and solo mode's open sixth string sounds D2.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
lib="$(dirname "$0")/lib"
source "$lib/solo_settings.sh"

python3 - "$out" "$lib" <<'PY'
import os, sys
out, lib = sys.argv[1:3]
sys.path.insert(0, lib)
import neck
from neck import UNIT, string_y, fret_x

class Script:
    def __init__(self):
        self.lines, self.frames, self.plucks = [], 1, []
    def add(self, line, n=0):
        self.lines.append(line)
        self.frames += n
    def tap(self, x, y):
        self.add(f"down 0 {x} {y}"); self.add("frames 2", 2); self.add(f"up 0 {x} {y}"); self.add("frames 3", 3)
    def wait(self, s):
        self.add(f"wait {s}", round(s * 60))
    def touch(self, at, note):
        self.plucks.append((self.frames / 60, note))
        self.add(f"down 0 {at}"); self.add("frames 2", 2); self.add(f"up 0 {at}"); self.wait(2.6)
    def write(self, name):
        os.makedirs(f"{out}/{name.split('/')[0]}", exist_ok=True)
        open(f"{out}/{name}.txt", "w").write("\n".join(self.lines) + "\n")
        open(f"{out}/{name}.plucks", "w").write(repr(self.plucks))

# The solo panel at 1280x720 (scaled 3.485 / 4.05 from the screen's left edge): the tuning and the capo
# on one line, the strings' notes below, sixth string first, each cell 97 pixels wide.
def cell(string):  # 0 the sixth string
    return 311 + (-3.25 + 1.0917 * (string + 0.5)) * 88.9
strings_y = 594
def down(string): return round(cell(string) - 24), strings_y
def up(string): return round(cell(string) + 24), strings_y
panel, tuning, capo, hand, flipped = (50, 50), (150, 533), (500, 533), (230, 43), (450, 43)

# The big jump at the screen's edge glides the view to the nut end, the view's edge on the neck's end:
# on the left for the right hand, on the right for the left.
nut_view = -neck.NECK_HALF_WIDTH + 640 * UNIT
jump_y = round(360 - (0.75 - 0.07) / UNIT)
jump_side = round((0.15 + 0.5) / UNIT)
def at_nut(i, fret):
    x = fret_x(fret)
    return f"{640 + (x - nut_view) / UNIT:.1f} {360 - (string_y(i, x) - 0.07) / UNIT:.1f}"
# Left-handed and flipped, a neck point (x, y) is drawn at (-x, -y); `view` is the camera's x there.
def mirrored(i, fret, view):
    x = fret_x(fret)
    return f"{640 + (-x - view) / UNIT:.1f} {360 - (-string_y(i, x) - 0.07) / UNIT:.1f}"

first = Script()
first.wait(4)
first.tap(jump_side, jump_y); first.wait(1.5)
first.touch(at_nut(5, 0), 40)
first.tap(*panel); first.wait(1)
first.tap(*down(0)); first.tap(*down(0)); first.tap(*up(5))
first.add("screenshot own-tuning")
first.add("key escape"); first.wait(1)
first.touch(at_nut(5, 0), 38)
first.touch(at_nut(0, 0), 65)
first.tap(*panel); first.wait(1)
first.tap(*capo); first.tap(*capo); first.tap(*hand); first.tap(*flipped)
first.add("screenshot turned")
first.add("key escape"); first.wait(1.5)
first.write("own/first")

second = Script()
second.wait(4)
second.touch(mirrored(5, 12, -neck.camera_x(1280)), 50)
second.add("screenshot reloaded")
second.tap(1280 - jump_side, jump_y); second.wait(1.5)
# The open strings sound at the capo, and so does a touch below it.
second.touch(mirrored(5, 0, -nut_view), 40)
second.touch(mirrored(0, 0, -nut_view), 67)
second.touch(mirrored(5, 1, -nut_view), 40)
second.add("screenshot reloaded-nut")
second.write("own/second")

library = [(1237, 42), (1030, 205)]
c_major = [(938, 149), (1141, 149)]
first = Script()
first.wait(4)
first.tap(*panel); first.wait(1); first.tap(*tuning); first.add("key escape"); first.wait(1)
first.tap(1140, 40); first.wait(3)
for at in library: first.tap(*at); first.wait(0.5)
for at in c_major: first.tap(*at); first.wait(0.3)
first.wait(0.5); first.add("screenshot voicing-1")
first.tap(1207, 56); first.wait(0.8)
first.add("screenshot voicing-2")
first.tap(1241, 54); first.wait(0.5)
first.write("preset/first")
second = Script()
second.wait(4)
for at in library: second.tap(*at); second.wait(0.5)
for at in c_major: second.tap(*at); second.wait(0.3)
second.wait(0.5); second.add("screenshot voicing-again")
second.tap(1241, 54); second.wait(0.5)
second.tap(1015, 40); second.wait(3)
second.tap(jump_side, jump_y); second.wait(1.5)
second.touch(at_nut(5, 0), 38)
second.write("preset/second")
PY

for setup in own preset; do
    write_solo_settings "$out/$setup/data"
    for run in first second; do
        "$bin" --headless --size 1280x720 --script "$out/$setup/$run.txt" --data-dir "$out/$setup/data" --verbose \
            --log "$out/$setup/$run-log.txt" --screenshot-dir "$out/$setup/shots" --record "$out/$setup/$run.wav" \
            --seed 1
        expect_no_errors "$out/$setup/$run-log.txt" "$setup $run"
        if grep -q 'ignored: no input source takes it' "$out/$setup/$run-log.txt"; then
            echo "a touch was dropped in the $setup $run run" >&2
            exit 1
        fi
    done
done

python3 - "$out" "$lib" <<'PY'
import ast, sys
out, lib = sys.argv[1:3]
sys.path.insert(0, lib)
from take import Take, cents
from png import png
fail = []
for run in ("own/first", "own/second", "preset/second"):
    take = Take(f"{out}/{run}.wav", halve=True)
    for at, note in ast.literal_eval(open(f"{out}/{run}.plucks").read()):
        f = 440 * 2 ** ((note - 69) / 12)
        # Searched three semitones either way: a wrong string or fret lands off by cents the limit refuses.
        measured = take.peak(take.window(at + 0.5, at + 2.5), f, 3)
        off = cents(measured, f)
        print(f"{run} at {at:.2f} s: MIDI {note} {f:.2f} Hz, measured {measured:.2f} Hz ({off:+.1f} cents)")
        if abs(off) > 10:
            fail.append(f"{run} at {at:.2f} s is {off:+.1f} cents from MIDI {note}")

def shot(name):
    w, h, bpp, rows = png(f"{out}/preset/shots/{name}.png")
    return lambda box: [rows[y][x0 * bpp:x1 * bpp] for x0, y0, x1, y1 in [box] for y in range(y0, y1)]
one, two, again = (shot(n) for n in ("voicing-1", "voicing-2", "voicing-again"))
# The library's voicing stepper ("< Voicing 2/N >") and the small guitar at the top left.
for what, box in (("voicing text", (1070, 40, 1225, 72)), ("small guitar", (0, 8, 620, 76))):
    if two(box) != again(box):
        fail.append(f"the second start's {what} differs from the chosen voicing's")
if one((1070, 40, 1225, 72)) == two((1070, 40, 1225, 72)):
    fail.append("stepping the voicing changed nothing in the library's title row")

prefs = open(f"{out}/preset/data/prefs.xml").read()
if "&lt;Tuning6&gt;-2&lt;/Tuning6&gt;" not in prefs or "C;;1" not in prefs:
    fail.append("Drop D or C major's voicing is not stored")
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
print("ok")
PY
