#!/usr/bin/env bash
# Takes the README's pictures of the icon's hint and the browser list at 100 % and 150 %
# scaling into docs/images/: the end-to-end scenario ReadmeShots runs once in the build's
# Wine prefix and once in a copy of it whose displays have 144 DPI. The English pass of the
# end-to-end tests runs in both too, under an English locale, and leaves every English window
# (readme-en-*). Build the windows preset first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
quillmere_start_xvfb

build="$root/build/windows"
shots() {
    WINEPREFIX="$1" "$root/scripts/wine-run" --prefix "$1" "$build/bin/tests/e2e_tests.exe" \
        --gtest_filter='ReadmeShots.*'
    WINEPREFIX="$1" wineserver -k 2>/dev/null || true
    WINEPREFIX="$1" QUILLMERE_WINE_LANG=en_US.UTF-8 "$root/scripts/wine-run" --prefix "$1" \
        "$build/bin/tests/e2e_english_tests.exe" --gtest_filter='English.*'
    WINEPREFIX="$1" wineserver -k 2>/dev/null || true
}

shots "$build/wineprefix"

scaled="$build/wineprefix-150"
"$root/scripts/make-wineprefix" "$scaled" "$build"
(
    export WINEPREFIX="$scaled" WINEDEBUG=-all
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
    wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
    wineserver -w
)
shots "$scaled"

mkdir -p "$root/docs/images"
find "$build" -name 'readme-*.png' -path '*e2e-shots*' -exec cp {} "$root/docs/images/" \;
ls "$root/docs/images"
