#!/usr/bin/env bash
# Opens straight into solo mode (the stored settings say it was the last mode), taps three strings at
# chosen frets, bends a fourth upward and slides along a fifth, recording the take: the recording holds
# the three notes at their pitches and the rising bend, the slide is heard, and the screenshots show
# the neck with the plucked and the bent strings.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"

source "$(dirname "$0")/lib/solo_settings.sh"
write_solo_settings "$out/data"

# The touches, at scene points of the neck turned into screen pixels (lib/neck.py).
python3 - "$out/script.txt" "$(dirname "$0")/lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from neck import on
lines = ["# the splash, the loading screen and the opening glide to fret 12", "wait 4", "screenshot rest"]
# Three notes close together: F5 (string 0, fret 13), G4 (string 2, fret 12), B3 (string 4, fret 14).
for i, fret in ((0, 13), (2, 12), (4, 14)):
    lines += [f"down 0 {on(i, fret)}", "frames 2", f"up 0 {on(i, fret)}", "frames 7"]
lines += ["frames 3", "screenshot plucked", "wait 1"]
# A bend: C5 on string 1 at fret 13, pulled a unit up over half a second, held, let go.
lines += [f"down 0 {on(1, 13)}", "wait 0.3"]
for step in range(1, 11):
    lines += [f"move 0 {on(1, 13, step / 10)}", "frames 3"]
lines += ["wait 0.4", "screenshot bent", "wait 0.3", f"up 0 {on(1, 13, 1.0)}", "wait 1"]
# A slide on the low string from fret 11 across frets 12, 13 and 14.
lines += [f"down 0 {on(5, 11)}", "frames 10", f"move 0 {on(5, 11, 0.1)}", "frames 5"]
for fret in (12, 13, 14):
    lines += [f"move 0 {on(5, fret, 0.1)}", "wait 0.25"]
lines += [f"up 0 {on(5, 14, 0.1)}", "wait 1.5"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY

"$bin" --headless --size 1280x720 --script "$out/script.txt" --data-dir "$out/data" --verbose --log "$out/log.txt" \
    --screenshot-dir "$out/shots" --record "$out/take.wav" --seed 1

check_solo_log "$out/log.txt"

python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import sys

out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from png import png
from take import Take, cents
fail = []

# ---- the recording: the left channel, at half the rate (pairs averaged)
take = Take(f"{out}/take.wav", halve=True)
window, power, peak = take.window, take.power, take.peak

# The first note's onset: where the sound after the opening first jumps.
onset = take.onset(3.5)
if onset is None:
    print("no note after the opening", file=sys.stderr)
    sys.exit(1)
print(f"first note at {onset:.3f} s")

# The three taps, 9 frames apart: each note sounds at its pitch.
for n, (name, f) in enumerate((("F5", 698.46), ("G4", 392.00), ("B3", 246.94))):
    t = onset + n * 9 / 60
    measured = peak(window(t + 0.5, t + 0.8), f, 0.6)
    before = power(window(onset - 0.35, onset - 0.05), f)
    after = power(window(t + 0.5, t + 0.8), f)
    print(f"{name}: {measured:.1f} Hz ({cents(measured, f):+.0f} cents), {after / max(before, 1e-9):.3g}x the power there before")
    if abs(cents(measured, f)) > 30 or after < 20 * before:
        fail.append(f"{name} not heard at its pitch")

# The bend: C5 pressed a second after the third tap's last frame, the pull rising over half a second
# and then held. (B3's second harmonic lies a semitone below C5, so the search starts above it.)
bend_press = onset + 2 * 9 / 60 + (2 + 7 + 3) / 60 + 1.0
c5 = 523.25
held = bend_press + 0.3 + 30 / 60 + 0.05
unbent = peak(window(bend_press + 0.05, bend_press + 0.3), c5, 0.6)
bent = peak(window(held, held + 0.35), c5, 0.3, 2.5)
print(f"bend: {unbent:.1f} Hz before, {bent:.1f} Hz held ({cents(bent, unbent):+.0f} cents)")
if abs(cents(unbent, c5)) > 30:
    fail.append("the bend's note is not C5")
if not 50 <= cents(bent, unbent) <= 200:
    fail.append("the held string did not rise by half a semitone to two semitones")

# The slide: the low string's D#3 (fret 11) is pressed, then the finger travels over frets 12, 13 and
# 14, a quarter of a second apart, each a slide note at seven tenths of the one before: F#3 is there
# after the third step and was not before.
slide_press = bend_press + 0.3 + 0.5 + 0.4 + 0.3 + 1.0
first_step = slide_press + 15 / 60
fs3 = 185.00
before = power(window(slide_press + 0.05, first_step), fs3)
after = power(window(first_step + 0.55, first_step + 0.85), fs3)
measured = peak(window(first_step + 0.55, first_step + 0.85), fs3, 0.5)
print(f"slide: F#3 at {measured:.1f} Hz, {after / max(before, 1e-9):.3g}x the power there before the steps")
if after < 5 * before or abs(cents(measured, fs3)) > 40:
    fail.append("the slide notes are not heard")

# ---- the screenshots: drawn, and the taps and the bend changed them
shots = {name: png(f"{out}/shots/{name}.png") for name in ("rest", "plucked", "bent")}
for name, (w, h, _, _) in shots.items():
    if (w, h) != (1280, 720):
        fail.append(f"{name}.png is {w}x{h}")

def changed_rows(a, b):
    return sum(1 for ra, rb in zip(a[3], b[3]) if ra != rb)

if changed_rows(shots["rest"], shots["plucked"]) < 50:
    fail.append("the plucked strings do not show")
if changed_rows(shots["plucked"], shots["bent"]) < 50:
    fail.append("the bent string does not show")

# The neck is drawn: the fret-12 wire (at the view's centre less half a fret) is bright metal.
w, h, bpp, rows = shots["rest"]
wire12 = round(640 + (8.3187 - 7.211) / (2 * 3.485 / 720))
column = [rows[y][wire12 * bpp:wire12 * bpp + 3] for y in range(80, 640)]
metal = sum(1 for r, g, b in column if min(r, g, b) > 120 and max(r, g, b) - min(r, g, b) < 40)
if metal < 250:
    fail.append(f"no fret wire drawn at x {wire12} ({metal} metal pixels)")

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
