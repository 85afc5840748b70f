#!/usr/bin/env bash
# The computer keyboard plays chord mode: keys 6, 2, 3 and 1 pick the first start's Am, F, C and G7 (the
# list's sixth, second, third and first chords, the first at the bottom of the first column), J
# strums each down and K up, 10 ms a string; a held string key sounds once however long it is held.
# Read back through the take's MIDI file, timed and measured by pitch in the run's --record output.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
lib="$(dirname "$0")/lib"
source "$lib/log.sh"

tap() { printf 'down 0 %s %s\nframes 2\nup 0 %s %s\n' "$1" "$2" "$1" "$2"; }
{
    echo "wait 4"
    tap 832 41
    echo "wait 0.5"
    for chord in 6 2 3 1; do
        printf 'key %s\nwait 0.5\nkey j\nwait 1.2\nkey k\nwait 1.2\n' "$chord"
    done
    # Held for a second: a window's key repeats would arrive meanwhile; one note is all it may give.
    printf 'key a down\nframes 60\nkey a up\nwait 1\n'
    tap 832 41
    echo "wait 0.5"
} >"$out/script.txt"
"$bin" --headless --script "$out/script.txt" --data-dir "$out/data" --takes-dir "$out/takes" \
    --record "$out/full.wav" --log "$out/log.txt" >/dev/null 2>&1
expect_no_errors "$out/log.txt"
grep -q 'Take saved: ' "$out/log.txt"

python3 - "$out" "$lib" "$(dirname "$0")/../../assets/Xml/ChordDefs.xml" <<'PY'
import glob
import sys
import wave
import xml.etree.ElementTree as ET

out, lib, defs = sys.argv[1:4]
sys.path.insert(0, lib)
import midi
from take import Take, cents

OPEN = [64, 59, 55, 50, 45, 40]  # string 0 (the first, highest) to 5
def notes_of(keynote, name):
    for c in ET.parse(defs).getroot().iter("ChordXmlData"):
        if c.findtext("keynote") == keynote and (c.findtext("name") or "") == name:
            frets = c.findtext("fretPositions").split()[::-1]  # the first string first
            # A muted string sounds open when a strum plays it anyway.
            return [OPEN[s] + (0 if f == "x" else int(f)) for s, f in enumerate(frets)]
    raise SystemExit("no chord %s%s" % (keynote, name))
chords = [("Am", notes_of("A", "m")), ("F", notes_of("F", "")), ("C", notes_of("C", "")), ("G7", notes_of("G", "7"))]

mids, wavs = glob.glob(out + "/takes/*.mid"), glob.glob(out + "/takes/*.wav")
assert len(mids) == 1 and len(wavs) == 1, (mids, wavs)
with wave.open(out + "/full.wav") as w:
    full = w.readframes(w.getnframes())
with wave.open(wavs[0]) as w:
    take = w.readframes(w.getnframes())
frame = 4
sounding = next(i for i in range(0, len(take), frame) if take[i:i + frame] != bytes(frame))
start = full.find(take[sounding:sounding + 8192]) - sounding
assert start >= 0 and start % frame == 0, "the take's start is nowhere in the run's sound"
take_start = start // frame / 48000

_, tracks = midi.read(mids[0])
notes = midi.notes_on(tracks)
fail = []
expected = 8 * 6 + 1
if len(notes) != expected:
    fail.append("%d notes, expected %d: %s" % (len(notes), expected, notes))
heard = Take(out + "/full.wav", halve=True)
for k, (name, pitches) in enumerate(chords):
    for stroke, order in (("down", range(5, -1, -1)), ("up", range(6))):
        strum = notes[12 * k + (6 if stroke == "up" else 0):][:6]
        if len(strum) < 6:
            break
        got = [(ch, n) for _, ch, n in strum]
        want = [(s, pitches[s]) for s in order]
        if got != want:
            fail.append("%s %s: strings and notes %s, expected %s" % (name, stroke, got, want))
        steps = [b[0] - a[0] for a, b in zip(strum, strum[1:])]
        if any(abs(step - 0.010) > 0.001 for step in steps):
            fail.append("%s %s: steps %s, expected 10 ms" % (name, stroke, ["%.4f" % s for s in steps]))
        onset = take_start + strum[0][0]
        print("%s %s at %.3f s:" % (name, stroke, onset))
        if stroke == "down":
            # Each string's note at its pitch, and risen from before the strum unless the chord before
            # left that string on the same note.
            before, after = heard.window(onset - 0.45, onset - 0.05), heard.window(onset + 0.25, onset + 0.85)
            for s in range(6):
                f = 440 * 2 ** ((pitches[s] - 69) / 12)
                measured = heard.peak(after, f, 0.6)
                rise = heard.power(after, f) / max(heard.power(before, f), 1e-9)
                repeated = k > 0 and chords[k - 1][1][s] == pitches[s]
                print("  string %d: %.1f Hz for %.1f Hz (%+.0f cents), %.3gx the power before"
                      % (s + 1, measured, f, cents(measured, f), rise))
                if abs(cents(measured, f)) > 30 or (rise < 20 and not repeated):
                    fail.append("%s: string %d not heard at its pitch" % (name, s + 1))
last = notes[-1] if notes else None
if last and (last[1], last[2]) != (5, chords[-1][1][5]):
    fail.append("the held key sounded %s, expected the sixth string of G7" % (last,))
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
print("%d notes from the keys" % len(notes))
PY
echo "ok"
