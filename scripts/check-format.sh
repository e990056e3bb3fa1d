#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every tracked C/C++ source and header (*.cpp, *.h) is formatted as the
# repository's .clang-format says, without changing any file: clang-format --dry-run -Werror
# reports each difference and the script exits non-zero if there is any. Meant for CI and for
# a quick look before a commit; `clang-format -i <files>` applies the formatting.
# It also refuses a path turned into text other than through the platform seam (see below).
# Uses `clang-format` from PATH (the config is written for clang-format 14), or $CLANG_FORMAT.
set -euo pipefail

cd "$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel)"
clang_format=${CLANG_FORMAT:-clang-format}

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
echo "check-format: checking ${#files[@]} files with $("$clang_format" --version | head -n 1)"
[ "${#files[@]}" -gt 0 ] || exit 0

# Batches of files per run; a failing batch does not stop the others, so that all differences show.
status=0
printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$clang_format" --dry-run -Werror --style=file || status=1
if [ "$status" -ne 0 ]; then
    echo "check-format: some files differ from .clang-format (see above)" >&2
fi

# Paths become text only through the platform seam (Utf8FromPath and its kin in
# core/foundation/Platform.h, the window's PathToQ): what a path's string() or generic_string()
# gives on Windows depends on the standard library (the ANSI code page with MSVC's), which garbles
# or loses the folder names of a Russian or Chinese player. u8path() is deprecated for the same
# reason (PathFromUtf8 says what it means). Only the seam's own halves may use them.
if git grep -nE '\.(generic_)?string\(\)|\bu8path\(' -- '*.cpp' '*.h' \
    ':!core/foundation/Platform.h' ':!core/foundation/PlatformPosix.cpp' ':!core/foundation/PlatformWindows.cpp'; then
    echo "check-format: a path becomes text above without the platform seam: use Utf8FromPath, QuotedPath or PathToQ" >&2
    status=1
fi
# Every include of a project header names its tree from the repository's root, so a name such as
# "search/HeroSearch.h" never leaves a doubt whether the core's folder or the window's is meant
# (Qt's generated *.moc files aside).
if git grep -nE '^\s*#\s*include\s+"' -- '*.cpp' '*.h' |
    grep -vE '#\s*include\s+"(core|gui|cli|protocol|windows|plugin|tools|tests|bench)/' |
    grep -vE '#\s*include\s+"[A-Za-z0-9_]+\.moc"'; then
  echo "check-format: an include above does not name its tree: write it from the repository root (core/..., gui/...)" >&2
  status=1
fi
exit "$status"
