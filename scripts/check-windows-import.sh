#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarvisk-cli.exe under Wine on folders and files whose names are Cyrillic and CJK, as a Russian,
# Chinese or Japanese player's are: it imports the demo world's game installation (its archives,
# mod and folder renamed so, and the program's language folder too) and writes exactly what the
# Linux tool writes from the same folder, reads a hero list from such a folder with the data it
# imported, writes a chain named after a hero of such a name into such a folder, and names such
# folders and files correctly in its report and its errors. Run through scripts/wine-run.sh (it
# provides TARVISK_WINE):
#
#   scripts/wine-run.sh scripts/check-windows-import.sh NATIVE-BUILD WINDOWS-BIN WORK-FOLDER
#
# NATIVE-BUILD is a native build folder that has made the demo world (bin/, with tarvisk-cli) and
# its game installation (DemoGame/), e.g. build/dev; WINDOWS-BIN the folder of tarvisk-cli.exe
# and MinGW's runtime DLLs, e.g. build/mingw-x86_64/bin. WORK-FOLDER is emptied first.
set -euo pipefail
native=$(realpath "$1")
windows_bin=$(realpath "$2")
work=$3
# Wine reads the command line in the locale's encoding: UTF-8.
export LC_ALL=C.UTF-8
source "$(dirname "$0")/lib/windows-path.sh"

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

# The Windows tool in a program folder with the demo world, as the zip unpacks it.
program="$work/Программа 程序"
mkdir -p "$program"
cp "$windows_bin"/tarvisk-cli.exe "$windows_bin"/*.dll "$program/"
cp -r "$native/bin/Common" "$native/bin/Local" "$program/"
# The first language's folder named as a translation might name it (Lang.ini names the folders).
language="Английский 英语"
mv "$program/Local/English" "$program/Local/$language"
sed -i "/^\[Path\]/,/^\[/ s/^1=English/1=$language/" "$program/Local/Lang.ini"

# The game: every archive and the mod renamed, one archive damaged, a folder named like an archive.
game="$work/Игра Герои 英雄の遊戯"
cp -r "$native/DemoGame" "$game"
mv "$game/data/data.pak" "$game/data/Данные 数据.pak"
mv "$game/data/texts.pak" "$game/data/Тексты テキスト.pak"
mv "$game/data/patch.pak" "$game/data/Заплатка 补丁.pak"
mv "$game/UserMODs/DemoMod.h5u" "$game/UserMODs/Мод 模组.h5u"
printf 'no zip archive' >"$game/data/Сломанный 壊れた.pak"
mkdir "$game/data/Папка 文件夹.pak"

lists="$work/Списки героев 英雄リスト"
mkdir -p "$lists"
cp "$native/bin/Demo/Demo.h5z" "$lists/Демо 演示.h5z"
sed 's/^Nick=Corvin/Nick=Корвин 科尔文/' "$native/bin/Demo/Demo.h5z" >"$lists/Корвин 科尔文.h5z"
printf '[General]\r\nGameDay=1\r\n[Hero0]\r\nHeroLevel=2000000000\r\n' >"$lists/Сломанный 壊れた.h5z"

failures=0
fail() {
  echo "check-windows-import: $*" >&2
  failures=$((failures + 1))
}

# windows NAME ARGS...: the Windows tool, its output in $work/NAME.out and .err, its exit status in
# $work/NAME.status; every argument that is a Linux path is handed over as a Windows path.
windows() {
  local name=$1 args=() arg status=0
  shift
  for arg in "$@"; do
    if [[ $arg == /* ]]; then args+=("$(windows_path "$arg")"); else args+=("$arg"); fi
  done
  "$TARVISK_WINE" "$program/tarvisk-cli.exe" --lang 1 "${args[@]}" >"$work/$name.out" 2>"$work/$name.err" ||
    status=$?
  echo "$status" >"$work/$name.status"
}

# expect_status NAME STATUS; expect_line NAME FILE-SUFFIX LINE: the run ended so, or wrote that line.
expect_status() {
  [[ $(cat "$work/$1.status") == "$2" ]] ||
    fail "$1: exit status $(cat "$work/$1.status"), expected $2; it wrote: $(head -c 2000 "$work/$1.out" "$work/$1.err")"
}
expect_line() {
  grep -qxF -- "$3" "$work/$1.$2" || fail "$1: no line \"$3\" in its $2: $(head -c 2000 "$work/$1.$2")"
}

# 1. The import, on Windows and on Linux from the same game folder.
windows_out="$work/Данные Windows 数据"
linux_out="$work/Данные Linux 数据"
windows import import --game "$game" --mods --out "$windows_out"
expect_status import 0
"$native/bin/tarvisk-cli" --data "$program/Common" --lang-root "$program/Local" --lang 1 \
  import --game "$game" --mods --out "$linux_out" >"$work/linux-import.out" 2>"$work/linux-import.err" ||
  fail "the Linux tool's import failed: $(head -c 2000 "$work/linux-import.out")"
expect_line import out "Import completed: $(windows_path "$windows_out/Common") and $(windows_path "$windows_out/Local/$language")"
expect_line import out "  damaged archive: Сломанный 壊れた.pak: Not a zip archive"
expect_line import out "  damaged archive: Папка 文件夹.pak: it is a folder, not an archive"
expect_line import out "  Skills.xdb <- Данные 数据.pak: GameMechanics/RefTables/Skills.xdb (2 of that name)"
# The mod's newer text won: the mod archive was read.
modded=$(find "$windows_out/Local/$language" -ipath '*/Text/Game/Artifacts/IronHelm/Name.txt' -print -quit 2>/dev/null || true)
[[ -n $modded && $(iconv -f UTF-16 -t UTF-8 "$modded") == "Iron Helm of the Mod" ]] ||
  fail "import: the mod's text is not in $windows_out"
# The report but its first line (the output folder), and every file written, as the Linux tool's.
if ! diff <(tail -n +2 "$work/linux-import.out") <(tail -n +2 "$work/import.out") >"$work/import.diff"; then
  fail "the Windows import's report differs from the Linux one's: $(head -40 "$work/import.diff")"
fi
if ! diff -r "$linux_out" "$windows_out" >"$work/files.diff"; then
  fail "the Windows import wrote other files than the Linux one: $(head -40 "$work/files.diff")"
fi

# 2. A second import replaces the folders the first made (their marker is found through the names).
windows import-again import --game "$game" --out "$windows_out"
expect_status import-again 0

# 3. A hero list from such a folder, on the imported data: as the Linux tool reads it.
windows tree --data "$windows_out/Common" --lang-root "$windows_out/Local" tree --heroes "$lists/Демо 演示.h5z" \
  --hero 0 --depth 2
expect_status tree 0
"$native/bin/tarvisk-cli" --data "$linux_out/Common" --lang-root "$linux_out/Local" --lang 1 tree \
  --heroes "$lists/Демо 演示.h5z" --hero 0 --depth 2 >"$work/linux-tree.out" 2>&1 || true
cmp -s "$work/linux-tree.out" "$work/tree.out" || fail "the Windows tool's tree differs from the Linux one's"

# 4. A chain written into such a folder under the hero's name, which is Cyrillic and CJK as well.
mkdir -p "$work/Цепочки Windows 链" "$work/Цепочки Linux 链"
windows chain --data "$windows_out/Common" --lang-root "$windows_out/Local" chain --heroes "$lists/Корвин 科尔文.h5z" \
  --hero 0 --path 1,2 --out "$work/Цепочки Windows 链"
expect_status chain 0
"$native/bin/tarvisk-cli" --data "$linux_out/Common" --lang-root "$linux_out/Local" --lang 1 chain \
  --heroes "$lists/Корвин 科尔文.h5z" --hero 0 --path 1,2 --out "$work/Цепочки Linux 链" >/dev/null 2>&1 || true
[[ -f "$work/Цепочки Windows 链/Корвин 科尔文.txt" ]] ||
  fail "chain: no \"Корвин 科尔文.txt\" in the folder, but: $(ls "$work/Цепочки Windows 链")"
diff -r "$work/Цепочки Linux 链" "$work/Цепочки Windows 链" >/dev/null || fail "chain: the Windows tool's chain differs"

# 5. Errors that name such folders and files.
empty="$work/Пустая папка 空文件夹"
mkdir -p "$empty"
windows no-game import --game "$empty" --out "$work/Вывод 出力"
expect_status no-game 1
expect_line no-game out "Import failed: \"$(windows_path "$empty")\" has no \"data\" folder: is it the game's folder?"

foreign="$work/Чужие файлы 他人のファイル"
mkdir -p "$foreign/Common"
echo "mine" >"$foreign/Common/Письмо 信.txt"
windows not-ours import --game "$game" --out "$foreign"
expect_status not-ours 1
expect_line not-ours out "Import failed: \"$(windows_path "$foreign/Common")\" was not made by this program (it holds \"Письмо 信.txt\"); it is left as it is"

windows bad-list --data "$windows_out/Common" --lang-root "$windows_out/Local" tree --heroes "$lists/Сломанный 壊れた.h5z"
expect_status bad-list 1
grep -qF -- "$(windows_path "$lists/Сломанный 壊れた.h5z"), section Hero0" "$work/bad-list.err" ||
  fail "bad-list: the error does not name the hero list: $(head -c 2000 "$work/bad-list.err")"

if ((failures > 0)); then
  echo "check-windows-import: $failures check(s) failed" >&2
  exit 1
fi
echo "tarvisk-cli.exe under Wine imports from, writes to and reads hero lists in folders with Cyrillic and CJK names"
