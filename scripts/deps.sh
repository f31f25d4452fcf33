#!/usr/bin/env bash
# Installs what building and testing Quillmere needs, and only what is missing: on a machine
# that has everything it returns at once.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

"$here/install-missing.sh" \
    cmake g++ make ninja-build clang-format rapidjson-dev googletest libgtest-dev libgmock-dev libbenchmark-dev \
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    wine wine64 xvfb x11-utils xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils \
    x11-xkb-utils \
    imagemagick xdotool fonts-noto-cjk fonts-wine locales python3 python3-yaml
# The performance harness (bench/perf.sh) draws its plot too; the tests need no plot.
if [[ "${1:-}" == "--bench" ]]; then "$here/install-missing.sh" python3-matplotlib; fi

# Wine takes its ANSI code page (932), Japanese UI fonts and UI language from the locale; the
# English pass of the end-to-end tests runs under en_US.
for locale_name in ja_JP en_US; do
    if ! locale -a 2>/dev/null | grep -qi "^$locale_name\.utf-\?8$"; then
        echo "deps: generating the $locale_name.UTF-8 locale"
        sudo=""
        [[ $(id -u) -eq 0 ]] || sudo="sudo"
        $sudo localedef -i "$locale_name" -f UTF-8 "$locale_name.UTF-8"
    fi
done
