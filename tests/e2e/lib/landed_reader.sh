# Shared by the end-to-end scripts: source it, then call landed_reader BUILD_DIR or landed_setup_reader
# BUILD_DIR; each prints the path of an older build's store readers (tools/landed_reader); or it prints
# why not and returns 1 when this clone lacks that build's commit (nothing to test), 2 when it has it but
# the readers do not build.
#
# The readers are compiled from that commit's own sources, taken out of this clone's history, with a
# small driver of this tree; each program is kept in the build tree per commit, so only the first run
# pays the few seconds it takes. Unused sections are dropped when linking: what the readers never reach
# (the rest of the app) need not be built.

# The settings record and the user's chord list, as the last build before the guitar's setup and its
# voicings existed reads them.
landed_reader() {
    landed_program "$1" landed-reader 0073858815b4b7386e3e1f661735cfa15bffc66f LandedReader.cpp \
        src/app/Settings.cpp src/app/SerializationExtensions.cpp src/chords/UserChordsData.cpp \
        src/platform/io/KeyValueStore.cpp src/platform/io/StoreWriter.cpp src/platform/io/XmlHelpers.cpp \
        src/platform/core/Log.cpp src/localization/SystemLanguage.cpp
}

# The guitar's setup, as the last build before the player's own tuning had values of its own reads and
# writes it.
landed_setup_reader() {
    landed_program "$1" setup-reader 5675a3c6f7a9eef68db3e2cbcd496d9a6e00cb56 SetupReader.cpp \
        src/guitar/GuitarSetup.cpp src/guitar/Tuning.cpp src/platform/io/KeyValueStore.cpp \
        src/platform/io/StoreWriter.cpp src/platform/io/XmlHelpers.cpp src/platform/core/Log.cpp \
        src/platform/core/Utf8Text.cpp src/platform/core/WorkerThreads.cpp
}

# landed_program BUILD_DIR NAME COMMIT DRIVER SOURCE...
landed_program() {
    local build=$1 name=$2 commit=$3 driver_name=$4
    shift 4
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
    local driver="$root/tools/landed_reader/$driver_name"
    local cached="$build/landed-reader/$commit/$name"
    if [[ -x "$cached" && "$cached" -nt "$driver" ]]; then
        echo "$cached"
        return 0
    fi
    if ! git -C "$root" cat-file -e "$commit^{commit}" 2>/dev/null; then
        echo "commit $commit is not in the history of $root (a shallow clone, or no clone at all)"
        return 1
    fi
    local work
    work=$(mktemp -d)
    if ! git -C "$root" archive "$commit" src | tar -x -C "$work"; then
        rm -rf "$work"
        echo "the sources of commit $commit could not be taken out of the history"
        return 2
    fi
    local objects=() source pids=() failed=0 pid
    for source in "$driver" "${@/#/$work/}"; do
        objects+=("$work/$(basename "$source").o")
        ${CXX:-c++} -std=c++20 -O1 -w -ffunction-sections -fdata-sections -I"$work/src" -c "$source" \
            -o "${objects[-1]}" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || failed=1
    done
    if ((failed)) || ! ${CXX:-c++} -Wl,--gc-sections "${objects[@]}" -lpugixml -pthread -o "$work/$name"; then
        rm -rf "$work"
        echo "the older build's readers ($name, commit $commit) did not compile"
        return 2
    fi
    mkdir -p "$(dirname "$cached")"
    mv "$work/$name" "$cached.$$" && mv "$cached.$$" "$cached"
    rm -rf "$work"
    echo "$cached"
}
