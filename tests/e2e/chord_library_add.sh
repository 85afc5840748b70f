#!/usr/bin/env bash
# The chord library on a first start: open it, choose F# and m7, Add; the seventh button appears at the
# top of the second column, inward of the first, which stays where it was. Pressed, it makes F#m7 (2 4 2 2 2 2) the chord a sweep sounds. A second
# start over the same data folder shows the button again, still pressed, and the sweep still sounds F#m7.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
lib="$(dirname "$0")/lib"

# 1280x720: 62.5 pixels a unit, the view 20.48 x 11.52 units around (0, -2). Pixel of a point:
# ((x + 10.24) * 62.5, (3.76 - y) * 62.5). The library opens from the menu at the top right (1237, 42),
# its "Chord Library" entry at (980, 206); on
# the library screen at the right edge the key F# is at (938, 503), the name m7 at (1141, 331), Add
# at (954, 647) and the close button at (1241, 54). The seventh chord button is at (194, 128), beside
# the first chord of the first column (G7 at (62, 631) at its bottom). The second start asks for no
# rating: the build sets no store address.
# A tap of one finger.
tap() { printf 'down 0 %s %s\nframes 2\nup 0 %s %s\n' "$1" "$2" "$1" "$2"; }
# One finger from above the top string to below the bottom one, two strings a move.
sweep='down 1 515 230
frames 2
move 1 518 330
frames 1
move 1 521 430
frames 1
move 1 524 560
frames 3
wait 2
up 1 524 560
wait 0.5
'
cat >"$out/first.txt" <<EOS
wait 4
screenshot rest
$(tap 1237 42)
wait 0.5
$(tap 980 206)
wait 0.5
$(tap 938 503)
wait 0.3
$(tap 1141 331)
wait 0.3
screenshot chosen
$(tap 954 647)
wait 0.5
screenshot added
$(tap 1241 54)
wait 0.3
$(tap 194 128)
wait 3
screenshot pressed
$sweep
EOS
cat >"$out/second.txt" <<EOS
wait 4
screenshot restarted
wait 0.5
$sweep
EOS

for run in first second; do
    "$bin" --headless --size 1280x720 --script "$out/$run.txt" --data-dir "$out/data" --log "$out/$run.log" \
        --screenshot-dir "$out/shots" --record "$out/$run.wav" --seed 1
    if grep -q '^\[error\]' "$out/$run.log"; then
        echo "errors in the $run log:" >&2
        grep '^\[error\]' "$out/$run.log" >&2
        exit 1
    fi
    if grep -q 'ignored: no input source takes it' "$out/$run.log"; then
        echo "a touch was dropped in the $run run" >&2
        exit 1
    fi
done

python3 - "$out" "$lib" <<'PY'
import sys

out, lib = sys.argv[1:3]
sys.path.insert(0, lib)
from png import png
from take import Take, chord_heard

fail = []

def shot(name):
    w, h, bpp, rows = png(f"{out}/shots/{name}.png")
    if (w, h) != (1280, 720):
        fail.append(f"{name}.png is {w}x{h}")
    return lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])

def dark(p):
    return sum(p) < 200

def amber(p):
    r, g, b = p
    return r > 130 and 60 < g < r - 40 and b < g - 30

def spruce(p):
    r, g, b = p
    return r > 150 and g > 110 and b < g and r > b + 60

# Inside the seventh button's face, below its caption.
face = (167, 159)
rest, chosen, added, pressed, restarted = (shot(n) for n in ("rest", "chosen", "added", "pressed", "restarted"))
# The face of the first chord button (G7), which a seventh chord must not move.
first = (35, 662)
if not dark(rest(*first)) or not dark(added(*first)):
    fail.append(f"the first column moved: {rest(*first)}, {added(*first)}")
if not spruce(rest(*face)):
    fail.append(f"something stands where the seventh button goes: {rest(*face)}")
# The chosen entries show pressed.
for name, at in (("F#", (938, 503)), ("m7", (1141, 331))):
    if not amber(chosen(at[0] - 40, at[1])):
        fail.append(f"{name} does not show chosen: {chosen(at[0] - 40, at[1])}")
if not dark(added(*face)):
    fail.append(f"no new button after Add: {added(*face)}")
if not amber(pressed(*face)):
    fail.append(f"the new button does not show pressed: {pressed(*face)}")
if not amber(restarted(*face)):
    fail.append(f"after the restart the button is not there, pressed: {restarted(*face)}")
print("face of the seventh button:", rest(*face), added(*face), pressed(*face), restarted(*face))

stored = open(f"{out}/data/prefs.xml").read()
if "F#;m7;1" not in stored:
    fail.append("F#m7 is not in the stored user list")

# F#m7: F#2 C#3 E3 A3 C#4 F#4; the open A, D and G strings are not in it.
notes = [("F#2", 92.50), ("C#3", 138.59), ("E3", 164.81), ("A3", 220.00), ("C#4", 277.18), ("F#4", 369.99)]
absent = [("A2", 110.00), ("D3", 146.83), ("G3", 196.00)]
for run, after in (("first", 9.0), ("second", 4.5)):
    take = Take(f"{out}/{run}.wav", halve=True)
    onset = take.onset(after)
    if onset is None:
        fail.append(f"{run}: no sound after the sweep")
        continue
    print(f"{run}: sweep heard at {onset:.3f} s")
    fail += [f"{run}: {f}" for f in chord_heard(take, onset, notes, absent)]

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
