#!/usr/bin/env bash
# MIDI out in real time: the app in its window (SDL's dummy audio driver keeps the real clock) with
# --midi jack against a JACK server of this test's own, on its dummy backend; jack_midi_dump listens on
# the app's output port while keys pick Am and strum it down and up. The notes arrive in the strums'
# order, each on its string's channel at the chord's pitch. Then MIDI in: jack_midiseq plays A4 and A3
# into the app's input port while the record button keeps a take; both sound at their pitches there and
# leave again through the output port on the strings a guitarist would take (A4 on the first string, A3
# on the third). Skips without jackd, its tools or Xvfb.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
lib="$(dirname "$0")/lib"
source "$lib/window.sh"
source "$lib/jack.sh"
need_jack_tools jack_connect jack_disconnect jack_midi_dump jack_midiseq
need_virtual_display xdotool

# A server of our own name, so that this test meets no other JACK client and no other test meets it.
jackd_pid=""
trap 'kill $jackd_pid 2>/dev/null || true; wait $jackd_pid 2>/dev/null || true' EXIT
start_jack_server "$out"

cat >"$out/session.sh" <<'EOS'
set -euo pipefail
bin=$1
out=$2
source "$3/window.sh"
client="Quorvel test $$"
start_window_app "$bin" "$out" --midi jack --midi-name "$client" --takes-dir "$out/takes"
trap 'kill $app 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    grep -q 'MIDI: ports' "$out/log.txt" && break
    sleep 0.1
done
jack_lsp >"$out/ports.txt" 2>/dev/null || true
stdbuf -oL jack_midi_dump >"$out/dump.txt" 2>"$out/dump-err.txt" &
dump=$!
seq=""
trap 'kill $app $dump $seq 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    jack_connect "$client:out" "midi-monitor:input" 2>/dev/null && break
    sleep 0.1
done
window=$(xdotool search --sync --onlyvisible --name "Quorvel Guitar" | head -n 1)
# The keys go where the pointer is (no window manager): over the window, clear of its buttons.
xdotool mousemove --window "$window" 640 700
# Chord mode on a first start: the list's sixth chord is Am.
sleep 3
xdotool key 6
sleep 0.5
xdotool key j
sleep 1.5
xdotool key k
sleep 1.5
# MIDI in, kept as a take: a 2 s loop with A4 at its start and A3 a second in, each 0.5 s long.
xdotool mousemove --window "$window" 832 41 click 1
sleep 0.5
jack_midiseq midi-in-notes 96000 0 69 24000 48000 57 24000 >/dev/null 2>&1 &
seq=$!
for _ in $(seq 50); do
    jack_connect "midi-in-notes:out" "$client in:in" 2>/dev/null && break
    sleep 0.1
done
sleep 2.1
kill $seq
sleep 1.5
xdotool mousemove --window "$window" 832 41 click 1
sleep 1
xdotool mousemove --window "$window" 640 700
xdotool key ctrl+q
wait $app || true
EOS
run_window_session "$bin" "$out"
expect_no_errors "$out/log.txt"

python3 - "$out/dump.txt" "$out" "$lib" <<'PY'
import glob
import re
import sys

out, lib = sys.argv[2:4]
sys.path.insert(0, lib)
from take import Take, cents

messages = []
for line in open(sys.argv[1]):
    hexes = re.findall(r"\b(?:0x)?([0-9a-fA-F]{2})\b", line.split(":", 1)[-1])
    if hexes:
        messages.append([int(h, 16) for h in hexes])
notes = [(m[0] & 0x0F, m[1]) for m in messages if len(m) >= 3 and m[0] >> 4 == 9 and m[2] > 0]
am = {0: 64, 1: 60, 2: 57, 3: 52, 4: 45, 5: 40}
down = [(s, am[s]) for s in range(5, -1, -1)]
up = [(s, am[s]) for s in range(6)]
echoed = notes[12:]
notes = notes[:12]
if notes != down + up:
    print("notes on (channel, note) %s, expected %s" % (notes, down + up), file=sys.stderr)
    print("".join(open(sys.argv[1]).readlines()[:20]), file=sys.stderr)
    sys.exit(1)
rpn = [m for m in messages if m[0] >> 4 == 0xB and m[1] in (101, 100, 6)]
if len(rpn) < 6 * 3:
    print("the bend range is not announced on every channel: %s" % rpn, file=sys.stderr)
    sys.exit(1)
# MIDI in: both notes, from the sequencer's loop, played back out on the guitarist's strings.
if not echoed or set(echoed) != {(0, 69), (2, 57)}:
    print("the notes sent in came out as %s, expected A4 on string 1 and A3 on string 3" % echoed, file=sys.stderr)
    sys.exit(1)
takes = glob.glob(out + "/takes/*.wav")
assert len(takes) == 1, takes
take = Take(takes[0])
for name, f in (("A4", 440.0), ("A3", 220.0)):
    # Where the note is loudest against the other one: each sounds alone for its first half second.
    best = max(range(0, int(len(take.samples) / take.rate * 10) - 5),
               key=lambda i: take.power(take.window(i / 10, i / 10 + 0.3), f))
    window = take.window(best / 10, best / 10 + 0.3)
    measured = take.peak(window, f, 0.6)
    print("%s: %.1f Hz (%+.0f cents) at %.1f s of the take" % (name, measured, cents(measured, f), best / 10))
    if abs(cents(measured, f)) > 30 or take.power(window, f) < 1e-3:
        print("%s was not heard at its pitch" % name, file=sys.stderr)
        sys.exit(1)
print("%d notes on through JACK, in order; %d notes in played back" % (len(notes), len(echoed)))
PY
echo "ok"
