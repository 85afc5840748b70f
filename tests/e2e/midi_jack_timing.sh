#!/usr/bin/env bash
# MIDI out against the sound, on one clock: the app plays through a JACK server of this test's own (its
# dummy backend, in real time) with --audio jack and --midi jack, and quorvel_jack_take keeps the app's
# left audio port and its MIDI output port stamped with the server's frames. Keys pick Am, pluck three
# strings and strum down and up; the mouse plucks two strings and sweeps across the six; the first
# strumming pattern is held by its key for four beats and more. Every note arrives in order on its
# string's channel at the chord's pitch, within one period plus one audio buffer (the app mixes a period
# at a time here) of its sound. Each attack's first note (a pluck, a swept string, a roll's or a
# pattern stroke's first string) is timed against its onset measured in the audio; a roll's later
# strings, which the mix does not tell apart, against that onset plus their steps in the roll (10 ms
# for a key's strum, the pattern's ticks for a stroke). Then a C major triad played into the input port
# presses the C chord button: the next strum sounds C. Skips without jackd, its tools, Xvfb or a build
# with JACK.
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
source "$lib/jack.sh"
need_jack_tools jack_connect jack_midiseq
need_virtual_display xdotool

jackd_pid=""
take_pid=""
trap 'kill $take_pid 2>/dev/null || true; kill $jackd_pid 2>/dev/null || true; wait $jackd_pid 2>/dev/null || true' EXIT
start_jack_server "$out"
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
# The mouse: over the sound hole (column 515 of the 1280x720 window) the band's six strings lie in
# rows 252 to 534, 47 rows each, the first string at the top. A press on the first string and one on
# the sixth pluck them.
for row in 275 510; do
    xdotool mousemove --window "$window" 515 "$row" mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 1
done
# A sweep up from below the band, one string a move and the moves far enough apart for each string to
# be heard on its own (the low strings first: a low string's attack is lost under high ones ringing).
xdotool mousemove --window "$window" 515 560 mousedown 1
sleep 0.15
for row in 510 463 416 369 322 275 230; do
    xdotool mousemove --window "$window" 515 "$row"
    sleep 0.15
done
xdotool mouseup 1
xdotool mousemove --window "$window" 640 700
sleep 1
# The first strumming pattern held by its key for a little over four beats at the default tempo.
xdotool keydown z
sleep 2.2
xdotool keyup z
sleep 1.5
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

python3 - "$out" "$(dirname "$0")/../../assets/Xml" <<'PY'
import array
import statistics
import sys
import xml.etree.ElementTree as ET

out, xml = sys.argv[1:3]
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
def frets_of(keynote, name):
    for c in ET.parse(xml + "/ChordDefs.xml").getroot().iter("ChordXmlData"):
        if c.findtext("keynote") == keynote and (c.findtext("name") or "") == name:
            return c.findtext("fretPositions").split()[::-1]  # the first string first
    raise SystemExit("no chord %s%s" % (keynote, name))
def notes_of(keynote, name):
    # A muted string sounds open when a strum, a key or the mouse plays it anyway.
    return [OPEN[s] + (0 if f == "x" else int(f)) for s, f in enumerate(frets_of(keynote, name))]
am, c_major = notes_of("A", "m"), notes_of("C", "")
am_muted = {s for s, f in enumerate(frets_of("A", "m")) if f == "x"}
down = lambda chord: [(s, chord[s]) for s in range(5, -1, -1)]
up = lambda chord: [(s, chord[s]) for s in range(6)]

# What each gesture plays, as attacks: the notes of an attack are (string, note, frames after the
# attack's first note they are due). Each attack's first note is timed against its onset measured in
# the audio; a roll's later strings, which the mix does not tell apart, against that onset plus their
# place in the roll.
step = round(0.010 * rate)
roll = lambda notes: [[(s, n, k * step) for k, (s, n) in enumerate(notes)]]
alone = lambda notes: [[(s, n, 0)] for s, n in notes]
# The first pattern at a fresh data folder's tempo, 120: a tick is 1 / (120 * 16) s. A stroke's strings
# are a few ticks apart, its strokes an eighth; the strings the chord mutes are left out.
TEMPO = 120
tick = rate / (TEMPO * 16.0)
pattern = ET.parse(xml + "/Strumming/StrummingDefs.xml").getroot().find(".//StrummmingXmlData")
metrum = int(pattern.findtext("metrum"))
strokes = []
for event in pattern.iter("string"):
    m, b, t, _, _, string = (int(v) for v in event.text.split())
    at = ((m - 1) * metrum + (b - 1)) * 960 + t
    if string in am_muted:
        continue
    if not strokes or at - strokes[-1][0] > 100:
        strokes.append((at, []))
    strokes[-1][1].append((string, am[string], round((at - strokes[-1][0]) * tick)))
stroke_ticks = [at for at, _ in strokes]
# Keys a, d and h pluck the sixth, fourth and first strings; j strums down, k up; the mouse plucks the
# first and the sixth, then sweeps up the six.
gestures = [("key pluck", alone([(5, am[5])])), ("key pluck", alone([(3, am[3])])),
            ("key pluck", alone([(0, am[0])])), ("key strum", roll(down(am))), ("key strum", roll(up(am))),
            ("mouse pluck", alone([(0, am[0])])), ("mouse pluck", alone([(5, am[5])])),
            ("mouse sweep", alone(down(am)))]
fail = []
count = sum(len(n) for _, attacks in gestures for n in attacks)
expected = [(s, n) for _, attacks in gestures for a in attacks for s, n, _ in a]
got = [(ch, note) for _, ch, note in ons[:count]]
if got != expected:
    fail.append("notes on (channel, note) %s, expected %s" % (got, expected))

# The pattern: the notes after the sweep up to the first half second of silence, a start of its steps,
# two beats (four strokes) or more.
held = count
while held < len(ons) and (held == count or ons[held][0] - ons[held - 1][0] < rate // 2):
    held += 1
played, wanted = [], []
for _, notes in strokes:
    if len(played) + len(notes) > held - count:
        notes = notes[:held - count - len(played)]
    played += notes
    if notes:
        wanted.append(notes)
    if len(played) == held - count:
        break
got = [(ch, note) for _, ch, note in ons[count:held]]
if got != [(s, n) for s, n, _ in played]:
    fail.append("the pattern played %s, expected its steps %s" % (got, [(s, n) for s, n, _ in played]))
if len(wanted) < 4:
    fail.append("the held pattern played %d strokes, not the four of two beats" % len(wanted))
gestures.append(("pattern", wanted))

# The C triad sent in comes back out on three strings; the strum after it is the C button's chord.
last = [(ch, note) for _, ch, note in ons[-6:]]
if last != down(c_major):
    fail.append("the strum after the MIDI chord played %s, expected C %s" % (last, down(c_major)))
echoed = sorted(note for _, _, note in ons[held:-6])
if not set(echoed) >= {60, 64, 67}:
    fail.append("the chord sent in sounded %s, expected C4 E4 G4" % echoed)
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)

# An onset: the first 32-frame block whose third-difference energy (the pluck's attack, which the
# low partials of strings already ringing hardly reach) is ten times that of the 16 blocks before, or
# three times that with the four blocks from it five times that (a soft low string's attack rises over
# a few blocks above the strings ringing).
BLOCK = 32
def attack(start):
    return sum((audio[i] - 3 * audio[i - 1] + 3 * audio[i - 2] - audio[i - 3]) ** 2
               for i in range(start, start + BLOCK))
def onset(near):
    start = near - 4096
    energy = [attack(start + k * BLOCK) for k in range(8192 // BLOCK)]
    for k in range(16, len(energy) - 4):
        before = sum(energy[k - 16:k]) / 16
        if energy[k] > 1e-6 and (energy[k] > 10 * before or
                                 energy[k] > 3 * before and sum(energy[k:k + 4]) / 4 > 5 * before):
            return start + k * BLOCK
    return None

limit = 2 * period  # one period, plus the app's buffer, which is one period here
offsets = {}
stroke_onsets = []
at = 0
for kind, attacks in gestures:
    if kind == "mouse sweep":
        # Under load two of the sweep's moves can reach the app in one report: the later string then
        # sounds a part of the report's span after the other, too near to be heard on its own, and is
        # timed as a roll's later string, at its MIDI's distance from the first (said below).
        notes = [n for a in attacks for n in a]
        frames = [f for f, _, _ in ons[at:at + len(notes)]]
        attacks = []
        for k, (s, n, _) in enumerate(notes):
            if k == 0 or frames[k] - frames[k - 1] > round(0.030 * rate):
                attacks.append([])
                first_frame = frames[k]
            attacks[-1].append((s, n, frames[k] - first_frame))
        if len(attacks) < len(notes):
            print("%d of the %d swept strings came too near the one before to be timed on their own"
                  % (len(notes) - len(attacks), len(notes)))
    for notes in attacks:
        midi = ons[at:at + len(notes)]
        at += len(notes)
        sound = onset(midi[0][0])
        if sound is None:
            fail.append("no onset found near the %s note at frame %d" % (kind, midi[0][0]))
            continue
        if kind == "pattern":
            stroke_onsets.append(sound)
        for (frame, _, _), (_, _, due) in zip(midi, notes):
            offsets.setdefault(kind, []).append(frame - (sound + due))
ms = lambda frames: 1000.0 * frames / rate
print("JACK period %d frames, app buffer %d frames (%.1f ms each); limit %d frames (%.1f ms)"
      % (period, period, ms(period), limit, ms(limit)))
every = [o for kind in offsets for o in offsets[kind]]
for kind, values in list(offsets.items()) + [("all", every)]:
    worst = max(values, key=abs)
    print("MIDI minus sound, %-11s %3d notes: median %+5.0f frames (%+.2f ms), worst %+5d frames (%+.2f ms)"
          % (kind + ",", len(values), statistics.median(values), ms(statistics.median(values)), worst, ms(worst)))
    print("  offsets: %s" % values)
if len(stroke_onsets) == len(wanted):
    # Not a limit: how far each stroke sounded from the pattern's grid laid from its first stroke.
    grid = [o - stroke_onsets[0] - round((t - stroke_ticks[0]) * tick)
            for o, t in zip(stroke_onsets, stroke_ticks)]
    print("pattern strokes against their grid: %s frames" % grid)
if every and abs(max(every, key=abs)) > limit:
    fail.append("a note's MIDI is %d frames from its sound, more than %d" % (max(every, key=abs), limit))
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
echo "ok"
