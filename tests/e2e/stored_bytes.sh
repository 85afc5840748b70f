#!/usr/bin/env bash
# Stored files that are not UTF-8: bad bytes in a chord identifier and in a setting, and a whole file in
# Latin-1. Each bad sequence reads as U+FFFD with a warning naming the record; the setting takes its
# default, the chord keeps its place in the list unshown; every file the app then writes is read by a
# strict XML reader (xmllint), the records inside it too.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
source "$(dirname "$0")/lib/log.sh"
if ! command -v xmllint >/dev/null; then
    echo "skipped: no xmllint"
    exit 0
fi

# write_store FILE ENCODING GUITAR-SOUNDS CHORD: Settings with GuitarSounds and a Tempo of 90, and a
# chord list whose second chord is CHORD; both are Python byte strings, written as they are.
write_store() {
    python3 - "$@" <<'PY'
import sys
from xml.sax.saxutils import escape
path, encoding, sounds, chord = sys.argv[1], sys.argv[2], *(eval(a) for a in sys.argv[3:])
values = [b"false", b"true", b"true", b"true", b"0", b"0", b"true", sounds, b"true", b"ChordModeScene",
          b"90", b"0", b"true", b"4", b"0"]
head = (b'<?xml version="1.0" encoding="utf-16"?>\n<%s xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
        b'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n')
settings = (head % b"Settings" + b"  <currentLanguage>English</currentLanguage>\n  <values>\n" +
            b"".join(b"    <string>%s</string>\n" % v for v in values) +
            b"  </values>\n  <lowMemory>false</lowMemory>\n</Settings>\n")
chords = (head % b"UserChordsData" + b"  <chordsIdsList>\n" +
          b"".join(b"    <string>%s</string>\n" % c for c in (b"C;;1", chord, b"G;7;1")) +
          b"  </chordsIdsList>\n</UserChordsData>\n")
def entry(key, text):
    return b'  <entry key="%s">%s</entry>\n' % (key, text.replace(b"&", b"&amp;").replace(b"<", b"&lt;").replace(b">", b"&gt;"))
with open(path, "wb") as f:
    f.write(b'<?xml version="1.0" encoding="%s"?>\n<prefs>\n' % encoding.encode() + entry(b"Settings", settings) +
            entry(b"UserChordsData", chords) + b"</prefs>\n")
PY
}

# Every XML file in the folder, and each record stored in it, as a strict reader reads them.
check_strict() {
    local folder=$1 file
    for file in "$folder"/*.xml; do
        xmllint --noout "$file"
        python3 - "$file" <<'PY'
import sys, xml.etree.ElementTree as ET, xml.parsers.expat
for entry in ET.parse(sys.argv[1]).getroot():
    # The record's text as a document of its own (its declaration names the encoding it was made in).
    text = entry.text or ""
    ET.fromstring(text.split("?>", 1)[1] if text.startswith("<?xml") else text)
PY
    done
}

# Stored prefs.xml value N of the settings record, and the stored chord list.
stored() {
    python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
entries = {e.get("key"): ET.fromstring(e.text.split("?>", 1)[1]) for e in ET.parse(sys.argv[1]).getroot()}
print(" ".join(s.text for s in entries["Settings"].find("values")))
print(" ".join(s.text for s in entries["UserChordsData"].find("chordsIdsList")))
PY
}

run() { # NAME
    "$bin" --headless --data-dir "$out/$1" --log "$out/$1.log" --seed 1
    check_strict "$out/$1"
    stored "$out/$1/prefs.xml" >"$out/$1.stored"
}

replacement=$'\xef\xbf\xbd'
mkdir -p "$out/utf8" "$out/latin1"
write_store "$out/utf8/prefs.xml" utf-8 'b"Light\xff"' 'b"D\xe2\x82;;1"'
write_store "$out/latin1/prefs.xml" ISO-8859-1 'b"L\xeft"' 'b"Caf\xe9;;1"'

run utf8
for record in Settings UserChordsData; do
    grep -qxF "[warning] Key-value store file $out/utf8/prefs.xml: the entry \"$record\" is not valid UTF-8; each bad byte sequence reads as U+FFFD" "$out/utf8.log"
done
grep -qxF "[warning] Settings value GuitarSounds \"Light$replacement\" cannot be read as \"Fuzz\" or \"Light\"; it takes its default \"Fuzz\"" "$out/utf8.log"
grep -qxF "false true true true 0 0 true Fuzz true ChordModeScene 90 0 true 5 0" "$out/utf8.stored"
grep -qxF "C;;1 D$replacement;;1 G;7;1" "$out/utf8.stored"

run latin1
grep -c "is not valid UTF-8" "$out/latin1.log" | grep -qx 2
grep -qxF "[warning] Settings value GuitarSounds \"L${replacement}t\" cannot be read as \"Fuzz\" or \"Light\"; it takes its default \"Fuzz\"" "$out/latin1.log"
grep -qxF "C;;1 Caf$replacement;;1 G;7;1" "$out/latin1.stored"
expect_no_errors "$out/utf8.log" utf8
expect_no_errors "$out/latin1.log" latin1

# A second start finds nothing more to say about bytes.
run utf8
test "$(grep -c "is not valid UTF-8" "$out/utf8.log")" = 0
echo "ok"
