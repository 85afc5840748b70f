#!/usr/bin/env bash
# Opens solo mode, opens the settings panel with its button, drags the guitar volume slider to its
# minimum and plucks: the take is silent at the pluck. Dragged back to 0 dB, the same pluck sounds.
# Dragged to the minimum again, the back key asks to quit and "Yes" ends the app: exit status 0, the
# setting on disk, the sound output closed, the script cut short. After a restart the setting is kept:
# the pluck is silent and the panel shows the slider at its minimum.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"

source "$(dirname "$0")/lib/solo_settings.sh"
write_solo_settings "$out/data"
# Screen points at 1280 x 720 in the normal solo layout (camera half-height 3.485, centred on fret 12,
# 103.3 pixels a unit). The panel is scaled 3.485 / 4.05; its guitar volume track runs 5.6 units at that
# scale from x 61 to 559 pixels at y 480, -80 dB to +10 dB (a headless run is a desktop, which offers no
# vibration: the rows stand one tick row higher). The exit pop-up's "Yes" is at (534, 500).
python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
unit = 2 * 3.485 / 720
def wire(k):
    return -28.93 + 4.18 * (1 - 0.94393057 ** k) / 0.056069434
def string_y(i, x):
    return (2.5 - i) * (4.2 + 1.3125 * (x + 30.71) / 61.42) / 5
x = (wire(11) + wire(12)) / 2
pluck_at = f"{640 + (x - 7.211) / unit:.1f} {360 - (string_y(2, x) - 0.07) / unit:.1f}"
track_y, track_start, track_end = 480, 61.2, 559.0
def level(db):
    return f"{track_start + (db + 80) / 90 * (track_end - track_start):.1f} {track_y}"

class Script:
    def __init__(self):
        self.lines, self.frames, self.plucks = [], 1, []  # the start scene's first frame
    def add(self, line, frames=0):
        self.lines.append(line)
        self.frames += frames
    def wait(self, seconds):
        self.add(f"wait {seconds}", round(seconds * 60))
    def tap(self, at):
        self.add(f"down 0 {at}")
        self.add("frames 2", 2)
        self.add(f"up 0 {at}")
    def drag(self, start, end):
        self.add(f"down 0 {level(start)}")
        for step in range(1, 11):
            self.add(f"move 0 {level(start + (end - start) * step / 10)}")
            self.add("frames 2", 2)
        self.add(f"up 0 {level(end)}")
    def open_panel_and_drag(self, start, end):
        self.tap("50 50")
        self.wait(1)
        self.drag(start, end)
        self.add("key escape")  # closes the panel, which saves
        self.wait(1)
    def pluck(self):
        self.plucks.append(self.frames / 60)
        self.tap(pluck_at)
        self.wait(1.5)

first = Script()
first.wait(4)
first.open_panel_and_drag(0, -90)
first.pluck()
first.open_panel_and_drag(-80, 0)
first.pluck()
first.open_panel_and_drag(0, -90)
first.add("key escape")
first.wait(0.5)
first.add("screenshot exit")
first.tap("534 500")
quit_at = first.frames / 60
first.wait(5)
first.add("screenshot never")

second = Script()
second.wait(4)
second.pluck()
second.tap("50 50")
second.wait(1)
second.add("screenshot kept")

for name, script in (("first", first), ("second", second)):
    open(f"{out}/{name}.txt", "w").write("\n".join(script.lines) + "\n")
json.dump({"first": first.plucks, "second": second.plucks, "quit": quit_at}, open(f"{out}/times.json", "w"))
PY

run() {
    "$bin" --headless --size 1280x720 --script "$out/$1.txt" --data-dir "$out/data" --verbose --log "$out/$1.log" \
        --screenshot-dir "$out/shots" --record "$out/$1.wav" --seed 1
}
run first
run second

for name in first second; do
    expect_no_errors "$out/$name.log" "$name run's"
done
# "Yes" ended the first run there, the sound output closed on the way out.
grep -qx '\[debug\] Yes' "$out/first.log"
grep -q '^\[info\] The app quit; the script stops before line' "$out/first.log"
grep -qx '\[info\] Audio output closed' "$out/first.log"
test -f "$out/shots/exit.png"
test ! -e "$out/shots/never.png"

python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import json, math, re, struct, sys, wave
out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from png import png
times = json.load(open(f"{out}/times.json"))
fail = []

def left(name):
    with wave.open(f"{out}/{name}.wav") as w:
        rate, channels = w.getframerate(), w.getnchannels()
        raw = w.readframes(w.getnframes())
    return rate, [s / 32768 for s in struct.unpack(f"<{len(raw) // 2}h", raw)[::channels]]

def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))

rate, first = left("first")
loudness = [rms(first[int((t + 0.05) * rate):int((t + 0.6) * rate)]) for t in times["first"]]
print("first run, at the plucks: " + ", ".join(f"{l:.5f}" for l in loudness))
if not loudness[0] < 0.002:
    fail.append("the pluck at the lowest guitar volume is heard")
if not loudness[1] > 0.02 or not loudness[1] > 50 * max(loudness[0], 1e-6):
    fail.append("the pluck at 0 dB is not heard")
# The take ends where "Yes" was pressed: what came after never ran.
length = len(first) / rate
print(f"first take: {length:.2f} s, quit at {times['quit']:.2f} s")
if not length < times["quit"] + 0.5:
    fail.append("the run went on after Yes")

rate, second = left("second")
kept = rms(second[int((times["second"][0] + 0.05) * rate):int((times["second"][0] + 0.6) * rate)])
print(f"second run, at the pluck: {kept:.5f}")
if not kept < 0.002:
    fail.append("the restarted app forgot the guitar volume")

# The setting on disk, as "Yes" left it.
prefs = open(f"{out}/data/prefs.xml").read()
values = re.findall(r"&lt;string&gt;(.*?)&lt;/string&gt;", prefs)
print(f"stored guitar volume: {values[5]}")
if values[5] != "-80":
    fail.append(f"stored guitar volume {values[5]}, not -80")

# The restarted panel shows the knob at the track's start, not at 0 dB.
width, height, bpp, rows = png(f"{out}/shots/kept.png")
def brightness(x, y):
    p = rows[y][x * bpp:x * bpp + 3]
    return sum(p) / 3
print(f"knob at the start {brightness(61, 480):.0f}, at 0 dB {brightness(504, 480):.0f}")
if not brightness(61, 480) > brightness(504, 480) + 60:
    fail.append("the panel does not show the kept volume")

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
print("ok")
PY
