#!/usr/bin/env bash
# Launches the app cannot carry out are refused at once with a clear reason, instead of starting an
# empty app, a script that does nothing, or a wait of hours.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/empty" "$out/data"
: >"$out/file"

refused() { # EXPECTED-TEXT ARGS...
    local expected=$1
    shift
    if "$bin" "$@" >"$out/stdout" 2>"$out/stderr"; then
        echo "accepted: $*" >&2
        exit 1
    fi
    if ! grep -qF -- "$expected" "$out/stderr"; then
        echo "for $*, expected '$expected' in:" >&2
        cat "$out/stderr" >&2
        exit 1
    fi
}

for assets in "$out/nothing" "$out/file" "$out/empty"; do
    refused "the assets are not there (looked for Xml/ChordDefs, Xml/Strumming/StrummingDefs, LocalizedResorces/Strings/English in $assets)" \
        --headless --data-dir "$out/data" --assets "$assets"
done
refused "--data-dir wants a folder, got an empty text" --headless --data-dir ""
refused "--size wants WIDTHxHEIGHT, each from 1 to 16384, got 46341x46341" --headless --size 46341x46341
refused "Cannot read script: $out/empty is a folder" --headless --data-dir "$out/data" --script "$out/empty"
printf 'frames 1\nwait 4e7\n' >"$out/long.txt"
refused "line 2: 'wait 4e7' waits longer than a day (86400 s)" --headless --data-dir "$out/data" --script "$out/long.txt"
echo "ok"
