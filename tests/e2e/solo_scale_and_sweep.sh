#!/usr/bin/env bash
# Opens straight into solo mode on a wide screen that shows frets 6 to 19 and plays, recording the take:
# the B major scale along the high string, from fret 7 an octave up to fret 19 and back down (the most a
# string's playable frets hold), then a sweep of the finger across all six strings at fret 12. Each note
# sounds within 5 cents of its pitch, the note changes make no click, and no sample of the take reaches
# full scale.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"

source "$(dirname "$0")/lib/solo_settings.sh"
write_solo_settings "$out/data"

# The touches at scene points of the neck turned into screen pixels (lib/neck.py).
python3 - "$out/script.txt" "$out/notes.txt" "$(dirname "$0")/lib" <<'PY'
import sys
sys.path.insert(0, sys.argv[3])
from neck import centre, on, px, string_y
WIDTH = 3840
open_keys = (64, 59, 55, 50, 45, 40)
lines = ["# the splash, the loading screen and the opening glide to fret 12", "wait 4"]
notes = []
frame = 4 * 60
# The scale: a note every 24 frames (0.4 s), each tap two frames long.
up = [7, 9, 11, 12, 14, 16, 18, 19]
for fret in up + up[-2::-1]:
    lines += [f"down 0 {on(0, fret, width=WIDTH)}", "frames 2", f"up 0 {on(0, fret, width=WIDTH)}", "frames 22"]
    notes.append((frame, open_keys[0] + fret, "scale"))
    frame += 24
lines += ["wait 1"]
frame += 60
# The sweep: pressed on the high string, then down across the other five in quarter-gap moves, a frame
# apart, as a finger travels.
x = centre(12)
gap = string_y(0, x) - string_y(1, x)
lines += [f"down 0 {on(0, 12, width=WIDTH)}", "frames 3"]
notes.append((frame, open_keys[0] + 12, "sweep"))
frame += 3
for i in range(1, 6):
    for quarter in range(1, 5):
        lines += [f"move 0 {px(x, string_y(i - 1, x) - gap * quarter / 4, WIDTH)}", "frames 1"]
        frame += 1
    notes.append((frame, open_keys[i] + 12, "sweep"))
lines += [f"up 0 {on(5, 12, width=WIDTH)}", "wait 2"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
open(sys.argv[2], "w").write("\n".join(f"{f} {k} {kind}" for f, k, kind in notes) + "\n")
PY

"$bin" --headless --size 3840x720 --script "$out/script.txt" --data-dir "$out/data" --log "$out/log.txt" \
    --record "$out/take.wav" --seed 1

check_solo_log "$out/log.txt"

python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import sys

out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from take import Take, cents, rms
fail = []
take = Take(f"{out}/take.wav")
left, rate = take.samples, take.rate
window, peak = take.window, take.peak

print(f"loudest sample {take.loudest:.3f} of full scale")
if take.loudest >= 0.99:
    fail.append("a sample reaches full scale")

# The first note's onset: where the take first jumps after the opening.
block = int(0.002 * rate)
quiet = rms(left[int(3.6 * rate):int(3.95 * rate)])
onset = None
for i in range(int(3.95 * rate), int(5.5 * rate), block):
    if rms(left[i:i + block]) > max(0.01, 8 * quiet):
        onset = i / rate
        break
if onset is None:
    print("no note after the opening", file=sys.stderr)
    sys.exit(1)

notes = [line.split() for line in open(f"{out}/notes.txt")]
first_frame = int(notes[0][0])
# The scale's notes are measured one by one, a quarter of a second each; the sweep's together once the
# finger has left, when all six ring (only overtones within 2 cents of another string's note overlap).
sweep_end = onset + (int(notes[-1][0]) - first_frame) / 60
for frame, key, kind in notes:
    t = onset + (int(frame) - first_frame) / 60
    f = 440 * 2 ** ((int(key) - 69) / 12)
    start, span = (t + 0.08, 0.25) if kind == "scale" else (sweep_end + 0.1, 0.5)
    measured = peak(window(start, start + span), f, 0.5)
    c = cents(measured, f)
    print(f"{kind} key {key}: {measured:.2f} Hz ({c:+.1f} cents)")
    if abs(c) > 5:
        fail.append(f"{kind} key {key} is {c:+.1f} cents off")

# No click at the note changes: a click is a step from one sample to the next, so around each change
# (the note before being let go, the new one starting) no step is much larger than the largest in the
# new note's own attack and ringing. (A click smaller than the attack's own steps is masked by it.)
def largest_step(samples):
    return max(abs(b - a) for a, b in zip(samples, samples[1:]))
for frame, key, kind in notes:
    if kind != "scale":
        continue
    t = onset + (int(frame) - first_frame) / 60
    at_change = largest_step(window(t - 0.02, t + 0.004))
    ringing = largest_step(window(t + 0.004, t + 0.3))
    if at_change > 1.5 * ringing:
        fail.append(f"a click where key {key} starts: step {at_change:.4f} against {ringing:.4f}")

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
