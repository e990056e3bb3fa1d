#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows packages as a Windows player uses them, under Wine (run through
# scripts/wine-run.sh, which provides TARVISK_WINE, the prefix and an X display):
#
#   scripts/wine-run.sh scripts/check-windows-packages.sh LINUX-CLI UNPACKED-ZIP-FOLDER INSTALLER WORK-FOLDER
#
# - the unpacked zip's tarvisk-cli.exe against the Linux tool (scripts/compare-windows-cli.sh);
# - the unpacked zip's window on Windows' own platform, opened on the demo hero list: a screenshot
#   of the real Wine window (WORK-FOLDER/tarvisk-wine.png) that is not blank, the window closed
#   as a player closes it, exit status 0 and no Alert.log;
# - the installer, run silently into a folder with non-ASCII characters in its name: the installed
#   window opens a hero list through the file type; the uninstaller leaves nothing of the program.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_cli=$1
program=$2
installer=$3
work=$4
export LC_ALL=C.UTF-8
wine=$TARVISK_WINE

source scripts/lib/windows-path.sh

# wait_until SECONDS COMMAND...: true once the command succeeds within that many seconds.
wait_until() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 4))); do
    "$@" && return 0
    sleep 0.25
  done
  return 1
}

window_id() { xwininfo -root -tree | grep '"Tarvisk ' | awk '{print $1}' | head -n 1; }
window_shown() { [ -n "$(window_id)" ]; }
tarvisk_ended() { ! pgrep -f 'tarvisk\.exe' >/dev/null; }
# Closes the window as its close button does (a WM_CLOSE message), and waits for the program to end.
close_window() {
  "$wine" taskkill /im tarvisk.exe >/dev/null 2>&1 || true
  if ! wait_until 30 tarvisk_ended; then
    echo "tarvisk.exe did not end when its window was closed" >&2
    return 1
  fi
}

# ---- The tool ---------------------------------------------------------------------------------------
scripts/compare-windows-cli.sh "$linux_cli" "$program" "$work/compare"

# ---- The window of the zip --------------------------------------------------------------------------
status=0
"$wine" "$program/tarvisk.exe" "$(windows_path "$program/Demo/Demo.h5z")" &
window=$!
wait_until 60 window_shown || { echo "tarvisk.exe showed no window" >&2; exit 1; }
# Once the data has loaded and the list is open (a moment after the window first shows), the
# player clicks the first hero of the list at the left: its skills and its development tree show.
sleep 5
xdotool mousemove --window "$(window_id)" 100 492 click 1
sleep 3
xwd -id "$(window_id)" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$work/tarvisk-wine.png"
colours=$(pngtopnm "$work/tarvisk-wine.png" | ppmhist -noheader 2>/dev/null | wc -l)
echo "Screenshot of the Windows window under Wine: $work/tarvisk-wine.png ($colours colours)"
if (( colours < 50 )); then
  echo "The screenshot of the Windows window is nearly blank ($colours colours)" >&2
  status=1
fi
close_window
wait "$window" || { echo "tarvisk.exe ended with status $?" >&2; status=1; }
for logs in "$program/Logs" "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/Tarvisk/Logs"; do
  if [ -e "$logs/Alert.log" ]; then
    echo "tarvisk.exe wrote an alert:" >&2
    cat "$logs/Alert.log" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1

# ---- The installer ----------------------------------------------------------------------------------
# NSIS takes /D= unquoted, and Wine quotes an argument with spaces: non-ASCII, but no spaces.
target="$work/Установка-Ærø-☆/Tarvisk"
prefix_tree() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort); }
registry_has() { "$wine" reg query "$1" >/dev/null 2>&1; }
prefix_tree > "$work/prefix-before"

"$wine" "$installer" /S "/D=$(windows_path "$target")"
for file in tarvisk.exe tarvisk-cli.exe Qt6Widgets.dll platforms/qwindows.dll libstdc++-6.dll \
            tarvisk-link.exe Plugin.dll Common/Misc/SkillPlace.bmp Local/Lang.ini Demo/Demo.h5z Uninstall.exe; do
  test -f "$target/$file" || { echo "Missing after the install: $file" >&2; exit 1; }
done
registry_has 'HKLM\Software\Classes\Tarvisk.HeroList\shell\open\command' ||
  { echo "The installer did not register the hero list file type" >&2; exit 1; }
shortcuts=$(find "$WINEPREFIX/drive_c" -iname 'Tarvisk*.lnk' | wc -l)
(( shortcuts > 0 )) || { echo "The installer made no Start-menu shortcut" >&2; exit 1; }

# A hero list opened as a file manager opens it: through its file type.
list="$work/Списки героев/Мой герой.h5z"
mkdir -p "$(dirname "$list")"
cp "$program/Demo/Demo.h5z" "$list"
"$wine" start /unix "$list"
wait_until 60 window_shown || { echo "Opening a hero list started no window" >&2; exit 1; }
pgrep -af 'tarvisk\.exe' | grep -q 'Мой герой.h5z' ||
  { echo "The installed window was not given the hero list:" >&2; pgrep -af 'tarvisk\.exe' >&2; exit 1; }
close_window

# The uninstaller copies itself away and runs from there: wait until the folder is gone.
"$wine" "$target/Uninstall.exe" /S
wait_until 60 test ! -e "$target" || { echo "The uninstaller left:" >&2; find "$target" >&2; exit 1; }
for key in 'HKLM\Software\Classes\.h5z' 'HKLM\Software\Classes\Tarvisk.HeroList' \
           'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvisk'; do
  if registry_has "$key"; then echo "The uninstaller left the registry key $key" >&2; exit 1; fi
done
prefix_tree > "$work/prefix-after"
if ! diff "$work/prefix-before" "$work/prefix-after" | grep -i 'tarvisk'; then
  echo "Installed, run and uninstalled: nothing of the program is left"
else
  echo "The uninstaller left the files above" >&2
  exit 1
fi
