#!/usr/bin/env bash
# MIDI out against the sound, on one clock: the app plays through a JACK server of this test's own (its
# dummy backend, in real time) with --audio jack and --midi jack, and quorvel_jack_take keeps the app's
# left audio port and its MIDI output port stamped with the server's frames. Keys pick Am, pluck three
# strings and strum down and up: every note arrives in order on its string's channel at the chord's
# pitch, within one period plus one audio buffer (the app mixes a period at a time here) of its sound.
# Each gesture's first note is timed against its onset measured in the audio; a roll's later strings,
# which the mix does not tell apart, against that onset plus the roll's 10 ms steps. Then a C major
# triad played into the input port presses the C chord button: the next strum sounds C. Skips without
# jackd, its tools, Xvfb or a build with JACK.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
lib="$(dirname "$0")/lib"
source "$lib/window.sh"
take_tool="$(dirname "$bin")/../tools/quorvel_jack_take"
if [ ! -x "$take_tool" ]; then
    echo "skipped: no quorvel_jack_take (a build without MIDI)"
    exit 0
fi
for tool in jackd jack_wait jack_connect jack_midiseq; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: no $tool (scripts/install-deps installs jackd2)"
        exit 0
    fi
done
need_virtual_display xdotool

export JACK_DEFAULT_SERVER="quorvel-timing-$$"
jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$out/jackd.txt" 2>&1 &
jackd_pid=$!
take_pid=""
trap 'kill $take_pid 2>/dev/null || true; kill $jackd_pid 2>/dev/null || true; wait $jackd_pid 2>/dev/null || true' EXIT
if ! jack_wait -w -t 10 >/dev/null; then
    echo "the JACK server did not start" >&2
    cat "$out/jackd.txt" >&2
    exit 1
fi
"$take_tool" take 90 "$out" >"$out/take.txt" 2>&1 &
take_pid=$!
for _ in $(seq 100); do
    grep -q ready "$out/take.txt" && break
    sleep 0.1
done

cat >"$out/session.sh" <<'EOS'
set -euo pipefail
bin=$1
out=$2
source "$3/window.sh"
client="Quorvel timing $$"
start_window_app "$bin" "$out" --midi jack --audio jack --midi-name "$client"
trap 'kill $app 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    grep -q 'Audio: JACK ports' "$out/log.txt" && grep -q 'MIDI: ports' "$out/log.txt" && break
    sleep 0.1
done
jack_connect "$client:out" "take:midi"
jack_connect "$client:left" "take:audio"
window=$(xdotool search --sync --onlyvisible --name "Quorvel Guitar" | head -n 1)
xdotool mousemove --window "$window" 640 700
for _ in $(seq 100); do
    grep -q 'Sounds ready: FretSoundsGroup' "$out/log.txt" && break
    sleep 0.1
done
sleep 1
# Am, then a second for the chord change's slide noise to fade: each gesture starts over quiet strings.
xdotool key 6
sleep 1.5
for key in a d h j k; do
    xdotool key "$key"
    sleep 1
done
# MIDI in: a 3 s loop holding C E G for its first 2.5 s, so that a whole chord arrives after the
# connection whenever it is made.
jack_midiseq chord-in 144000 0 60 120000 0 64 120000 0 67 120000 >/dev/null 2>&1 &
seq=$!
trap 'kill $app $seq 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    jack_connect "chord-in:out" "$client in:in" 2>/dev/null && break
    sleep 0.1
done
sleep 3.3
kill $seq
sleep 0.5
xdotool key j
sleep 1
xdotool key ctrl+q
wait $app || true
EOS
run_window_session "$bin" "$out"
kill -TERM "$take_pid"
wait "$take_pid"
take_pid=""
expect_no_errors "$out/log.txt"
grep -q 'Audio: JACK ports' "$out/log.txt"

python3 - "$out" "$(dirname "$0")/../../assets/Xml/ChordDefs.xml" <<'PY'
import array
import statistics
import sys
import xml.etree.ElementTree as ET

out, defs = sys.argv[1:3]
info = dict(line.split() for line in open(out + "/info.txt"))
first, period, rate = int(info["first_frame"]), int(info["period"]), int(info["rate"])
audio = array.array("f")
audio.frombytes(open(out + "/audio.f32", "rb").read())
ons = []
for line in open(out + "/midi.txt"):
    fields = line.split()
    frame, message = int(fields[0]) - first, [int(b, 16) for b in fields[1:]]
    if len(message) == 3 and message[0] >> 4 == 9 and message[2] > 0:
        ons.append((frame, message[0] & 0x0F, message[1]))

OPEN = [64, 59, 55, 50, 45, 40]  # string 0 (the first, highest) to 5
def notes_of(keynote, name):
    for c in ET.parse(defs).getroot().iter("ChordXmlData"):
        if c.findtext("keynote") == keynote and (c.findtext("name") or "") == name:
            frets = c.findtext("fretPositions").split()[::-1]  # the first string first
            # A muted string sounds open when a strum or a key plays it anyway.
            return [OPEN[s] + (0 if f == "x" else int(f)) for s, f in enumerate(frets)]
    raise SystemExit("no chord %s%s" % (keynote, name))
am, c_major = notes_of("A", "m"), notes_of("C", "")
down = lambda chord: [(s, chord[s]) for s in range(5, -1, -1)]
up = lambda chord: [(s, chord[s]) for s in range(6)]
# Keys a, d and h pluck the sixth, fourth and first strings; j strums down, k up.
gestures = [[(5, am[5])], [(3, am[3])], [(0, am[0])], down(am), up(am)]
expected = [n for g in gestures for n in g]
fail = []
got = [(ch, note) for _, ch, note in ons[:len(expected)]]
if got != expected:
    fail.append("notes on (channel, note) %s, expected %s" % (got, expected))

# The C triad sent in comes back out on three strings; the strum after it is the C button's chord.
last = [(ch, note) for _, ch, note in ons[-6:]]
if last != down(c_major):
    fail.append("the strum after the MIDI chord played %s, expected C %s" % (last, down(c_major)))
echoed = sorted(note for _, _, note in ons[len(expected):-6])
if not set(echoed) >= {60, 64, 67}:
    fail.append("the chord sent in sounded %s, expected C4 E4 G4" % echoed)
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)

# An onset: the first 32-frame block whose third-difference energy (the pluck's attack, which the
# low partials of strings already ringing hardly reach) is ten times that of the 16 blocks before.
BLOCK = 32
def attack(start):
    return sum((audio[i] - 3 * audio[i - 1] + 3 * audio[i - 2] - audio[i - 3]) ** 2
               for i in range(start, start + BLOCK))
def onset(near):
    start = near - 4096
    energy = [attack(start + k * BLOCK) for k in range(8192 // BLOCK)]
    for k in range(16, len(energy)):
        before = sum(energy[k - 16:k]) / 16
        if energy[k] > 1e-6 and energy[k] > 10 * before:
            return start + k * BLOCK
    return None

step = round(0.010 * rate)
limit = 2 * period  # one period, plus the app's buffer, which is one period here
offsets = []
at = 0
for g in gestures:
    notes = ons[at:at + len(g)]
    at += len(g)
    sound = onset(notes[0][0])
    if sound is None:
        fail.append("no onset found near the note at frame %d" % notes[0][0])
        continue
    for k, (frame, ch, note) in enumerate(notes):
        offsets.append(frame - (sound + k * step))
worst = max(offsets, key=abs) if offsets else 0
print("JACK period %d frames, app buffer %d frames (%.1f ms each)" % (period, period, 1000 * period / rate))
print("MIDI minus sound over %d notes: median %+.0f frames (%+.2f ms), worst %+d frames (%+.2f ms); limit %d"
      % (len(offsets), statistics.median(offsets), 1000 * statistics.median(offsets) / rate, worst,
         1000 * worst / rate, limit))
print("offsets: %s" % offsets)
if abs(worst) > limit:
    fail.append("a note's MIDI is %d frames from its sound, more than %d" % (worst, limit))
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
