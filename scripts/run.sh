#!/usr/bin/env bash
# Installs what is missing, builds Quillmere.exe and starts it under Wine: on $DISPLAY when it
# answers, otherwise on a virtual display (then it runs until this script is stopped).
#   run.sh [--plain] [--lang ja|en]
# It starts on the demo desk (scripts/demo-desk: stand-in browsers, two of them registered, one
# open on a page, and a window of links to click as in a mail program); --plain starts the bare program in the build's own prefix. It speaks English
# unless the shell's locale is Japanese, or the language --lang names.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

plain=false
language=""
while (($#)); do
    case "$1" in
        --plain) plain=true ;;
        --lang) language=${2:-}; shift ;;
        --lang=*) language=${1#--lang=} ;;
        *) echo "usage: run.sh [--plain] [--lang ja|en]" >&2; exit 2 ;;
    esac
    shift
done
if [[ -z "$language" ]]; then
    shell_locale=${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}
    language=en
    [[ "$shell_locale" == ja* ]] && language=ja
fi
case "$language" in
    ja) wine_lang=ja_JP.UTF-8 ;;
    en) wine_lang=en_US.UTF-8 ;;
    *) echo "run.sh: --lang takes ja or en" >&2; exit 2 ;;
esac

"$root/scripts/deps.sh"
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
quillmere_start_xvfb

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc 2>/dev/null || echo 2)" --target Quillmere fakebrowser driver linkdesk
echo "Starting Quillmere.exe on display $DISPLAY"
if $plain; then
    QUILLMERE_WINE_LANG=$wine_lang \
        "$root/scripts/wine-run" --prefix "$root/build/windows/wineprefix" "$root/build/windows/bin/Quillmere.exe"
else
    "$root/scripts/demo-desk" "$root/build/windows" "$language"
fi
