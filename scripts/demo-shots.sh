#!/usr/bin/env bash
# Takes the README's animation and its picture of the demo desk from the real exe under Wine:
# starts the desk (scripts/demo-desk, English) on a display of its own, copies the page's
# address in Demo Chrome as a person does (a click in the address bar, Ctrl+A, Ctrl+C), points
# at the icon until its hint and the list are up and clicks it, then waits for Demo Firefox to
# come up with the page. Each step is one frame; the pointer is drawn in, since a screenshot
# leaves it out. Writes docs/images/demo-hand-off.gif and docs/images/demo-desk.png. Build the
# windows preset first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
"$root/scripts/install-missing.sh" imagemagick xdotool
unset DISPLAY
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
quillmere_start_xvfb

build="$root/build/windows"
prefix="$build/demo/wineprefix"
frames=$(mktemp -d)
desk_log="$frames/desk.log"
"$root/scripts/demo-desk" "$build" en >"$desk_log" 2>&1 &
desk=$!
# Replaces xvfb.sh's trap, so it stops the display too.
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; wait "$desk" 2>/dev/null || true
      rm -rf "$frames"; kill "$QUILLMERE_X_SERVER_PID" 2>/dev/null || true' EXIT

# Polls a condition every 0.2 s, for at most the given seconds.
wait_for() {  # seconds, then the command
    local tries=$(($1 * 5))
    shift
    until "$@"; do
        ((--tries > 0)) || { echo "demo-shots: gave up waiting for: $*" >&2; return 1; }
        sleep 0.2
    done
}
desk_ready() { grep -q '^Quillmere demo' "$desk_log"; }
page="https://en.wikipedia.org/wiki/Web_browser"
clipboard_holds() {
    [[ "$("$root/scripts/wine-run" --prefix "$prefix" "$build/bin/helpers/driver.exe" clipboard-get | tr -d '\r')" == "$1" ]]
}
windows() { "$root/scripts/wine-run" --prefix "$prefix" "$build/bin/helpers/driver.exe" list-windows; }
window_up() { windows | grep -P "\tvisible\t.*\t$1" >/dev/null; }
# "LEFT TOP RIGHT BOTTOM" of the first visible window of a class.
rect_of() { windows | grep -P "\tvisible\t.*\t$1\t" | head -1 | cut -f4; }

wait_for 180 desk_ready || { cat "$desk_log" >&2; exit 1; }

pointer=(400 300)
frame=0
# One frame of the desk, shown for the given hundredths of a second, the pointer drawn in.
shot() {  # delay
    local x=${pointer[0]} y=${pointer[1]}
    import -window root "$frames/raw.png"
    convert "$frames/raw.png" -fill white -stroke black -strokewidth 1 \
        -draw "polygon $x,$y $x,$((y + 17)) $((x + 4)),$((y + 13)) $((x + 7)),$((y + 20)) $((x + 10)),$((y + 19)) $((x + 7)),$((y + 12)) $((x + 12)),$((y + 12))" \
        -crop 840x540+0+0 +repage "$(printf '%s/%03d-%s.png' "$frames" "$frame" "$1")"
    frame=$((frame + 1))
}
move() {  # x y: in four steps from where the pointer is, a frame at each
    local x0=${pointer[0]} y0=${pointer[1]} step
    for step in 1 2 3 4; do
        pointer=($((x0 + ($1 - x0) * step / 4)) $((y0 + ($2 - y0) * step / 4)))
        xdotool mousemove "${pointer[@]}"
        shot 12
    done
}

wait_for 20 window_up QuillmereIconWindow
shot 150
read -r _ top _ _ <<<"$(rect_of QuillmereFakeBrowser)"
move 300 $((top + 40))
xdotool click 1
xdotool key ctrl+a
shot 80
xdotool key ctrl+c
wait_for 10 clipboard_holds "$page"
# Wine's pointer lags: the icon sees the pointer arrive after a few small moves on it, and is
# pointed at afresh when the list has not come up.
point_until_the_list_opens() {
    local left top right dx _
    for _ in 1 2 3 4 5; do
        read -r left top right _ <<<"$(rect_of QuillmereIconWindow)"
        # The icon's square sits right of the window's middle; its hint hangs below.
        move $(((left + right) / 2 + 16)) $((top + 16))
        for dx in 1 0 1 0; do xdotool mousemove $((pointer[0] + dx)) "${pointer[1]}"; done
        wait_for 3 window_up QuillmereListWindow 2>/dev/null && return 0
        move $((pointer[0] - 150)) $((pointer[1] + 250))
    done
    return 1
}

point_until_the_list_opens
shot 250
xdotool click 1
wait_for 20 window_up "QuillmereFakeBrowser\tfirefox - "
shot 20
move 600 400
shot 400
mkdir -p "$root/docs/images"
convert "$frames/raw.png" -crop 840x540+0+0 +repage "$root/docs/images/demo-desk.png"

gif="$root/docs/images/demo-hand-off.gif"
args=()
for png in "$frames"/[0-9]*.png; do
    delay=${png##*-}
    args+=(-delay "${delay%.png}" "$png")
done
convert "${args[@]}" -loop 0 -colors 64 -layers Optimize "$gif"
echo "demo-shots: $gif ($(stat -c %s "$gif") bytes), $root/docs/images/demo-desk.png"
