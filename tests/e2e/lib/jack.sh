# Shared by the JACK scripts: source it; `need_jack_tools TOOL...` ends the test as skipped when one of
# JACK's tools is missing; then `start_jack_server OUT` starts a dummy-backend server of
# this test's own name (JACK_DEFAULT_SERVER, exported) and waits until a client can reach it; the server's
# pid is in jackd_pid. jack_wait -w gives up at once when it finds the server half-started, which a
# loaded machine shows often, so the wait asks again until its time is up (jack_wait -c says whether
# the server runs, but exits 0 either way).
start_jack_server() {
    local out=$1
    export JACK_DEFAULT_SERVER="quorvel-midi-$$"
    jackd -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$out/jackd.txt" 2>&1 &
    jackd_pid=$!
    local deadline=$((SECONDS + 20))
    until [[ "$(jack_wait -c 2>/dev/null)" == running ]]; do
        if ((SECONDS >= deadline)) || ! kill -0 "$jackd_pid" 2>/dev/null; then
            echo "the JACK server did not start" >&2
            cat "$out/jackd.txt" >&2
            return 1
        fi
        sleep 0.1
    done
}

need_jack_tools() {
    local tool
    for tool in jackd jack_wait "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: no $tool (scripts/install-deps installs jackd2)"
            exit 0
        fi
    done
}
