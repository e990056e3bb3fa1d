#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every tracked C/C++ source and header (*.cpp, *.h) is formatted as the
# repository's .clang-format says, without changing any file: clang-format --dry-run -Werror
# reports each difference and the script exits non-zero if there is any. Meant for CI and for
# a quick look before a commit; `clang-format -i <files>` applies the formatting.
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
exit "$status"
