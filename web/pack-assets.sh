#!/usr/bin/env bash
# The page's generated assets: the desktop build tree's rendered clips as Ogg Vorbis (libsndfile reads
# them), only the first WEB_VARIANTS variants of each sound package, so the download stays small.
#   usage: web/pack-assets.sh DESKTOP_ASSETS OUT
set -euo pipefail
src=$1
out=$2
variants=${WEB_VARIANTS:-1}
command -v sndfile-convert >/dev/null || { echo "pack-assets: sndfile-convert is missing (sndfile-programs)" >&2; exit 1; }
[ -d "$src/Audio" ] || { echo "pack-assets: no rendered clips in $src (build the desktop tree first)" >&2; exit 1; }
mkdir -p "$out"
stamp="$out/.packed-$variants"
if [ -f "$stamp" ] && [ -z "$(find "$src" -newer "$stamp" -name '*.wav' -print -quit)" ]; then
  exit 0
fi
rm -rf "$out" && mkdir -p "$out"
list="$out/.clips"
while IFS= read -r wav; do
  relative=${wav#"$src"/}
  # A package's variants are its numbered folders: the later ones stay out of the page.
  if [[ $relative =~ /([0-9]+)/[^/]+$ ]] && [ "${BASH_REMATCH[1]}" -gt "$variants" ]; then
    continue
  fi
  mkdir -p "$out/$(dirname "$relative")"
  printf '%s\0' "$relative"
done < <(find "$src" -name '*.wav' | sort) >"$list"
# One encoder per core: each clip is its own file.
xargs -0 -P "${JOBS:-$(nproc)}" -I {} sh -c 'sndfile-convert -vorbis "$1/$3" "$2/${3%.wav}.ogg" >/dev/null' sh "$src" "$out" {} <"$list"
count=$(tr -cd '\0' <"$list" | wc -c)
rm "$list"
touch "$stamp"
echo "pack-assets: $count clips as Ogg Vorbis in $out ($(du -sh "$out" | cut -f1))"
