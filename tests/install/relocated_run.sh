#!/usr/bin/env bash
# The binary of a moved prefix, started from an unrelated folder with no --assets, opens solo mode,
# plays a note that is heard in its recording and saves a screenshot of the neck. Without its data
# folder it stops with a clear reason instead of reading the build tree.
set -euo pipefail
prefix=$1
out=$2
lib=$3
rm -rf "$out"
mkdir -p "$out/data"
source "$lib/solo_settings.sh"
write_solo_settings "$out/data"

# After the opening glide the view is centred on fret 12; string 2 there is G4.
cat >"$out/script.txt" <<'SCRIPT'
wait 4
down 0 640.0 315.5
frames 2
up 0 640.0 315.5
wait 1
screenshot played
SCRIPT
(cd / && "$prefix/bin/quorvel-guitar" --headless --script "$out/script.txt" --data-dir "$out/data" \
    --log "$out/log.txt" --record "$out/take.wav" --screenshot-dir "$out/shots" --seed 1)
expect_no_errors "$out/log.txt"

python3 - "$out" "$lib" <<'PY'
import sys
out = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from png import png
from take import Take

take = Take(f"{out}/take.wav")

g4 = 392.0
before, after = take.power(take.window(3.6, 3.95), g4), take.power(take.window(4.2, 4.55), g4)
loudest = max(abs(v) for v in take.window(4.0, 5.0))
print(f"G4 power {after / max(before, 1e-12):.3g}x that before the touch, peak {loudest:.3f}")
assert loudest > 0.02, "the note is silent"
assert after > 20 * before, "no G4 after the touch"

width, height, bpp, rows = png(f"{out}/shots/played.png")
assert (width, height) == (1280, 720), (width, height)
assert len(set(rows[360][i:i + 3] for i in range(0, width * bpp, bpp))) > 20, "the screenshot is blank"
PY

# The binary alone, without the data folder of its prefix.
mkdir -p "$out/bare/bin"
cp "$prefix/bin/quorvel-guitar" "$out/bare/bin/"
if "$out/bare/bin/quorvel-guitar" --headless --data-dir "$out/data" 2>"$out/bare.err"; then
    echo "a binary without its assets must not start" >&2
    exit 1
fi
grep -q "No assets in $out/bare/share/quorvel-guitar" "$out/bare.err"
echo "ok"
