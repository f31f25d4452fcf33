#!/usr/bin/env bash
# Screenshots of the installed-browser picker at 100 %, 150 % and 200 % scaling for the README:
#   bash scripts/picker-screenshots.sh [build/windows]
# Runs the built Quillmere.exe in a prefix of its own, on a private X display (shots-display.sh):
# a fake Chrome with two profiles and a fake Firefox with two are listed in
# the prefix's registry, the settings window's button opens the picker, and the picker is cut out.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(realpath "${1:-$root/build/windows}")
prefix="$build/picker-shots-prefix"
out="$root/docs/images"
mkdir -p "$out"

# shellcheck source=shots-display.sh
source "$here/shots-display.sh"
quillmere_shots_start "$prefix" "$build"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

folder="$prefix/drive_c/QuillmereShots"
driver="$build/bin/helpers/driver.exe"
clients='HKCU\Software\Clients\StartMenuInternet'

list_browser() {  # key name exe-windows-path
    wine reg add "$clients\\$1" /ve /d "$2" /f >/dev/null
    wine reg add "$clients\\$1\\shell\\open\\command" /ve /d "\"$3\" \"%1\"" /f >/dev/null
    wine reg add "$clients\\$1\\DefaultIcon" /ve /d "$3,0" /f >/dev/null
}

shot() {  # scaling-percent file
    local scale=$1
    quillmere_shots_scale "$scale"
    rm -rf "$folder"
    mkdir -p "$folder/Data" "$folder/Chrome/User Data" "$folder/Firefox"
    cp "$build/bin/Quillmere.exe" "$build/bin/ReadMe.txt" "$folder/"
    cp "$build/bin/Data/Edge.ico" "$folder/Data/"
    cp "$build/bin/helpers/fakebrowser.exe" "$folder/Chrome/chrome.exe"
    cp "$build/bin/helpers/fakebrowser.exe" "$folder/Firefox/firefox.exe"
    printf '%s' '{"profile":{"info_cache":{"Default":{"name":"仕事"},"Profile 1":{"name":"家"}}}}' \
        > "$folder/Chrome/User Data/Local State"
    local roaming
    roaming="$(winepath -u 'C:\users' 2>/dev/null)/$(whoami)/AppData/Roaming"
    mkdir -p "$roaming/Mozilla/Firefox"
    printf '%s\r\n' '[Profile0]' 'Name=default' '[Profile1]' 'Name=dev edition' \
        > "$roaming/Mozilla/Firefox/profiles.ini"
    list_browser QuillmereShotsChrome 'Google Chrome' 'C:\QuillmereShots\Chrome\chrome.exe'
    list_browser QuillmereShotsFirefox 'Mozilla Firefox' 'C:\QuillmereShots\Firefox\firefox.exe'
    # One browser registered, so the window opens at the start and asks for a second.
    printf '\xff\xfe' > "$folder/Config.ini"
    printf '%s\r\n' '[ToBrowser0]' 'ExeName=C:\QuillmereShots\Chrome\chrome.exe' \
        'BrowserName=Google Chrome' | iconv -f UTF-8 -t UTF-16LE >> "$folder/Config.ini"
    (cd "$folder" && wine Quillmere.exe >/dev/null 2>&1 &)
    sleep 12
    wine "$driver" press ENTER >/dev/null 2>&1 || true  # the request for two browsers
    sleep 2
    # The settings window is centred on the desktop; its find button sits at design pixels
    # (451, 445) and is 165 x 30.
    local w=$(( 734 * scale / 100 )) h=$(( 623 * scale / 100 ))
    local x=$(( (quillmere_shots_width - w) / 2 + (451 + 82) * scale / 100 ))
    local y=$(( (quillmere_shots_height - h) / 2 + (445 + 15) * scale / 100 ))
    wine "$driver" click "$x" "$y" >/dev/null 2>&1
    sleep 4
    local rect
    rect=$(wine "$driver" find-window 'インストールされているブラウザ' 10000 2>/dev/null | tr -d '\r')
    read -r _ left top right bottom <<<"$rect"
    wine "$driver" screenshot 'C:\QuillmereShots\screen.png' >/dev/null 2>&1
    convert "$folder/screen.png" -crop "$(( right - left ))x$(( bottom - top ))+${left}+${top}" +repage "$2"
}

for scale in 100 150 200; do
    shot "$scale" "$out/browser-picker-$scale.png"
    echo "written: $out/browser-picker-$scale.png"
done
