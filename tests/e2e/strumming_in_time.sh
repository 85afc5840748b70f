#!/usr/bin/env bash
# Holding strumming button 1 for two measures at tempo 120 (the default) with C m6 active (x 3 x 2 4 3):
# each stroke's first note begins within 1 ms of its pattern time on the audio clock, at 60 and at 30
# frames a second; at 1000 frames a second every note is found so, and the muted sixth and fourth
# strings never sound. Holding button 3 (at 30 frames a second) plays the
# fingering's notes in order, each at its time, a muted slot sounding its string open (B add9).
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
lib="$(dirname "$0")/lib"
defs="$(dirname "$0")/../../assets/Xml/Strumming/StrummingDefs.xml"

python3 - "$bin" "$out" "$lib" "$defs" <<'PY'
import math
import sys

binary, out, lib, defs = sys.argv[1:5]
sys.path.insert(0, lib)
from strum_takes import RATE, Takes, first_difference, first_sound, frequency, note_name, patterns, power

TEMPO = 120
FRETS = [3, 4, 2, -1, 3, -1]  # C m6, string 0 (the first) to string 5
# The fingering slots of B add9 (x 2 1 x 2 2): its third string is muted, so the treble slots move down
# to the fourth, fifth and sixth strings, and slot 2 lands on the muted sixth: it sounds the third
# string open. The bass slots take the fifth string.
SLOTS = [note_name(3, 1), note_name(4, 2), note_name(2, 0), note_name(3, 1), note_name(4, 2), note_name(4, 2)]
TOLERANCE = 0.001
fail = []
pats = patterns(defs, TEMPO)


def start_of(take, first_note_time, fps):
    """The pattern's start: the press frame's time on the audio clock, from the first note."""
    heard = first_sound(take, 3.5)
    t0 = round((heard - first_note_time) * fps) / fps
    return t0, heard - (t0 + first_note_time)


def report(label, errors, extra=""):
    """Prints how far the onsets fell from their pattern times; a miss beyond the tolerance fails."""
    worst = max(abs(e) for e in errors)
    mean = sum(abs(e) for e in errors) / len(errors)
    print(f"{label}: {len(errors)} onsets, minus their pattern times: mean {mean * 1000:.3f} ms, "
          f"worst {worst * 1000:.3f} ms{extra}")
    if worst > TOLERANCE:
        fail.append(f"{label}: a note began {worst * 1000:.3f} ms off its time")


def probe(takes, full, button, t0, t, fps):
    """The onset of the note due at t0 + t: the same take released two frames before it."""
    hold = math.floor(t * fps) - 2
    shorter = takes.take(button, hold)
    return first_difference(full, shorter, t0 + hold / fps - 0.05), shorter


# ---- strumming pattern 1 (slot 0): the first note of each stroke, at 60 and 30 frames a second
notes, length = pats[0]
sounding = [(t, s) for t, s in notes if t < 2 * 2.0 and FRETS[s] >= 0]
strokes = [sounding[0]] + [sounding[i] for i in range(1, len(sounding)) if sounding[i][0] - sounding[i - 1][0] > 0.1]
for fps in (60, 30):
    takes = Takes(binary, out, "C;m6;1", fps)
    full = takes.take(1, 4 * fps)
    t0, first_error = start_of(full, strokes[0][0], fps)
    errors = [first_error]
    for t, s in strokes[1:]:
        onset, _ = probe(takes, full, 1, t0, t, fps)
        if onset is None:
            fail.append(f"{fps} fps: no note at {t:.4f} s")
            continue
        errors.append(onset - (t0 + t))
    report(f"strokes at {fps} fps", errors)

# ---- every step of the first round at 1000 frames a second, where a release falls between any two
# notes: released before a step, the take first differs at the next note that sounds, so a muted
# string's step shows as the note after it.
fps = 1000
takes = Takes(binary, out, "C;m6;1", fps)
full = takes.take(1, 4 * fps)
t0, first_error = start_of(full, sounding[0][0], fps)
errors = [first_error]
for j, (t, s) in enumerate(notes):
    # Held for two measures: the steps whose next sounding note falls in the third are left out.
    following = [u for u, string in notes[j:] if FRETS[string] >= 0]
    if t < 0.01 or not following or following[0] >= 4.0 - 0.01:
        continue
    onset, _ = probe(takes, full, 1, t0, t, fps)
    if onset is None:
        fail.append(f"1000 fps: nothing after the step at {t:.4f} s")
        continue
    error = onset - (t0 + following[0])
    errors.append(error)
    if abs(error) > TOLERANCE:
        what = "a muted string sounded" if FRETS[s] < 0 else "off its time"
        fail.append(f"1000 fps: step {j} (string {s}) at {t:.4f} s: {what}, {error * 1000:.3f} ms")
report("every step at 1000 fps", errors)

# ---- the fingering pattern (slot 2) at 30 frames a second, where its off-beats fall between frames:
# every group of notes, in order
notes, length = pats[2]
groups = []
for t, slot in notes:
    if groups and abs(groups[-1][0] - t) < 1e-9:
        groups[-1][1].append(slot)
    else:
        groups.append((t, [slot]))
fps = 30
takes = Takes(binary, out, "B;add9;1", fps)
full = takes.take(3, 4 * fps)
t0, first_error = start_of(full, groups[0][0], fps)
errors = [first_error]
candidates = sorted(set(SLOTS), key=frequency)
heard_order = []
for t, slots in groups[1:]:
    onset, shorter = probe(takes, full, 3, t0, t, fps)
    if onset is None:
        fail.append(f"fingering: no note at {t:.4f} s")
        continue
    errors.append(onset - (t0 + t))
    # What begins there: the difference of the two takes is the new notes alone.
    new = [a - b for a, b in zip(full[round(onset * RATE):round((onset + 0.12) * RATE)],
                                 shorter[round(onset * RATE):round((onset + 0.12) * RATE)])]
    powers = {name: power(new, 0, 0.12, frequency(name)) for name in candidates}
    expected = {SLOTS[s] for s in slots}
    strongest = set(sorted(powers, key=powers.get, reverse=True)[:len(expected)])
    heard_order.append("+".join(sorted(strongest)))
    if strongest != expected:
        fail.append(f"fingering at {t:.4f} s: heard {sorted(strongest)}, expected {sorted(expected)}")
report(f"fingering at {fps} fps", errors, "; notes: " + " ".join(heard_order))

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
