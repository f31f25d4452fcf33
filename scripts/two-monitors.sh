#!/usr/bin/env bash
# Sourced: gives the caller an X display of two monitors, 1280×960 each, the second left of the
# primary, so that Wine (without its virtual desktop) sees a primary at 0,0 and a second monitor
# at -1280,0. Xvfb cannot: its Xinerama screens all sit at 0,0. Xorg's dummy driver has outputs
# that RandR can place. The server stops when the caller's shell exits.
# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
quillmere_start_two_monitors() {
    local conf
    conf=$(mktemp -d)
    cat >"$conf/xorg.conf" <<'CONF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 2560 1024
    EndSubSection
EndSection
CONF
    # shellcheck disable=SC2317  # run by quillmere_start_x_server
    quillmere_xorg_at() {
        exec Xorg "$1" -noreset -nolisten tcp -config "$conf/xorg.conf" -configdir "$conf" \
            -logfile "$conf/xorg.log"
    }
    if quillmere_start_x_server 140 180 quillmere_xorg_at; then
        # Xvfb's keyboard: the evdev rules have the Japanese keys (Muhenkan) that the copy
        # gesture holds; the server's own base rules do not.
        setxkbmap -rules evdev -model pc105 -layout us || return 1
        xrandr --addmode DUMMY1 1280x960 &&
            xrandr --output DUMMY0 --mode 1280x960 --primary \
                --output DUMMY1 --mode 1280x960 --left-of DUMMY0 &&
            # Asking for the monitors also settles the new layout before a client reads it
            # without probing, as Wine does: without it Wine's first start still sees one.
            xrandr --listmonitors | grep -q '^Monitors: 2' &&
            return 0
        echo "two-monitors: xrandr could not place the second output" >&2
        return 1
    fi
    echo "two-monitors: no Xorg display could be started (see $conf/xorg.log)" >&2
    return 1
}
