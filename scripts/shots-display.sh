#!/usr/bin/env bash
# What the screenshot scripts share, sourced by them: a private X display and a Wine prefix of
# their own (the tests' prefix keeps its settings and registry), whose virtual desktop is as
# large as the display, so that the settings window fits at 200 %.
#   quillmere_shots_start PREFIX [BUILD]    (BUILD: make-wineprefix's second word)
#   quillmere_shots_scale PERCENT           (Wine restarted at that scaling)
# quillmere_shots_width and _height are the desktop's size, for cutting windows out of it.
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
quillmere_shots_width=2560
quillmere_shots_height=1600

quillmere_shots_start() {
    local build=${2:-}
    quillmere_shots_prefix=$1
    unset DISPLAY
    QUILLMERE_XVFB_SCREEN="${quillmere_shots_width}x${quillmere_shots_height}x24" \
        quillmere_start_xvfb || return 1
    # In place of the display's own: Wine goes first, then the display.
    trap 'WINEPREFIX="$quillmere_shots_prefix" wineserver -k 2>/dev/null || true
          kill "$QUILLMERE_X_SERVER_PID" 2>/dev/null || true' EXIT
    # shellcheck disable=SC2086  # no build: one word fewer
    "$(dirname "${BASH_SOURCE[0]}")/make-wineprefix" "$quillmere_shots_prefix" $build
    export WINEPREFIX="$quillmere_shots_prefix" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default \
        /d "${quillmere_shots_width}x${quillmere_shots_height}" /f >/dev/null
}

quillmere_shots_scale() {
    wineserver -k 2>/dev/null || true
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $(( $1 * 96 / 100 )) \
        /f >/dev/null
}
