#!/usr/bin/env bash
# Sourced: gives the caller an X display. Keeps $DISPLAY when it answers; otherwise starts a
# private Xvfb on a free display number and stops it when the caller's shell exits.
quillmere_display_answers() { xdpyinfo -display "$1" >/dev/null 2>&1; }

quillmere_start_xvfb() {
    if [[ -n "${DISPLAY:-}" ]] && quillmere_display_answers "$DISPLAY"; then
        return 0
    fi
    local n
    for n in $(seq 90 130); do
        [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] && continue
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
        QUILLMERE_XVFB_PID=$!
        local i
        for i in $(seq 1 100); do
            if quillmere_display_answers ":$n"; then
                export DISPLAY=":$n"
                trap 'kill "$QUILLMERE_XVFB_PID" 2>/dev/null || true' EXIT
                return 0
            fi
            kill -0 "$QUILLMERE_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$QUILLMERE_XVFB_PID" 2>/dev/null || true
    done
    echo "xvfb: no display could be started" >&2
    return 1
}
