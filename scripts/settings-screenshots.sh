#!/usr/bin/env bash
# Screenshots of the settings window at 100 %, 150 % and 200 % scaling for the README:
#   bash scripts/settings-screenshots.sh [build/windows [en]]
# With "en" the window is shown on an English Windows (settings-window-en-*.png).
# Runs the built Quillmere.exe in a prefix of its own, on a private X display large enough for
# the window at 200 % (shots-display.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(realpath "${1:-$root/build/windows}")
language=${2:-ja}
locale=ja_JP.UTF-8 suffix=""
if [[ "$language" == en ]]; then locale=en_US.UTF-8 suffix="-en"; fi
prefix="$build/shots-prefix"
out="$root/docs/images"
mkdir -p "$out"

# shellcheck source=shots-display.sh
source "$here/shots-display.sh"
quillmere_shots_start "$prefix"
export LANG=$locale LC_ALL=$locale

folder="$prefix/drive_c/QuillmereShots"
driver="$build/bin/helpers/driver.exe"

shot() {  # scaling-percent file
    quillmere_shots_scale "$1"
    rm -rf "$folder"
    mkdir -p "$folder/Data" "$folder/browsers"
    cp "$build/bin/Quillmere.exe" "$build/bin/ReadMe.txt" "$build/bin/ReadMe-en.txt" "$folder/"
    cp "$build/bin/Data/Edge.ico" "$folder/Data/"
    for name in firefox chrome; do cp "$build/bin/helpers/fakebrowser.exe" "$folder/browsers/$name.exe"; done
    # Two browsers, one of them in two slots with two profiles, and one whose executable is gone:
    # the start reports it and opens the window.
    printf '\xff\xfe' > "$folder/Config.ini"
    printf '%s\r\n' '[ToBrowser0]' 'ExeName=C:\QuillmereShots\browsers\firefox.exe' \
        'BrowserName=Mozilla Firefox' '[ToBrowser1]' 'ExeName=C:\QuillmereShots\browsers\chrome.exe' \
        'BrowserName=Google Chrome' 'Profile=Profile 1' \
        '[ToBrowser2]' 'ExeName=C:\QuillmereShots\browsers\chrome.exe' 'BrowserName=Google Chrome' \
        'Profile=仕事' 'PrivateWindow=1' \
        '[ToBrowser3]' 'ExeName=C:\Program Files\Vivaldi\Application\vivaldi.exe' 'BrowserName=Vivaldi' \
        | iconv -f UTF-8 -t UTF-16LE >> "$folder/Config.ini"
    (cd "$folder" && wine Quillmere.exe >/dev/null 2>&1 &)
    sleep 12
    wine "$driver" press ENTER >/dev/null 2>&1 || true  # the missing-executable message
    sleep 4
    wine "$driver" screenshot 'C:\QuillmereShots\screen.png' >/dev/null 2>&1
    # The window is centred on the desktop: cut it out.
    local w=$(( 734 * $1 / 100 )) h=$(( 623 * $1 / 100 ))
    local x=$(( (quillmere_shots_width - w) / 2 )) y=$(( (quillmere_shots_height - h) / 2 ))
    convert "$folder/screen.png" -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

for scale in 100 150 200; do
    shot "$scale" "$out/settings-window$suffix-$scale.png"
    echo "written: $out/settings-window$suffix-$scale.png"
done
