#!/usr/bin/env bash
# Sourced: gives the caller an X display. Keeps $DISPLAY when it answers; otherwise starts a
# private Xvfb on a free display number and stops it when the caller's shell exits.
# QUILLMERE_XVFB_SCREEN chooses its screen (1280x800x24 unless set: what the tests expect).
quillmere_display_answers() { xdpyinfo -display "$1" >/dev/null 2>&1; }

# Starts an X server on the first free display number in FIRST..LAST: the command after the
# range runs in the background with the display (":N") appended; a function there must exec
# its server, so that the process stopped at the end is the server. Waits until the server
# answers, exports DISPLAY and stops the server when the caller's shell exits.
quillmere_start_x_server() {
    local first=$1 last=$2
    shift 2
    local n
    for n in $(seq "$first" "$last"); do
        [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] && continue
        "$@" ":$n" >/dev/null 2>&1 &
        QUILLMERE_X_SERVER_PID=$!
        local _
        for _ in $(seq 1 100); do
            if quillmere_display_answers ":$n"; then
                export DISPLAY=":$n"
                trap 'kill "$QUILLMERE_X_SERVER_PID" 2>/dev/null || true' EXIT
                return 0
            fi
            kill -0 "$QUILLMERE_X_SERVER_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$QUILLMERE_X_SERVER_PID" 2>/dev/null || true
    done
    return 1
}

quillmere_xvfb_at() {
    exec Xvfb "$1" -screen 0 "${QUILLMERE_XVFB_SCREEN:-1280x800x24}" -nolisten tcp
}

quillmere_start_xvfb() {
    if [[ -n "${DISPLAY:-}" ]] && quillmere_display_answers "$DISPLAY"; then
        return 0
    fi
    quillmere_start_x_server 90 130 quillmere_xvfb_at && return 0
    echo "xvfb: no display could be started" >&2
    return 1
}
