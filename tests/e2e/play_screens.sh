#!/usr/bin/env bash
# From a fresh data folder, with screen taps only: the first start's chord mode, a strum; the settings
# panel from the menu, the guitar volume dragged down to -20 dB, the panel closed; the play-mode button
# to solo mode, a pluck at fret 12 (quieter than the same pluck at 0 dB in a reference run); the small
# guitar tapped at its right end, the view at the body end, a pluck there; the back key shows the exit
# pop-up and "No" keeps the app running. A restart opens solo mode again with the volume kept (the build
# sets no store address, so no rating request stands in the way).
set -euo pipefail
bin=$1
out=$2
lib="$(dirname "$0")/lib"
rm -rf "$out"
mkdir -p "$out/data" "$out/reference"
source "$lib/log.sh"
source "$lib/solo_settings.sh"
write_solo_settings "$out/reference"

# Chord mode at 1280 x 720: 62.5 pixels a unit, the view's top right corner holds the menu button
# (1237, 42) and the play-mode button (922, 42); the menu's Settings entry opens at (980, 123). The
# chord-mode panel's guitar volume track runs from x 66 to 552 at y 478 (-80 to +10 dB: a headless run
# is a desktop, which offers no vibration, so the rows stand one tick row higher), its close
# button at (562, 44). Solo mode (the normal layout, camera half-height 3.485, 103.3 pixels a unit)
# puts the small guitar's centre at (640, 49), 520 pixels wide, and the exit pop-up's "No" at (746, 500).
python3 - "$out" "$lib" <<'PY'
import json, sys
out, lib = sys.argv[1], sys.argv[2]
sys.path.insert(0, lib)
from neck import on, string_y, UNIT

class Script:
    def __init__(self):
        self.lines, self.frames, self.marks = [], 1, {}
    def add(self, line, frames=0):
        self.lines.append(line)
        self.frames += frames
    def wait(self, seconds):
        self.add(f"wait {seconds}", round(seconds * 60))
    def mark(self, name):
        self.marks[name] = self.frames / 60
    def tap(self, at):
        self.add(f"down 0 {at}")
        self.add("frames 2", 2)
        self.add(f"up 0 {at}")
    def drag(self, start, end, steps=10):
        (x0, y0), (x1, y1) = start, end
        self.add(f"down 0 {x0} {y0}")
        for i in range(1, steps + 1):
            self.add(f"move 0 {x0 + (x1 - x0) * i / steps:.1f} {y0 + (y1 - y0) * i / steps:.1f}")
            self.add("frames 2", 2)
        self.add(f"up 0 {x1} {y1}")

def volume_x(db):
    return 66 + (db + 80) / 90 * (552 - 66)

# The body end: the view's right edge on the neck picture's end.
body_x = 30.71 - 3.485 * 16 / 9
body_pluck = f"{640:.1f} {360 - (string_y(2, body_x) - 0.07) / UNIT:.1f}"

first = Script()
first.wait(4)
first.mark("strum")
first.add("down 1 515 230")
for y in (330, 430, 560):
    first.add(f"move 1 518 {y}")
    first.add("frames 1", 1)
first.add("up 1 518 560")
first.wait(2)
first.tap("1237 42")
first.wait(0.5)
first.tap("980 123")
first.wait(1.5)
first.add("screenshot settings")
first.drag((volume_x(0), 478), (volume_x(-20), 478))
first.wait(1)
first.tap("562 44")
first.wait(1)
first.tap("922 42")
first.wait(4)
first.add("screenshot solo")
first.mark("pluck")
first.tap(on(2, 12))
first.wait(2)
first.tap("895 49")
first.wait(2)
first.add("screenshot body_end")
first.mark("body_pluck")
first.tap(body_pluck)
first.wait(2)
first.add("key escape")
first.wait(0.5)
first.add("screenshot exit")
first.tap("746 500")
first.wait(1)
first.add("screenshot kept_running")
first.mark("end")

reference = Script()
reference.wait(4)
reference.mark("pluck")
reference.tap(on(2, 12))
reference.wait(2)

second = Script()
second.wait(4)
second.add("screenshot reopened")
second.mark("pluck")
second.tap(on(2, 12))
second.wait(2)

for name, script in (("first", first), ("reference", reference), ("second", second)):
    open(f"{out}/{name}.txt", "w").write("\n".join(script.lines) + "\n")
json.dump({n: s.marks for n, s in (("first", first), ("reference", reference), ("second", second))},
          open(f"{out}/marks.json", "w"))
PY

run() {
    "$bin" --headless --size 1280x720 --script "$out/$1.txt" --data-dir "$2" --verbose --log "$out/$1.log" \
        --screenshot-dir "$out/shots" --record "$out/$1.wav" --seed 1
}
run first "$out/data"
run reference "$out/reference"
run second "$out/data"
for name in first reference second; do
    expect_no_errors "$out/$name.log" "$name run's"
done
# "No" kept the app running to the end of the script; the restart opened solo mode.
grep -qx '\[debug\] No' "$out/first.log"
! grep -q 'The app quit' "$out/first.log"
test -f "$out/shots/kept_running.png"
grep -qx '\[debug\] initCameraSize: 12.14222' "$out/second.log"

python3 - "$out" "$lib" <<'PY'
import json, re, sys
out, lib = sys.argv[1], sys.argv[2]
sys.path.insert(0, lib)
from take import Take, rms
marks = json.load(open(f"{out}/marks.json"))
fail = []

def loudness(name, mark, span=0.5):
    take = Take(f"{out}/{name}.wav")
    t = marks[name][mark]
    return rms(take.window(t + 0.05, t + 0.05 + span))

strum = loudness("first", "strum", 1.0)
pluck = loudness("first", "pluck")
body = loudness("first", "body_pluck")
reference = loudness("reference", "pluck")
again = loudness("second", "pluck")
print(f"strum {strum:.4f}; solo pluck at -20 dB {pluck:.4f}, at 0 dB {reference:.4f}; body end {body:.4f}; "
      f"after the restart {again:.4f}")
if not strum > 0.02:
    fail.append("the strum is not heard")
if not 0.002 < pluck < reference * 0.2:
    fail.append("the solo pluck is not heard at a lowered volume")
if not body > 0.002:
    fail.append("the pluck at the body end is not heard")
if not abs(again - pluck) < pluck * 0.25:
    fail.append("the restarted solo mode does not play at the lowered volume")

prefs = open(f"{out}/data/prefs.xml").read()
values = re.findall(r"&lt;string&gt;(.*?)&lt;/string&gt;", prefs)
print(f"stored: last mode {values[9]}, guitar volume {values[5]}")
if values[9] != "SoloModeScene":
    fail.append("solo mode is not stored as the last one open")
if not -21 < float(values[5]) < -19:
    fail.append(f"stored guitar volume {values[5]}, not about -20")
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
print("ok")
PY
