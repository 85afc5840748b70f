#!/usr/bin/env bash
# The binary plays a script headless: it starts, sounds its start-up jingle into the recording, saves a
# screenshot, writes its log file, and refuses a bad script with a clear reason.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/lib/log.sh"

cat >"$out/ok.txt" <<'SCRIPT'
# a short session
wait 1
down 0 640 360
move 0 700 360
up 0 700 360
key escape
frames 5
screenshot end
SCRIPT
"$bin" --headless --script "$out/ok.txt" --data-dir "$out/data" --verbose --log "$out/log.txt" --seed 1 \
    --record "$out/out.wav" --screenshot-dir "$out/shots"
grep -qx '\[debug\] Hide' "$out/log.txt"
expect_no_errors "$out/log.txt"
test -s "$out/shots/end.png"

# The recording lasts as long as the run and is not silent: the jingle plays at start-up.
python3 - "$out/out.wav" <<'PY'
import struct, sys, wave
with wave.open(sys.argv[1]) as w:
    assert w.getframerate() == 48000 and w.getnchannels() == 2, (w.getframerate(), w.getnchannels())
    frames = w.getnframes()
    assert frames >= 48000, frames
    data = w.readframes(frames)
width = {2: 'h', 4: 'i'}[len(data) // (frames * 2)]
peak = max(abs(v) for v in struct.unpack('<%d%s' % (len(data) // struct.calcsize(width), width), data))
full = 32767 if width == 'h' else 2**31 - 1
assert peak > full * 0.01, "the recording is silent"
assert peak < full, "the recording clips"
PY

printf 'wait 0.1\njump 3\n' >"$out/bad.txt"
if "$bin" --headless --script "$out/bad.txt" --data-dir "$out/data" 2>"$out/bad.err"; then
    echo "a bad script must fail" >&2
    exit 1
fi
grep -q "line 2: unknown command 'jump'" "$out/bad.err"
echo "ok"
