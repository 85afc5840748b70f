#!/usr/bin/env bash
# Launches the app cannot carry out are refused at once, with exit status 2 and a clear reason, instead
# of starting an empty app, a window that ignores its flags, a script that does nothing, or a wait of
# hours. Bad input is quoted escaped, never as raw bytes.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out/empty" "$out/data"
: >"$out/file"
printf 'frames 1\n' >"$out/short.txt"
printf 'frames 1\nwait 4e7\n' >"$out/long.txt"
printf 'frames 2147483647\n' >"$out/many.txt"
printf 'frames 86401\n' >"$out/day_at_1.txt"
printf 'frames 1\nfr\000\377\001mes 2\n' >"$out/binary.txt"
data=(--data-dir "$out/data")

refused() { # EXPECTED-TEXT ARGS...
    local expected=$1
    shift
    local status=0
    "$bin" "$@" >"$out/stdout" 2>"$out/stderr" </dev/null || status=$?
    if [ "$status" -ne 2 ]; then
        echo "for $*: exit status $status, not 2" >&2
        cat "$out/stderr" >&2
        exit 1
    fi
    if ! grep -qF -- "$expected" "$out/stderr"; then
        echo "for $*, expected '$expected' in:" >&2
        cat "$out/stderr" >&2
        exit 1
    fi
    # Only printable text: no NUL, no byte that is not UTF-8, no terminal control.
    if LC_ALL=C grep -qaP '[\x00-\x08\x0B-\x1F\x7F]' "$out/stderr" || ! iconv -f UTF-8 -t UTF-8 "$out/stderr" >/dev/null 2>&1; then
        echo "for $*, raw bytes in the message:" >&2
        od -c "$out/stderr" | head >&2
        exit 1
    fi
}

for assets in "$out/nothing" "$out/file" "$out/empty"; do
    refused "the assets are not there (looked for Xml/ChordDefs, Xml/Strumming/StrummingDefs, LocalizedResorces/Strings/English in $assets)" \
        --headless "${data[@]}" --assets "$assets"
done
# expected message | the command line
refused "--data-dir wants a folder, got an empty text" --headless --data-dir ""
refused "--assets wants a folder, got an empty text" --headless "${data[@]}" --assets ""
refused "--log wants a file, got an empty text" --headless "${data[@]}" --log ""
refused "--record wants a file, got an empty text" --headless "${data[@]}" --record ""
refused "--screenshot-dir wants a folder, got an empty text" --headless "${data[@]}" --screenshot-dir ""
refused "--script wants a file, got an empty text" --headless "${data[@]}" --script ""
refused "--record runs only with --headless" "${data[@]}" --record "$out/take.wav"
refused "--screenshot-dir runs only with --headless" "${data[@]}" --screenshot-dir "$out/shots"
refused "--fps runs only with --headless" "${data[@]}" --fps 30
refused "--script runs only with --headless" "${data[@]}" --script "$out/short.txt"
refused "--fps wants a whole number from 1 to 1000, got 1.5" --headless "${data[@]}" --fps 1.5
refused "--fps wants a whole number from 1 to 1000, got 0" --headless "${data[@]}" --fps 0
refused "cannot write the log to $out/file/log.txt" --headless "${data[@]}" --log "$out/file/log.txt"
refused "cannot write the log to $out/empty" --headless "${data[@]}" --log "$out/empty"
refused "--data-dir $out/file is a file" --headless --data-dir "$out/file"
refused "--data-dir $out/file/sub is inside a file, $out/file" --headless --data-dir "$out/file/sub"
refused "--size wants WIDTHxHEIGHT, each from 1 to 16384, got 46341x46341" --headless --size 46341x46341
refused "--size wants WIDTHxHEIGHT, each from 1 to 16384, got 12\\x1B[2Jx9" --headless --size $'12\e[2Jx9'
refused "unknown option: --bogus\\xFF\\x01" --headless $'--bogus\xff\x01'
refused "Cannot read script: $out/empty is a folder" --headless "${data[@]}" --script "$out/empty"
refused "line 2: 'wait 4e7' waits longer than a day (86400 s)" --headless "${data[@]}" --script "$out/long.txt"
refused "line 1: 'frames 2147483647' runs longer than a day (5184000 frames at 60 fps)" \
    --headless "${data[@]}" --script "$out/many.txt"
refused "line 1: 'frames 86401' runs longer than a day (86400 frames at 1 fps)" \
    --headless "${data[@]}" --fps 1 --script "$out/day_at_1.txt"
refused "line 2: unknown command 'fr\\x00\\xFF\\x01mes'" --headless "${data[@]}" --script "$out/binary.txt"

# The same flags in their place run.
"$bin" --headless "${data[@]}" --fps 1 --log "$out/log.txt" --script "$out/short.txt" >/dev/null 2>&1
echo "ok"
