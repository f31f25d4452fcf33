#!/usr/bin/env bash
# Installs what is missing, builds Quillmere.exe and starts it under Wine: on $DISPLAY when it
# answers, otherwise on a virtual display (then it runs until this script is stopped).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/deps.sh"
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
quillmere_start_xvfb

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc 2>/dev/null || echo 2)" --target Quillmere fakebrowser
echo "Starting Quillmere.exe on display $DISPLAY"
"$root/scripts/wine-run" --prefix "$root/build/windows/wineprefix" "$root/build/windows/bin/Quillmere.exe"
