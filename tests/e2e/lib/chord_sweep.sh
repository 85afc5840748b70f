# Shared by the chord-mode sweep scripts: source it, then call chord_sweep BIN OUT FINGER EXPECTED
# [ABSENT], with the data folder OUT/data prepared. The take: the first start's chord mode, a
# screenshot at rest, then one finger pressed above the top string and swept below the bottom one in
# three fast moves (two strings a move), recorded. Checked: no errors, the strings drawn across the
# sound hole, each EXPECTED note (name:Hz,...) heard at its pitch after the sweep, and each ABSENT note
# much weaker than the expected ones.

source "$(dirname "${BASH_SOURCE[0]}")/log.sh"

chord_sweep() {
    local bin=$1 out=$2 finger=$3 expected=$4 absent=${5:-}
    # 1280x720: the view is 11.52 units high around y -2 (62.5 pixels a unit), the sound hole's centre
    # at x -2 is pixel column 515. The band's top edge lies at y -0.279 (pixel row 252), its bottom at
    # -4.779 (row 534); the strings at y -0.6 - 0.75 i (rows 272.5 + 46.875 i).
    cat >"$out/script.txt" <<EOF
# the splash, the loading screen, the chord mode
wait 4
screenshot rest
down $finger 515 230
frames 2
move $finger 518 330
frames 1
move $finger 521 430
frames 1
move $finger 524 560
frames 3
screenshot swept
wait 2
up $finger 524 560
wait 0.5
EOF
    "$bin" --headless --size 1280x720 --script "$out/script.txt" --data-dir "$out/data" --log "$out/log.txt" \
        --screenshot-dir "$out/shots" --record "$out/take.wav" --seed 1

    expect_no_errors "$out/log.txt"
    if grep -q 'ignored: no input source takes it' "$out/log.txt"; then
        echo "a touch was dropped" >&2
        return 1
    fi

    python3 - "$out" "$(dirname "${BASH_SOURCE[0]}")" "$expected" "$absent" <<'PY'
import sys

out, lib, expected, absent = sys.argv[1:5]
sys.path.insert(0, lib)
from png import png
from take import Take, chord_heard

fail = []
notes = [(n.split(":")[0], float(n.split(":")[1])) for n in expected.split(",")]
missing = [(n.split(":")[0], float(n.split(":")[1])) for n in absent.split(",") if n]

# ---- the screenshot at rest: the guitar top, and six strings across the dark sound hole
w, h, bpp, rows = png(f"{out}/shots/rest.png")
if (w, h) != (1280, 720):
    fail.append(f"rest.png is {w}x{h}")
def pixel(x, y):
    r, g, b = rows[y][x * bpp:x * bpp + 3]
    return r, g, b
r, g, b = pixel(1200, 40)
if not (r > 150 and g > 110 and b < g and r > b + 60):
    fail.append(f"no spruce top in the corner: {r, g, b}")
column = 515
light = []
for i in range(6):
    y = round(272.5 + 46.875 * i)
    lum = max(sum(pixel(column, y + d)) for d in (-1, 0, 1))
    between = sum(pixel(column, round(y + 23)))
    if i < 5 and not (lum > 400 and between < 150):
        fail.append(f"string {i} is not drawn across the hole (string {lum}, hole {between})")
    light.append(lum)
print("strings over the hole:", light)

# ---- the recording: each expected note after the sweep, at its pitch
take = Take(f"{out}/take.wav", halve=True)
onset = take.onset(3.5)
if onset is None:
    print("no sound after the opening", file=sys.stderr)
    sys.exit(1)
print(f"sweep heard at {onset:.3f} s")
fail += chord_heard(take, onset, notes, missing)

if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
PY
}
