#!/usr/bin/env bash
# Takes the README's pictures of the icon's hint, the browser list and the list opened for a link
# handed over through the shell at 100 %, 150 % and 200 % scaling into docs/images/: the
# end-to-end scenario ReadmeShots runs once in the build's Wine prefix and once in each of two
# copies of it whose displays have 144 and 192 DPI. The English pass of the end-to-end tests runs
# in all three too, under an English locale, and leaves every English window (readme-en-*). The
# 200 % pass runs on a display and a Wine desktop of 2560 x 1600, which the settings window needs
# at that scale; the others keep the tests' 1280 x 800. Build the windows preset first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
quillmere_start_xvfb

build="$root/build/windows"
# A scenario that Wine's pointer lag failed is run again, up to three times, before the
# pictures are given up: they are what it leaves, not a verdict.
three_tries() {  # prefix, then the command
    local prefix=$1 attempt
    shift
    for attempt in 1 2 3; do
        if "$@"; then
            WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
            return 0
        fi
        WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
        echo "readme-shots: attempt $attempt failed" >&2
    done
    return 1
}

shots() {
    three_tries "$1" env WINEPREFIX="$1" "$root/scripts/wine-run" --prefix "$1" \
        "$build/bin/tests/e2e_tests.exe" --gtest_filter='ReadmeShots.*'
    three_tries "$1" env WINEPREFIX="$1" QUILLMERE_WINE_LANG=en_US.UTF-8 \
        "$root/scripts/wine-run" --prefix "$1" "$build/bin/tests/e2e_english_tests.exe" \
        --gtest_filter='English.*'
}

shots "$build/wineprefix"

scaled_prefix() {  # prefix dpi [desktop]
    "$root/scripts/make-wineprefix" "$1" "$build"
    (
        export WINEPREFIX="$1" WINEDEBUG=-all
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null
        wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null
        if [[ -n "${3:-}" ]]; then
            wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$3" /f >/dev/null
        fi
        wineserver -w
    )
}

scaled_prefix "$build/wineprefix-150" 144
shots "$build/wineprefix-150"

(
    # A display of its own, stopped when this subshell ends.
    unset DISPLAY
    export QUILLMERE_XVFB_SCREEN=2560x1600x24
    quillmere_start_xvfb
    scaled_prefix "$build/wineprefix-200" 192 2560x1600
    shots "$build/wineprefix-200"
)

mkdir -p "$root/docs/images"
find "$build" -name 'readme-*.png' -path '*e2e-shots*' -exec cp {} "$root/docs/images/" \;
ls "$root/docs/images"
