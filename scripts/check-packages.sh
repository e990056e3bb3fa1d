#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the packages and checks them as a player gets them. Run after the mingw-w64 builds, whose
# folders it reuses as they are configured (the i686 game pieces, the x86_64 tarvisk-cli.exe):
#
#   scripts/check-packages.sh            # the Debian package from the release build
#   scripts/check-packages.sh dev        # from the debug build (scripts/test.sh: no extra build)
#
# The Debian package comes from the preset's build (only the programs, the demo world and the
# desktop files are built): lintian finds no error in it, and unpacked into a temporary root with
# dpkg-deb -x its tarvisk-cli runs on the packaged demo world and its window starts headlessly,
# with a home folder of its own that takes the user's files, and nothing written below the
# installed tree. The Windows zip comes from the mingw-x86_64 build; unpacked into a folder with
# non-ASCII characters in its name, its tarvisk-cli.exe runs under Wine on hero lists with such
# names, and its outputs equal the Linux tool's byte for byte, and its window starts on Windows'
# own platform; the Windows installer installs, opens a hero list through its file type and
# uninstalls under Wine (scripts/check-windows-packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
preset=${1:-release}
jobs=$(nproc)
game_pieces=$root/build/mingw-i686/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- The Debian package -----------------------------------------------------------------------------
cmake --preset "$preset" -DTARVISK_GAME_PIECES_DIR="$game_pieces" >/dev/null
cmake --build --preset "$preset" -j "$jobs" --target tarvisk tarvisk-cli tarvisk_demo_world tarvisk_lang_files \
  tarvisk_desktop_files
rm -f "build/$preset"/tarvisk_*.deb
(cd "build/$preset" && cpack -G DEB >/dev/null)
deb=$(echo "build/$preset"/tarvisk_*.deb)
echo "Package: $deb"
dpkg-deb --info "$deb" | grep -E '^ (Depends|Suggests):'
lintian --fail-on error "$deb"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
desktop-file-validate "$usr/share/applications/org.tarvisk.Tarvisk.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/org.tarvisk.Tarvisk.metainfo.xml"
for file in share/icons/hicolor/scalable/apps/org.tarvisk.Tarvisk.svg share/icons/hicolor/48x48/apps/org.tarvisk.Tarvisk.png \
            share/mime/packages/org.tarvisk.Tarvisk.xml share/man/man1/tarvisk-cli.1.gz \
            share/tarvisk/Common/Misc/SkillPlace.bmp share/tarvisk/Local/Lang.ini share/tarvisk/Demo/Demo.h5z \
            share/tarvisk/windows/tarvisk-link.exe share/tarvisk/windows/Hook.dll share/tarvisk/windows/Plugin.dll; do
  test -f "$usr/$file" || { echo "Missing from the package: /usr/$file" >&2; exit 1; }
done

# The unpacked programs, with a home of their own: the user's files go there, nothing below /usr.
export HOME=$work/home
unset XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"
(cd "$usr" && find . -printf '%p %s %T@\n' | sort) >"$work/tree-before"
demo=$usr/share/tarvisk/Demo/Demo.h5z
"$usr/bin/tarvisk-cli" tree --heroes "$demo" --hero 0 --depth 2 >"$work/deb-tree.txt"
"build/$preset/bin/tarvisk-cli" tree --heroes "build/$preset/bin/Demo/Demo.h5z" --hero 0 --depth 2 >"$work/build-tree.txt"
cmp "$work/deb-tree.txt" "$work/build-tree.txt"
xvfb-run -a timeout --preserve-status -s TERM 4 "$usr/bin/tarvisk" "$demo"
test -f "$HOME/.config/tarvisk/Tarvisk.ini"
test ! -e "$HOME/.local/share/tarvisk/Logs/Alert.log"
(cd "$usr" && find . -printf '%p %s %T@\n' | sort) >"$work/tree-after"
diff "$work/tree-before" "$work/tree-after"

# ---- The Windows installer and zip -------------------------------------------------------------------
cmake --preset mingw-x86_64 -DTARVISK_PACKAGED_WORLD_DIR="$root/build/$preset/bin" \
  -DTARVISK_GAME_PIECES_DIR="$game_pieces" >/dev/null
cmake --build --preset mingw-x86_64 -j "$jobs" --target tarvisk tarvisk-cli tarvisk_windows_runtime tarvisk_qt_runtime
rm -f build/mingw-x86_64/tarvisk-*-windows.zip build/mingw-x86_64/tarvisk-*-windows.exe
(cd build/mingw-x86_64 && cpack -G "NSIS;ZIP" >/dev/null)
zip=$(echo build/mingw-x86_64/tarvisk-*-windows.zip)
installer=$(echo build/mingw-x86_64/tarvisk-*-windows.exe)
echo "Archive: $zip ($(du -h "$zip" | cut -f1))"
echo "Installer: $installer ($(du -h "$installer" | cut -f1))"
program="$work/Программа Ærø ☆"
mkdir -p "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$root/$zip")
mv "$work/zip/$(basename "$zip" .zip)" "$program"
echo "Unpacked: $(du -sh --apparent-size "$program" | cut -f1) (the files' sizes)"
for file in tarvisk.exe tarvisk-cli.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Concurrent.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll \
            tarvisk-link.exe Hook.dll Plugin.dll Common/Misc/SkillPlace.bmp Local/Lang.ini Demo/Demo.h5z \
            LICENSE.txt licenses/README.txt licenses/Qt.txt licenses/LGPL-3.0.txt licenses/zlib.txt licenses/libzip.txt \
            licenses/gcc-runtime.txt licenses/mingw-w64-runtime.txt; do
  test -f "$program/$file" || { echo "Missing from the archive: $file" >&2; exit 1; }
done
# The window and the tool are 64-bit; the game's pieces are built for the game: 32-bit x86.
for file in tarvisk.exe tarvisk-cli.exe; do
  objdump -f "$program/$file" | grep -q 'file format pei-x86-64' || { echo "$file is not for 64-bit x86" >&2; exit 1; }
done
for file in tarvisk-link.exe Hook.dll Plugin.dll; do
  objdump -f "$program/$file" | grep -q 'file format pei-i386' || { echo "$file is not for 32-bit x86" >&2; exit 1; }
done

mkdir -p "$work/windows"
status=0
scripts/wine-run.sh scripts/check-windows-packages.sh "$usr/bin/tarvisk-cli" "$program" "$root/$installer" \
  "$work/windows" || status=$?
if [ -f "$work/windows/tarvisk-wine.png" ]; then
  mkdir -p build/mingw-x86_64/screenshots
  cp "$work/windows/tarvisk-wine.png" build/mingw-x86_64/screenshots/
  echo "Screenshot kept: build/mingw-x86_64/screenshots/tarvisk-wine.png"
fi
exit "$status"
