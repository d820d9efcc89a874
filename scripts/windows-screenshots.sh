#!/usr/bin/env bash
# Screenshots of collatz.exe under Wine on a virtual X server: the main
# window, the About window (Help pressed) and the message window (a limit too
# big, then Compute), each with the frame that Wine draws as Windows would
# (the window manager's own decorations turned off).
# Keys go in through the X server's XTEST extension, as a user's would.
# At DPI 192 Windows (Wine here) doubles everything for a program that, like
# collatz.exe, scales itself; those pictures are named windows-*@2x.png.
# usage: scripts/windows-screenshots.sh COLLATZ_EXE [OUT_DIR [DPI]]   (default: docs 96)
set -euo pipefail
exe=$(realpath "$1")
out=$(realpath "${2:-docs}")
dpi=${3:-96}
suffix=
[ "$dpi" -eq 96 ] || suffix=@$((dpi / 96))x
root=$(cd "$(dirname "$0")/.." && pwd)
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver

scratch=$(mktemp -d)
state=$scratch/display
cleanup() {
  WINEPREFIX=$scratch/prefix "$wineserver" -k 2>/dev/null || true
  "$root/tests/platform/vcl/win32/test_display.sh" stop "$state"
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "windows-screenshots: FAILED: $*" >&2; exit 1; }

"$root/tests/platform/vcl/win32/test_display.sh" start "$state"
read -r display _ < "$state"
export DISPLAY=$display WINEPREFIX=$scratch/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
"$wine" wineboot --init >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
for key in 'HKCU\Control Panel\Desktop' \
  'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
  "$wine" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
done
# The title bar's buttons are drawn from Marlett, its text in Tahoma (Debian's fonts-wine).
cp /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
"$wineserver" --wait

# The widest window of that name: the application window, which names the
# taskbar entry "collatz" too, has no size.
window() {
  local id
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    echo "$WIDTH $id"
  done | sort -n | awk '$1 > 1 {id = $2} END {print id}'
}
wait_window() {
  for _ in $(seq 200); do
    [ -n "$(window "$1")" ] && { window "$1"; return; }
    sleep 0.1
  done
  fail "no window named $1"
}
shoot() {
  sleep 1
  import -window "$1" "$out/$2$suffix.png"
  echo "wrote $out/$2$suffix.png"
}

cd "$scratch"
"$wine" "$exe" &
main=$(wait_window '^3x\+1$')
xdotool windowactivate --sync "$main"
shoot "$main" windows-main-window

# The focus starts on Compute: Tab, Tab and Space press Help.
xdotool key --clearmodifiers Tab Tab space
about=$(wait_window '^About$')
shoot "$about" windows-about
xdotool key --clearmodifiers Return

# The focus is back on Help: Shift+Tab selects the limit box's text.
xdotool windowactivate --sync "$main" key --clearmodifiers shift+Tab
xdotool type 999999999999
xdotool key --clearmodifiers shift+Tab Return
message=$(wait_window '^collatz$')
shoot "$message" windows-message-window
xdotool key --clearmodifiers Return
xdotool windowactivate --sync "$main" key --clearmodifiers alt+F4
wait
