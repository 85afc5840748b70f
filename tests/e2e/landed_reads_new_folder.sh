#!/usr/bin/env bash
# Files both ways between this build and older ones (the last build before the guitar's setup and its
# voicings existed, and the last before the player's own tuning had values of its own). On a folder the older build's files make up (settings, a chord list), this build
# sets Drop D and then its own tuning, a capo, flipped strings and the left hand through the settings
# panel, unticks the slide sounds, and in chord mode chooses C major's second voicing in the library and
# adds C to the list. The older build's own readers of the settings record and the chord list (built
# from its commit in this clone's history, tests/e2e/lib/landed_reader.sh) then read the folder: no
# warning, and the values and chords they read are the ones this build wrote. The guitar setup's reader
# and writer of the build before the player's own tuning had values of its own read the tuning in use,
# the capo, the hand and the strings' order, and keep the own tuning's values as they store the record
# back. This build starts again and finds its setup unchanged.
# With QUORVEL_LANDED_BIN naming the whole older app, that app also starts on the folder, without an
# error or a warning on the stored records, and rewrites the store keeping the setup and the voicing.
set -euo pipefail
bin=$1
out=$2
lib="$(dirname "$0")/lib"
source "$lib/landed_reader.sh"
build=$(cd "$(dirname "$bin")/.." && pwd)
for program in landed_reader landed_setup_reader; do
    status=0
    path=$($program "$build") || status=$?
    if ((status == 1)); then
        echo "skipped: $path"
        exit 0
    elif ((status != 0)); then
        echo "$path" >&2
        exit 1
    fi
    declare "${program}_path=$path"
done
reader=$landed_reader_path
setup_reader=$landed_setup_reader_path

rm -rf "$out"
mkdir -p "$out/data"
source "$lib/solo_settings.sh"
write_solo_settings "$out/data"
# The older build's chord list, beside its settings.
python3 - "$out/data/prefs.xml" <<'PY'
import sys
path = sys.argv[1]
prefs = open(path).read()
chords = '''  <entry key="UserChordsData">&lt;?xml version="1.0" encoding="utf-16"?&gt;
&lt;UserChordsData xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"&gt;
  &lt;activeChordId&gt;A;m;1&lt;/activeChordId&gt;
  &lt;chordsIdsList&gt;
    &lt;string&gt;G;7;1&lt;/string&gt;
    &lt;string&gt;A;m;1&lt;/string&gt;
  &lt;/chordsIdsList&gt;
&lt;/UserChordsData&gt;
</entry>
</prefs>'''
open(path, "w").write(prefs.replace("</prefs>", chords))
PY

# 1280x720. Solo panel: the tuning (150, 533), one tap to Drop D; the sixth string's raising arrow
# (95, 594) makes it the player's own tuning (D#2 A2 D3 G3 B3 E4); the capo (500, 533), twice to fret 2;
# Flipped (450, 43); the slide sounds' tick (150, 235). Chord mode from the toolbar (1140, 40); its menu
# (1237, 42) holds Settings (1030, 122) and the library (1030, 205), where C (938, 149) and major
# (1141, 149) are chosen, the voicing stepped on (1207, 56) and Add (954, 647) pressed before the close
# button (1241, 54). The chord panel's Hand (230, 43) last, as it moves the chord screen's parts.
tap() { printf 'down 0 %s %s\nframes 2\nup 0 %s %s\nframes 3\n' "$1" "$2" "$1" "$2"; }
{
    echo "wait 4"
    tap 50 50
    echo "wait 1"
    tap 150 533
    tap 95 594
    tap 500 533
    tap 500 533
    tap 450 43
    tap 150 235
    echo "key escape"
    echo "wait 1"
    tap 1140 40
    echo "wait 3"
    tap 1237 42
    echo "wait 0.5"
    tap 1030 205
    echo "wait 0.5"
    tap 938 149
    tap 1141 149
    echo "wait 0.5"
    tap 1207 56
    echo "wait 0.5"
    tap 954 647
    echo "wait 0.5"
    tap 1241 54
    echo "wait 0.5"
    tap 1237 42
    echo "wait 0.5"
    tap 1030 122
    echo "wait 1"
    tap 230 43
    echo "key escape"
    echo "wait 1"
} >"$out/set.txt"
"$bin" --headless --size 1280x720 --script "$out/set.txt" --data-dir "$out/data" --verbose --log "$out/set-log.txt" \
    --screenshot-dir "$out/shots"
expect_no_errors "$out/set-log.txt" "setting"
cp "$out/data/prefs.xml" "$out/new-prefs.xml"

"$reader" "$out/data" >"$out/landed-read.txt" 2>"$out/landed-read-log.txt"
"$setup_reader" "$out/data" >"$out/setup-read.txt" 2>"$out/setup-read-log.txt"
python3 - "$out" <<'PY'
import html, re, sys
import xml.etree.ElementTree as ET
out = sys.argv[1]
text = open(f"{out}/new-prefs.xml").read()
entries = {k: html.unescape(v) for k, v in re.findall(r'<entry key="([^"]+)">(.*?)</entry>', text, re.S)}
def record(key):
    return ET.fromstring(re.sub(r"^<\?xml[^>]*\?>", "", entries[key].strip()))
fail = []
read = open(f"{out}/landed-read.txt").read().splitlines()
log = open(f"{out}/landed-read-log.txt").read()
if log.strip():
    fail.append("the older build's readers logged:\n" + log)

written = [e.text or "" for e in record("Settings").find("values")]
landed = [line.split(" ", 2)[2] if line.count(" ") >= 2 else "" for line in read if line.startswith("Settings ")]
if landed != written:
    fail.append(f"the older build read the settings {landed}, this build wrote {written}")
names = [line.split(" ")[1] for line in read if line.startswith("Settings ")]
got = dict(zip(names, landed))
if got.get("StringSlideSounds") != "false" or got.get("LastOpenMode") != "ChordModeScene":
    fail.append(f"this build's changes are not what the older build read: {got}")

chords = record("UserChordsData")
active = chords.findtext("activeChordId") or "(none)"
# Every entry this build wrote, whatever it calls them.
ids = [e.text for e in chords.find("chordsIdsList")]
landed_active = [line.split(" ", 2)[2] for line in read if line.startswith("UserChordsData active ")]
landed_ids = [line.split(" ", 2)[2] for line in read if line.startswith("UserChordsData chord ")]
if landed_active != [active] or landed_ids != ids:
    fail.append(f"the older build read the chords {landed_active} {landed_ids}, this build wrote {active} {ids}")
if "C;;1" not in ids:
    fail.append(f"C was not added to the list: {ids}")
setup = entries.get("GuitarSetup", "")
for element in ("<Tuning6>-1</Tuning6>", "<CustomTuning>1</CustomTuning>", "<Custom6>-1</Custom6>", "<Capo>2</Capo>",
                "<LeftHanded>1</LeftHanded>", "<StringsFlipped>1</StringsFlipped>"):
    if element not in setup:
        fail.append(f"{element} is not in the stored setup: {setup!r}")
# The setup as the build before the own tuning's values reads it: the tuning in use, and its writer keeps
# the values it does not know.
setup_read = open(f"{out}/setup-read.txt").read()
setup_log = open(f"{out}/setup-read-log.txt").read()
if setup_log.strip():
    fail.append("the setup's older reader logged:\n" + setup_log)
for line in ("GuitarSetup Tuning6 -1", "GuitarSetup Tuning5 0", "GuitarSetup Capo 2", "GuitarSetup LeftHanded 1",
             "GuitarSetup StringsFlipped 1"):
    if line not in setup_read.splitlines():
        fail.append(f"the setup's older reader did not read {line!r}: {setup_read!r}")
rewritten = setup_read.split("Written ", 1)[-1]
for element in ("<CustomTuning>1</CustomTuning>", "<Custom6>-1</Custom6>"):
    if element not in rewritten:
        fail.append(f"the setup's older writer dropped {element}: {rewritten!r}")
if 'id="C;;1"' not in entries.get("ChordVariants", ""):
    fail.append(f"C major's voicing is not stored: {entries.get('ChordVariants')!r}")
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
print(f"the older build's readers read {len(landed)} settings and {len(landed_ids)} chords as written")
PY

landed=${QUORVEL_LANDED_BIN:-}
if [[ -n "$landed" ]]; then
    [[ -x "$landed" ]] || { echo "QUORVEL_LANDED_BIN is no program: $landed" >&2; exit 1; }
    # The older build rewrites the store as it starts.
    printf 'wait 4\n' >"$out/landed.txt"
    "$landed" --headless --size 1280x720 --script "$out/landed.txt" --data-dir "$out/data" \
        --log "$out/landed-log.txt" --screenshot-dir "$out/shots"
    # That build logs its debug lines as warnings and, built alone, has no recordings: only a word on
    # the stored records counts.
    expect_no_errors "$out/landed-log.txt" "older build's"
    if grep -E '^\[warning\]' "$out/landed-log.txt" | grep -E 'Settings|UserChords|prefs|store|readable|damaged'; then
        echo "the older build warned on the new folder" >&2
        exit 1
    fi
    cmp -s "$out/new-prefs.xml" "$out/data/prefs.xml" && { echo "the older build did not rewrite the store" >&2; exit 1; }
fi

printf 'wait 4\n' >"$out/wait.txt"
"$bin" --headless --size 1280x720 --script "$out/wait.txt" --data-dir "$out/data" --verbose --log "$out/again-log.txt"
expect_no_errors "$out/again-log.txt" "restarted"
python3 - "$out" <<'PY'
import re, sys
out = sys.argv[1]
def entries(path):
    return dict(re.findall(r'<entry key="([^"]+)">(.*?)</entry>', open(path).read(), re.S))
before, now = entries(f"{out}/new-prefs.xml"), entries(f"{out}/data/prefs.xml")
fail = []
for key in ("GuitarSetup", "ChordVariants", "UserChordsData"):
    if now.get(key) != before.get(key):
        fail.append(f"{key} changed: {before.get(key)!r} became {now.get(key)!r}")
for line in open(f"{out}/again-log.txt"):
    if line.startswith("[warning]") and ("GuitarSetup" in line or "ChordVariants" in line):
        fail.append(line.strip())
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
print("this build found its setup, its voicing and the chord list as it left them")
PY
