#!/usr/bin/env bash
# Opens straight into solo mode on a screen wide enough to show the whole neck, nut to fret 19, and plays,
# recording the take: the E major scale along the low string, from the open string up to fret 19 (19
# semitones, the most one string's frets hold) and back down, then a sweep of the finger across all six
# strings at fret 12. Each note sounds within 5 cents of its pitch, no note change makes a click, and no
# sample of the take reaches full scale.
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
WIDTH = 6144
open_keys = (64, 59, 55, 50, 45, 40)
lines = ["# the splash, the loading screen and the opening glide to fret 12", "wait 4"]
notes = []
frame = 4 * 60
# The scale: a note every 24 frames (0.4 s), each tap two frames long.
up = [0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19]
for fret in up + up[-2::-1]:
    lines += [f"down 0 {on(5, fret, width=WIDTH)}", "frames 2", f"up 0 {on(5, fret, width=WIDTH)}", "frames 22"]
    notes.append((frame, 5, open_keys[5] + fret, "scale"))
    frame += 24
lines += ["wait 1"]
frame += 60
# The sweep: pressed on the high string, then down across the other five in quarter-gap moves, a frame
# apart, as a finger travels.
x = centre(12)
gap = string_y(0, x) - string_y(1, x)
lines += [f"down 0 {on(0, 12, width=WIDTH)}", "frames 3"]
notes.append((frame, 0, open_keys[0] + 12, "sweep"))
frame += 3
for i in range(1, 6):
    for quarter in range(1, 5):
        lines += [f"move 0 {px(x, string_y(i - 1, x) - gap * quarter / 4, WIDTH)}", "frames 1"]
        frame += 1
    notes.append((frame, i, open_keys[i] + 12, "sweep"))
lines += [f"up 0 {on(5, 12, width=WIDTH)}", "wait 2"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
open(sys.argv[2], "w").write("\n".join(f"{f} {s} {k} {kind}" for f, s, k, kind in notes) + "\n")
PY

"$bin" --headless --size 6144x720 --script "$out/script.txt" --data-dir "$out/data" --verbose --log "$out/log.txt" \
    --record "$out/take.wav" --seed 1

check_solo_log "$out/log.txt"

python3 - "$out" "$(dirname "$0")/lib" "$(dirname "$bin")/../assets/Audio/Light" <<'PY'
import os
import sys

out, clips = sys.argv[1], sys.argv[3]
sys.path.insert(0, sys.argv[2])
from take import ClickCheck, Take, cents, read_clip, resample, rms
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

notes = [(int(f), int(s), int(k), kind) for f, s, k, kind in (line.split() for line in open(f"{out}/notes.txt"))]
first_frame = notes[0][0]
start_of = lambda frame: onset + (frame - first_frame) / 60
# The scale's notes are measured one by one, a quarter of a second each; the sweep's together once the
# finger has left, when all six ring (only overtones within 2 cents of another string's note overlap).
sweep_end = start_of(notes[-1][0])
for frame, string, key, kind in notes:
    t = start_of(frame)
    f = 440 * 2 ** ((key - 69) / 12)
    start, span = (t + 0.08, 0.25) if kind == "scale" else (sweep_end + 0.1, 0.5)
    measured = peak(window(start, start + span), f, 0.5)
    c = cents(measured, f)
    print(f"{kind} key {key}: {measured:.2f} Hz ({c:+.1f} cents)")
    if abs(c) > 5:
        fail.append(f"{kind} key {key} is {c:+.1f} cents off")

# No click at the scale's note changes (lib/take.py, ClickCheck): each new note is modelled from its
# recording, and what the change leaves over must stay within what the ringing note being let go leaves.
# (In the sweep the first string bends under the moving finger while the others start, which the model
# does not follow.)
# Each note takes its recording's variants in turn (the package's sub-folders 1, 2, 3): the first play of
# a key sounds variant 1, the next variant 2.
names = ("C", "Ch", "D", "Dh", "E", "F", "Fh", "G", "Gh", "A", "Ah", "B")
variants = sorted(int(d) for d in os.listdir(clips) if d.isdigit())
models = {}
def model(key, variant):
    if (key, variant) not in models:
        path = os.path.join(clips, str(variant), f"{names[key % 12]}{key // 12 - 1}.wav")
        samples, clip_rate = read_clip(path)
        models[key, variant] = resample(samples, clip_rate, rate, int(0.6 * rate))
    return models[key, variant]

def check_changes(samples, label):
    """Each note change's figures; the list of the ones that click."""
    check = ClickCheck(samples, rate)
    clicks = []
    plays = {}
    for frame, string, key, kind in notes:
        if kind != "scale":
            continue
        variant = variants[plays.get(key, 0) % len(variants)]
        plays[key] = plays.get(key, 0) + 1
        at_change, before, misfit = check.note(model(key, variant), start_of(frame))
        if label == "take":
            print(f"{kind} key {key} change: left over {at_change:.2e}, ringing {before:.2e}, misfit {misfit:.1e}")
        if check.clicks(at_change, before):
            clicks.append(f"{label}: a click where {kind} key {key} starts: {at_change:.2e} left over against "
                          f"{before:.2e} ringing")
    return clicks

fail += check_changes(left, "take")

# The check itself, on copies of the take: a 1-sample spike and a step, each of 0.02 of full scale, 1 ms
# into the attack of the third note going up and of the third coming down, must each be found.
for frame, string, key, kind in (notes[2], notes[13]):
    at = int(start_of(frame) * rate) + int(0.001 * rate)
    spike = list(left)
    spike[at] += 0.02
    step = left[:at] + [s + 0.02 for s in left[at:]]
    for copy, what in ((spike, "spike"), (step, "step")):
        found = [c for c in check_changes(copy, what) if f"key {key} starts" in c]
        print("\n".join(found) or f"a {what} of 0.02 where {kind} key {key} starts goes unnoticed")
        if not found:
            fail.append(f"a {what} of 0.02 where {kind} key {key} starts goes unnoticed")

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
