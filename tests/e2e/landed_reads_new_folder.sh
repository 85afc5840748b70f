#!/usr/bin/env bash
# Files both ways between this build and an older one (the build before the guitar's setup existed),
# given as QUORVEL_LANDED_BIN; skipped without it. This build sets a tuning, a capo and the left hand
# through the settings panel on a folder the older build's files make up (settings, a chord list), and
# a chosen voicing is added. The older build then starts on the folder: no error or warning, and its
# settings and chord list read as before (solo mode opens, the chord list is kept) and it rewrites the
# store keeping the setup and the voicing. This build starts again and finds its setup unchanged.
set -euo pipefail
bin=$1
out=$2
landed=${QUORVEL_LANDED_BIN:-}
if [[ -z "$landed" || ! -x "$landed" ]]; then
    echo "skipped: no QUORVEL_LANDED_BIN"
    exit 0
fi
rm -rf "$out"
mkdir -p "$out/data"
source "$(dirname "$0")/lib/solo_settings.sh"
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
cp "$out/data/prefs.xml" "$out/old-prefs.xml"

# The panel's tuning (one tap: Drop D), capo (two taps: fret 2) and hand (one tap: left), then the back
# key closes it.
cat >"$out/set.txt" <<'S'
wait 4
down 0 50 50
frames 2
up 0 50 50
wait 1
down 0 150 533
frames 2
up 0 150 533
frames 3
down 0 500 533
frames 2
up 0 500 533
frames 3
down 0 500 533
frames 2
up 0 500 533
frames 3
down 0 230 43
frames 2
up 0 230 43
frames 3
key escape
wait 1
S
"$bin" --headless --size 1280x720 --script "$out/set.txt" --data-dir "$out/data" --verbose --log "$out/set-log.txt"
check_solo_log "$out/set-log.txt"
grep -q 'GuitarSetup' "$out/data/prefs.xml" || { echo "the setup was not stored" >&2; exit 1; }
# A chord's chosen voicing, as this build's library stores it.
python3 - "$out/data/prefs.xml" <<'PY'
import sys
path = sys.argv[1]
prefs = open(path).read()
variants = '''  <entry key="ChordVariants">&lt;ChordVariants&gt;
  &lt;Chord id="A;m;1"&gt;2&lt;/Chord&gt;
&lt;/ChordVariants&gt;
</entry>
</prefs>'''
open(path, "w").write(prefs.replace("</prefs>", variants))
PY

# The older build also rewrites the store: its panel's slide-sounds tick, saved as the panel closes.
printf 'wait 4\ndown 0 50 50\nframes 2\nup 0 50 50\nwait 1\ndown 0 150 235\nframes 2\nup 0 150 235\nframes 3\nkey escape\nwait 1\n' \
    >"$out/landed.txt"
cp "$out/data/prefs.xml" "$out/new-prefs.xml"
"$landed" --headless --size 1280x720 --script "$out/landed.txt" --data-dir "$out/data" \
    --log "$out/landed-log.txt" --screenshot-dir "$out/shots"
# That build logs its debug lines as warnings and, built alone, has no recordings: only a word on
# the stored records counts.
expect_no_errors "$out/landed-log.txt" "older build's"
grep -q 'initCameraSize: 12.14222' "$out/landed-log.txt" || { echo "the older build did not open solo mode" >&2; exit 1; }
if grep -E '^\[warning\]' "$out/landed-log.txt" | grep -E 'Settings|UserChords|prefs|store|readable|damaged'; then
    echo "the older build warned on the new folder" >&2
    exit 1
fi

cmp -s "$out/new-prefs.xml" "$out/data/prefs.xml" && { echo "the older build did not rewrite the store" >&2; exit 1; }
printf 'wait 4\n' >"$out/wait.txt"
"$bin" --headless --size 1280x720 --script "$out/wait.txt" --data-dir "$out/data" --verbose --log "$out/again-log.txt"
check_solo_log "$out/again-log.txt"
python3 - "$out" <<'PY'
import re, sys
out = sys.argv[1]
def entries(path):
    text = open(path).read()
    return dict(re.findall(r'<entry key="([^"]+)">(.*?)</entry>', text, re.S))
old, now = entries(f"{out}/old-prefs.xml"), entries(f"{out}/data/prefs.xml")
fail = []
if now.get("UserChordsData") != old["UserChordsData"]:
    fail.append("the chord list changed")
setup = now.get("GuitarSetup", "")
if ("&lt;Tuning6&gt;-2&lt;/Tuning6&gt;" not in setup or "&lt;Capo&gt;2&lt;/Capo&gt;" not in setup
        or "&lt;LeftHanded&gt;1&lt;/LeftHanded&gt;" not in setup):
    fail.append(f"the setup did not survive the older build: {setup!r}")
for line in open(f"{out}/again-log.txt"):
    if line.startswith("[warning]") and ("GuitarSetup" in line or "ChordVariants" in line):
        fail.append(line.strip())
if "&lt;Chord id=\"A;m;1\"&gt;2&lt;/Chord&gt;" not in now.get("ChordVariants", ""):
    fail.append("the chosen voicing did not survive the older build")
if fail:
    print("\n".join(fail), file=sys.stderr)
    sys.exit(1)
print("the older build read the new folder; the setup survived it")
PY
