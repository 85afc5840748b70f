#!/usr/bin/env bash
# The record button keeps a take: tapped during a run, then again, it leaves a WAV that is the run's own
# --record output from the take's first sample on, sample for sample, and a MIDI file whose notes are
# the sweep's and the strum's, on their strings' channels. A take killed mid-way
# still opens, its header covering all but the last second (a headless run writes far faster than
# real time, so its seconds are long ones).
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
lib="$(dirname "$0")/lib"
source "$lib/log.sh"

tap() { printf 'down 0 %s %s\nframes 2\nup 0 %s %s\n' "$1" "$2" "$1" "$2"; }
cat >"$out/script.txt" <<EOS
wait 4
$(tap 832 41)
wait 0.5
down 1 515 230
frames 2
move 1 518 330
frames 1
move 1 521 430
frames 1
move 1 524 560
wait 1
up 1 524 560
down 2 1230 277
wait 2
up 2 1230 277
wait 1
$(tap 832 41)
wait 0.5
screenshot saved
EOS
"$bin" --headless --script "$out/script.txt" --data-dir "$out/data" --takes-dir "$out/takes" \
    --record "$out/full.wav" --screenshot-dir "$out" --log "$out/log.txt" >/dev/null 2>&1
expect_no_errors "$out/log.txt"
grep -q 'Take saved: ' "$out/log.txt"

python3 - "$out" "$lib" <<'PY'
import glob
import sys
import wave

out, lib = sys.argv[1:3]
sys.path.insert(0, lib)
import midi

wavs, mids = glob.glob(out + "/takes/*.wav"), glob.glob(out + "/takes/*.mid")
assert len(wavs) == 1 and len(mids) == 1, (wavs, mids)
assert wavs[0][:-4] == mids[0][:-4], "a take's two files share a name"
with wave.open(out + "/full.wav") as w:
    full = w.readframes(w.getnframes())
with wave.open(wavs[0]) as w:
    assert (w.getnchannels(), w.getsampwidth(), w.getframerate()) == (2, 2, 48000)
    take = w.readframes(w.getnframes())
frame = 4
assert len(take) > 48000 * frame * 3, "the take holds the seconds between the two taps"
# The take begins where the first tap's frame sent its first buffer, some four seconds in: found by its
# first sound, since silence matches anywhere.
sounding = next(i for i in range(0, len(take), frame) if take[i:i + frame] != bytes(frame))
start = full.find(take[sounding:sounding + 8192]) - sounding
assert start >= 0 and start % frame == 0, "the take's start is nowhere in the run's sound"
assert full[start:start + len(take)] == take, "the take differs from the run's sound"
take_start = start // frame / 48000

# The MIDI notes: the sweep's six strings and the strum's notes, each on its string's channel (their
# times against the sound are checked sample by sample in the unit tests).
tempo, tracks = midi.read(mids[0])
assert [name for name, _ in tracks] == ["String %d" % n for n in range(1, 7)]
notes = midi.notes_on(tracks)
assert len(notes) >= 10, notes
# No chord is active on a first start: each string's channel holds its own open string's note.
chord = {0: 64, 1: 59, 2: 55, 3: 50, 4: 45, 5: 40}
for seconds, channel, note in notes:
    assert chord.get(channel) == note, "string %d sounded %d at %.3f s" % (channel + 1, note, seconds)
    assert 0 <= seconds <= len(take) / frame / 48000
assert sorted({channel for _, channel, _ in notes}) == list(range(6)), "the sweep crossed all six strings"
print("take of %.2f s from %.3f s in, %d notes" % (len(take) / frame / 48000, take_start, len(notes)))
PY

# Killed while recording: the header written at the last whole second still covers what was there then.
cat >"$out/long.txt" <<EOS
wait 4
$(tap 832 41)
wait 80000
EOS
"$bin" --headless --script "$out/long.txt" --data-dir "$out/data-killed" --takes-dir "$out/killed" --log "$out/long-log.txt" \
    >/dev/null 2>&1 &
app=$!
trap 'kill -9 $app 2>/dev/null || true' EXIT
python3 - "$out/killed" "$app" <<'PY'
import glob
import os
import signal
import sys
import time
import wave

folder, pid = sys.argv[1], int(sys.argv[2])
deadline = time.time() + 30
while time.time() < deadline and not glob.glob(folder + "/*.wav"):
    time.sleep(0.05)
path = glob.glob(folder + "/*.wav")[0]
time.sleep(1.0)
seen = os.path.getsize(path)
time.sleep(1.2)
os.kill(pid, signal.SIGKILL)
time.sleep(0.2)
with wave.open(path) as w:
    covered = w.getnframes() * 4 + 44
assert w.getnframes() > 0
assert covered >= seen, "the header covers %d bytes, but %d were there over a second before the kill" % (covered, seen)
print("killed take: header covers %d of %d bytes" % (covered, os.path.getsize(path)))
PY
wait "$app" 2>/dev/null || true
# A headless take grows far faster than a real one: do not keep it.
rm -rf "$out/killed"
