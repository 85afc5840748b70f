#!/usr/bin/env bash
# The first start's chord strummed four times by one finger, a second apart, recorded: each strum
# sounds every string again, but never from the same samples as the strum before, as a player's plucks
# never repeat (a note's recordings come in variants taken in turn). Each strum's second half-second is
# set against the one before: with the same samples (the strums' timing is frame for frame the same)
# they would match all but exactly.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/data"
source "$(dirname "$0")/lib/log.sh"

# 1280x720: the sound hole's centre is pixel column 515; above the top string is row 230, below the
# bottom one row 560 (lib/chord_sweep.sh).
{
    echo "# the splash, the loading screen, the chord mode"
    echo "wait 4"
    for strum in 1 2 3 4; do
        echo "down 1 515 230"
        echo "frames 2"
        echo "move 1 518 330"
        echo "frames 1"
        echo "move 1 521 430"
        echo "frames 1"
        echo "move 1 524 560"
        echo "frames 2"
        echo "up 1 524 560"
        echo "frames 54"
    done
    echo "wait 1"
} >"$out/script.txt"
"$bin" --headless --size 1280x720 --script "$out/script.txt" --data-dir "$out/data" --log "$out/log.txt" \
    --record "$out/take.wav" --seed 1
expect_no_errors "$out/log.txt"
if grep -q 'ignored: no input source takes it' "$out/log.txt"; then
    echo "a touch was dropped" >&2
    exit 1
fi

python3 - "$out" "$(dirname "$0")/lib" <<'PY'
import math
import sys

out, lib = sys.argv[1:3]
sys.path.insert(0, lib)
from take import Take

take = Take(f"{out}/take.wav")
# The strums are 60 frames apart, a second at the headless run's 60 frames a second.
first = take.onset(3.5, within=2.0)
if first is None:
    sys.exit("the first strum is not heard")
onsets = [first + i * 1.0 for i in range(4)]
print("strums from " + ", ".join(f"{t:.3f} s" for t in onsets))

def correlation(a, b):
    ab = sum(x * y for x, y in zip(a, b))
    aa = sum(x * x for x in a)
    bb = sum(y * y for y in b)
    return ab / math.sqrt(aa * bb)

# From 0.1 s on the strum before has faded out (a string's replaced note is silent within four frames).
segments = [take.window(t + 0.1, t + 0.6) for t in onsets]
fail = []
for i, segment in enumerate(segments):
    level = math.sqrt(sum(x * x for x in segment) / len(segment))
    if level < 0.02:
        fail.append(f"strum {i + 1} is not heard (level {level:.4f})")
for i in range(1, 4):
    c = correlation(segments[i - 1], segments[i])
    print(f"strum {i} against strum {i + 1}: correlation {c:.4f}")
    if c > 0.98:
        fail.append(f"strum {i + 1} sounds the same samples as strum {i} (correlation {c:.4f})")
if fail:
    sys.exit("\n".join(fail))
PY
echo "ok"
