#!/usr/bin/env bash
# The app as built by default carries no address to send a user to: no store scheme, no placeholder
# host, no web address but the XML schema names its stored records quote. The unit tests walk every
# screen to show that nothing leads out; this looks at the binary itself.
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
grep -a -o -E 'market:[[:graph:]]*|[[:alnum:].-]+\.example\b[[:graph:]]*|https?://[[:alnum:]][[:alnum:].-]*\.[[:alpha:]]{2,}[[:graph:]]*' \
    "$bin" | sort -u >"$out/addresses.txt" || true
# The settings record's XML names its schema as the stored files always have.
if grep -v -x -E 'http://www\.w3\.org/2001/XMLSchema(-instance)?' "$out/addresses.txt"; then
    echo "the binary holds addresses it could send a user to (above)" >&2
    exit 1
fi
echo ok
