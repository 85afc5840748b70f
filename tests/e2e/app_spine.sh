#!/usr/bin/env bash
# Launches over one data folder count 1, then 2; a damaged stored record or store file is replaced by
# the defaults with the warning in the log, and the app still starts in chord mode.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
data="$out/data"
printf 'frames 10\n' >"$out/script.txt"

# The n-th value (1-based) of the settings record kept escaped inside the store file.
stored_value() {
    sed -n 's/^ *&lt;string&gt;\(.*\)&lt;\/string&gt;$/\1/p' "$data/prefs.xml" | sed -n "${1}p"
}
expect() {
    if [ "$2" != "$3" ]; then
        echo "$1: expected '$3', got '$2'" >&2
        exit 1
    fi
}
launch() {
    "$bin" --headless --script "$out/script.txt" --data-dir "$data" --log "$out/$1.log" --verbose
}

launch first
expect "first launch count" "$(stored_value 14)" 1
expect "first mode" "$(stored_value 10)" ChordModeScene
grep -qx '\[debug\] Settings not loaded From Player Prefs' "$out/first.log"
grep -qx '\[debug\] Hide' "$out/first.log"

launch second
expect "second launch count" "$(stored_value 14)" 2
# The user's chords are stored only at their first change, so only their warning may come again.
if grep -q 'Settings not loaded' "$out/second.log" || grep -qx '\[debug\] UserChordsData not loaded' "$out/second.log"; then
    echo "a stored record must load without a warning" >&2
    exit 1
fi

# A record the reader rejects.
cat >"$data/prefs.xml" <<'PREFS'
<?xml version="1.0" encoding="utf-8"?>
<prefs>
  <entry key="Settings">&lt;Settings&gt;&lt;values&gt;&lt;string&gt;7</entry>
</prefs>
PREFS
launch damaged-record
grep -q '^\[warning\] Settings not loaded: ' "$out/damaged-record.log"
expect "count after a damaged record" "$(stored_value 14)" 1
expect "values after a damaged record" "$(stored_value 15)" 0

# A store file that is no store at all: it is kept aside and the app starts afresh.
printf '}{ torn' >"$data/prefs.xml"
launch damaged-file
grep -qx '\[debug\] Settings not loaded From Player Prefs' "$out/damaged-file.log"
expect "count after a damaged file" "$(stored_value 14)" 1
ls "$data" | grep -q 'damaged'
echo "ok"
