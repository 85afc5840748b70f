# Shared by the scripts that run the app in its real window under a virtual X display: source it, write
# the session to OUT/session.sh (it gets BIN OUT LIB), then call run_window_session BIN OUT.

source "$(dirname "${BASH_SOURCE[0]}")/log.sh"

# Ends the script as skipped when no virtual display can be started or a named tool is missing.
need_virtual_display() {
    local tool
    for tool in xvfb-run Xvfb "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: no $tool"
            exit 0
        fi
    done
}

# Runs the session under a virtual display; when it fails, shows the app's log and ends the script.
run_window_session() {
    local bin=$1 out=$2
    if ! xvfb-run -a -s "-screen 0 1600x900x24" bash "$out/session.sh" "$bin" "$out" "$(dirname "${BASH_SOURCE[0]}")"; then
        echo "the window session failed" >&2
        cat "$out/log.txt" >&2 || true
        exit 1
    fi
}

# In a session: starts the app in its window, logging to OUT/log.txt, and waits until the window is open.
# Further arguments go to the app. Its process id is left in `app`.
start_window_app() {
    local bin=$1 out=$2
    shift 2
    # Test machines have no sound card: SDL's dummy driver still runs the real audio callback.
    export SDL_AUDIODRIVER=dummy
    # A log left by an earlier start would pass the wait below before this one opens its window.
    rm -f "$out/log.txt"
    # Rasters are cached beside the run, not in the user's cache folder.
    export XDG_CACHE_HOME="$out/cache"
    "$bin" --data-dir "$out/data" --log "$out/log.txt" "$@" &
    app=$!
    for _ in $(seq 100); do
        grep -q "Window opened" "$out/log.txt" 2>/dev/null && break
        sleep 0.1
    done
}
