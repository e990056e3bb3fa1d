#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tarvisk-cli.exe of an unpacked Windows archive under Wine and the Linux tarvisk-cli on the
# same demo world, and compares their outputs byte for byte: the development tree (text and
# jsonl), a search, the report and a chain written to a file. The hero lists lie in a folder whose
# name, like the program folder's, holds non-ASCII characters; Windows gets their paths with a
# drive letter and backslashes. Run through scripts/wine-run.sh (it provides TARVISK_WINE):
#
#   scripts/wine-run.sh scripts/compare-windows-cli.sh LINUX-CLI WINDOWS-PROGRAM-FOLDER WORK-FOLDER
set -euo pipefail
linux_cli=$1
program=$2
work=$3
# Wine reads the command line in the locale's encoding: UTF-8.
export LC_ALL=C.UTF-8

lists="$work/Списки героев ☆"
mkdir -p "$lists" "$work/linux" "$work/windows"
cp "$program/Demo/Demo.h5z" "$lists/Демо Ærø.h5z"
cp "$program/Demo/Level1.h5z" "$lists/Уровень 1.h5z"

source "$(dirname "$0")/lib/windows-path.sh"

# run SIDE NAME ARGS...: the tool of that side with the shared options; every path argument is
# given as a Linux path and handed to Windows as a Windows path.
run() {
  local side=$1 name=$2
  shift 2
  local args=() arg
  for arg in "$@"; do
    if [[ $side == windows && $arg == /* ]]; then args+=("$(windows_path "$arg")"); else args+=("$arg"); fi
  done
  if [[ $side == windows ]]; then
    "$TARVISK_WINE" "$program/tarvisk-cli.exe" --lang 1 "${args[@]}" >"$work/$side/$name" 2>"$work/$side/$name.err"
  else
    "$linux_cli" --data "$program/Common" --lang-root "$program/Local" --lang 1 "${args[@]}" \
      >"$work/$side/$name" 2>"$work/$side/$name.err"
  fi
}

for side in linux windows; do
  run "$side" tree.txt tree --heroes "$lists/Демо Ærø.h5z" --hero 0 --depth 3
  run "$side" tree.jsonl tree --heroes "$lists/Демо Ærø.h5z" --hero 1 --depth 2 --format jsonl
  run "$side" offers.txt offers --heroes "$lists/Демо Ærø.h5z"
  run "$side" search.txt search --heroes "$lists/Уровень 1.h5z" --hero 0 --target 3 --mastery 2 --depth 6 \
    --cond 7:0:0 --count 3
  run "$side" report.txt report --heroes "$lists/Демо Ærø.h5z"
  run "$side" chain.out chain --heroes "$lists/Демо Ærø.h5z" --hero 0 --path 1,3,2 --out "$work/$side/Цепь ☆.txt"
done

status=0
for name in tree.txt tree.jsonl offers.txt search.txt report.txt "Цепь ☆.txt"; do
  if [[ ! -s "$work/linux/$name" ]]; then
    echo "The Linux tool wrote nothing for $name" >&2
    status=1
  elif ! cmp "$work/linux/$name" "$work/windows/$name"; then
    echo "tarvisk-cli.exe under Wine differs from tarvisk-cli: $name" >&2
    diff <(head -c 4000 "$work/linux/$name") <(head -c 4000 "$work/windows/$name") | head -20 >&2 || true
    status=1
  fi
done
[[ $status == 0 ]] && echo "tarvisk-cli.exe under Wine writes what tarvisk-cli writes: tree, offers, search, report, chain"
exit $status
