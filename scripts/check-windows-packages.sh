#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows packages as a Windows player uses them, under Wine (run through
# scripts/wine-run.sh, which provides TARVISK_WINE, the prefix and an X display):
#
#   scripts/wine-run.sh scripts/check-windows-packages.sh LINUX-CLI UNPACKED-ZIP-FOLDER INSTALLER WORK-FOLDER
#
# - every program and DLL of the unpacked zip and of the installed program needs no DLL but the
#   package's own and Windows' (the import tables read with objdump; a copy of the zip without
#   zlib1.dll, as the zip was once made, must fail that check, so it is known to work);
# - the unpacked zip's tarvisk-cli.exe against the Linux tool (scripts/compare-windows-cli.sh);
# - the unpacked zip's window on Windows' own platform, opened on the demo hero list: a screenshot
#   of the real Wine window (WORK-FOLDER/tarvisk-wine.png) that is not blank, the window closed
#   as a player closes it, exit status 0 and no Alert.log;
# - the installer, run silently into a folder with non-ASCII characters in its name: the installed
#   window opens a hero list through the file type; the uninstaller leaves nothing of the program.
#
# Wine brings DLLs of its own that Windows lacks (zlib1.dll, the Visual C++ runtimes): the package's
# programs run here with those turned off, so a DLL the package forgot fails here as on Windows.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_cli=$1
program=$2
installer=$3
work=$4
export LC_ALL=C.UTF-8
wine=$TARVISK_WINE

source scripts/lib/windows-path.sh

# ---- What the programs import -----------------------------------------------------------------------
# The DLLs every Windows 10 and 11 has, in lower case: what the programs, Qt and its plugins import
# from the system, and a few of their kind. A DLL that is not here must come with the package.
windows_system_dlls=(
  kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll comdlg32.dll
  comctl32.dll shlwapi.dll shcore.dll uxtheme.dll dwmapi.dll imm32.dll winmm.dll version.dll
  ws2_32.dll mpr.dll netapi32.dll userenv.dll wtsapi32.dll setupapi.dll crypt32.dll bcrypt.dll
  d3d9.dll d3d11.dll dxgi.dll msvcrt.dll ntdll.dll psapi.dll dbghelp.dll authz.dll secur32.dll
)
# Wine's own DLLs that Windows lacks: never taken from Wine while the packages are checked.
wine_only_dlls=(zlib1 msvcp140 msvcp140_1 vcruntime140 vcruntime140_1 msvcr100 msvcr110 msvcr120 msvcp100
  msvcp110 msvcp120)

is_system_dll() {
  local dll=${1,,}
  [[ $dll == api-ms-win-* || $dll == ext-ms-win-* ]] && return 0
  [[ " ${windows_system_dlls[*]} " == *" $dll "* ]]
}

# check_imports FOLDER: every .exe and .dll below FOLDER imports only DLLs that are Windows' own,
# beside it or in FOLDER itself (where the programs are: the plugins Qt loads from its subfolders
# find their DLLs already loaded). Names each missing one with the file that imports it.
check_imports() {
  local folder=$1 status=0 file dll here
  while IFS= read -r -d '' file; do
    here=$(dirname "$file")
    while IFS= read -r dll; do
      is_system_dll "$dll" && continue
      [ -n "$(find "$here" "$folder" -maxdepth 1 -iname "$dll" -print -quit)" ] && continue
      echo "${file#"$folder"/} imports $dll, which is neither in the package nor a Windows DLL" >&2
      status=1
    done < <(objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
  done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
  return "$status"
}

# The DLLs the package's programs import that Windows does not have: they must be the package's,
# so Wine is told to take no copy of its own for them.
package_dlls() {
  find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) -exec objdump -p {} + | sed -n 's/^\s*DLL Name: //p' |
    sort -fu | while IFS= read -r dll; do is_system_dll "$dll" || echo "${dll%.*}"; done
}

echo "The zip's programs and DLLs: what they import"
check_imports "$program"
# The check itself must catch a missing DLL: the zip as it was before it carried zlib1.dll, which
# the programs import through libzip, fails it, naming the programs.
without=$work/without-zlib
cp -r "$program" "$without"
rm "$without/zlib1.dll"
if check_imports "$without" 2>"$work/without-zlib.txt"; then
  echo "The import check passed a package without zlib1.dll" >&2
  exit 1
fi
grep -q '^tarvisk-cli.exe imports zlib1.dll' "$work/without-zlib.txt" ||
  { echo "The import check did not name tarvisk-cli.exe's zlib1.dll:" >&2; cat "$work/without-zlib.txt" >&2; exit 1; }
rm -rf "$without"

# Both programs carry the icon and the version information Explorer shows in their Properties.
for exe in tarvisk.exe tarvisk-cli.exe; do
  version=$(wrestool -x --raw -t 16 "$program/$exe" | strings -el)
  for value in ProductName Tarvisk ProductVersion "$(basename "$installer" | sed -n 's/^tarvisk-\(.*\)-windows.exe$/\1/p')" \
               FileDescription LegalCopyright GPL-3.0-or-later; do
    grep -qF -- "$value" <<<"$version" || { echo "$exe: no \"$value\" in its version information" >&2; exit 1; }
  done
  wrestool -l -t 14 "$program/$exe" | grep -q . || { echo "$exe has no icon" >&2; exit 1; }
done

# Wine's own copies turned off for the package's programs, however they are started: each program
# gets the DLL overrides of its own in the prefix's registry (the key Wine reads per executable).
# WINEDLLOVERRIDES cannot do it: Wine's own user32.dll imports zlib1.dll, so turning Wine's copy
# off for every process stops Wine's own programs (start, reg, taskkill) and the installer.
native_only=("${wine_only_dlls[@]}" $(package_dlls "$program"))
while IFS= read -r -d '' exe; do
  key="HKCU\\Software\\Wine\\AppDefaults\\$(basename "$exe")\\DllOverrides"
  for dll in "${native_only[@]}"; do
    "$wine" reg add "$key" /v "$dll" /d native /f >/dev/null
  done
done < <(find "$program" -maxdepth 1 -type f -iname '*.exe' -print0)
echo "Wine's own copies not used by the package's programs: ${native_only[*]}"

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

# The main window's title is the program's caption, after the open list's name once one is open.
window_id() { xwininfo -root -tree | grep -E '"([^"]* )?Tarvisk ' | awk '{print $1}' | head -n 1; }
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
for file in tarvisk.exe tarvisk-cli.exe Qt6Widgets.dll platforms/qwindows.dll libstdc++-6.dll zlib1.dll \
            tarvisk-link.exe Plugin.dll Common/Misc/SkillPlace.bmp Local/Lang.ini Demo/Demo.h5z Uninstall.exe \
            LICENSE.txt licenses/README.txt licenses/Qt.txt; do
  test -f "$target/$file" || { echo "Missing after the install: $file" >&2; exit 1; }
done
echo "The installed programs and DLLs: what they import"
check_imports "$target"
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
