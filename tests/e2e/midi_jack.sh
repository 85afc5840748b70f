#!/usr/bin/env bash
# MIDI out in real time: the app in its window (SDL's dummy audio driver keeps the real clock) with
# --midi jack against a JACK server of this test's own, on its dummy backend; jack_midi_dump listens on
# the app's output port while keys pick Am and strum it down and up. The notes arrive in the strums'
# order, each on its string's channel at the chord's pitch. Skips without jackd, its tools or Xvfb.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
lib="$(dirname "$0")/lib"
source "$lib/window.sh"
for tool in jackd jack_wait jack_connect jack_midi_dump; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: no $tool (scripts/install-deps installs jackd2)"
        exit 0
    fi
done
need_virtual_display xdotool

# A server of our own name, so that this test meets no other JACK client and no other test meets it.
export JACK_DEFAULT_SERVER="quorvel-midi-$$"
jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$out/jackd.txt" 2>&1 &
jackd_pid=$!
trap 'kill $jackd_pid 2>/dev/null || true; wait $jackd_pid 2>/dev/null || true' EXIT
if ! jack_wait -w -t 10 >/dev/null; then
    echo "the JACK server did not start" >&2
    cat "$out/jackd.txt" >&2
    exit 1
fi

cat >"$out/session.sh" <<'EOS'
set -euo pipefail
bin=$1
out=$2
source "$3/window.sh"
client="Quorvel test $$"
start_window_app "$bin" "$out" --midi jack --midi-name "$client"
trap 'kill $app 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    grep -q 'MIDI: ports' "$out/log.txt" && break
    sleep 0.1
done
jack_lsp >"$out/ports.txt" 2>/dev/null || true
stdbuf -oL jack_midi_dump >"$out/dump.txt" 2>"$out/dump-err.txt" &
dump=$!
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
xdotool key ctrl+q
wait $app
kill $dump 2>/dev/null || true
EOS
run_window_session "$bin" "$out"
expect_no_errors "$out/log.txt"

python3 - "$out/dump.txt" <<'PY'
import re
import sys

messages = []
for line in open(sys.argv[1]):
    hexes = re.findall(r"\b(?:0x)?([0-9a-fA-F]{2})\b", line.split(":", 1)[-1])
    if hexes:
        messages.append([int(h, 16) for h in hexes])
notes = [(m[0] & 0x0F, m[1]) for m in messages if len(m) >= 3 and m[0] >> 4 == 9 and m[2] > 0]
am = {0: 64, 1: 60, 2: 57, 3: 52, 4: 45, 5: 40}
down = [(s, am[s]) for s in range(5, -1, -1)]
up = [(s, am[s]) for s in range(6)]
if notes != down + up:
    print("notes on (channel, note) %s, expected %s" % (notes, down + up), file=sys.stderr)
    print("".join(open(sys.argv[1]).readlines()[:20]), file=sys.stderr)
    sys.exit(1)
rpn = [m for m in messages if m[0] >> 4 == 0xB and m[1] in (101, 100, 6)]
if len(rpn) < 6 * 3:
    print("the bend range is not announced on every channel: %s" % rpn, file=sys.stderr)
    sys.exit(1)
print("%d notes on through JACK, in order" % len(notes))
PY
echo "ok"
