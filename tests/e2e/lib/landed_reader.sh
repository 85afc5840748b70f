# Shared by the end-to-end scripts: source it, then call landed_reader BUILD_DIR; it prints the path of
# the older build's store readers (tools/landed_reader); or it prints why not and returns 1 when this
# clone lacks that build's commit (nothing to test), 2 when it has it but the readers do not build.
#
# The older build is the last commit before the guitar's setup and its voicings existed. Its readers of
# the settings record and the user's chord list are compiled from that commit's own sources, taken out of
# this clone's history, with the small driver of this tree; the program is kept in the build tree per
# commit, so only the first run pays the few seconds it takes.
landed_commit=0073858815b4b7386e3e1f661735cfa15bffc66f
landed_sources=(src/app/Settings.cpp src/app/SerializationExtensions.cpp src/chords/UserChordsData.cpp
    src/platform/io/KeyValueStore.cpp src/platform/io/StoreWriter.cpp src/platform/io/XmlHelpers.cpp
    src/platform/core/Log.cpp src/localization/SystemLanguage.cpp)

landed_reader() {
    local build=$1
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
    local driver="$root/tools/landed_reader/LandedReader.cpp"
    local cached="$build/landed-reader/$landed_commit/landed-reader"
    if [[ -x "$cached" && "$cached" -nt "$driver" ]]; then
        echo "$cached"
        return 0
    fi
    if ! git -C "$root" cat-file -e "$landed_commit^{commit}" 2>/dev/null; then
        echo "commit $landed_commit is not in the history of $root (a shallow clone, or no clone at all)"
        return 1
    fi
    local work
    work=$(mktemp -d)
    # The sources of that commit only: the readers' files and the headers they include.
    if ! git -C "$root" archive "$landed_commit" src | tar -x -C "$work"; then
        rm -rf "$work"
        echo "the sources of commit $landed_commit could not be taken out of the history"
        return 2
    fi
    local objects=() source
    for source in "$driver" "${landed_sources[@]/#/$work/}"; do
        objects+=("$work/$(basename "$source").o")
        ${CXX:-c++} -std=c++20 -O1 -w -ffunction-sections -fdata-sections -I"$work/src" -c "$source" \
            -o "${objects[-1]}" &
    done
    local failed=0 job
    for job in $(jobs -p); do
        wait "$job" || failed=1
    done
    # Unused sections dropped: what the readers never reach (the rest of the app) need not be linked.
    if ((failed)) || ! ${CXX:-c++} -Wl,--gc-sections "${objects[@]}" -lpugixml -o "$work/landed-reader"; then
        rm -rf "$work"
        echo "the older build's readers did not compile"
        return 2
    fi
    mkdir -p "$(dirname "$cached")"
    mv "$work/landed-reader" "$cached.$$" && mv "$cached.$$" "$cached"
    rm -rf "$work"
    echo "$cached"
}
