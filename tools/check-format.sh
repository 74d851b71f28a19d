#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ source and header of the project is laid out as .clang-format
# says, with clang-format 19 (Debian's clang-format-19, on Debian 12 and 13 alike: other
# versions lay out a few lines differently). Lists the files that differ and
# exits with 1 if there are any. With --fix, rewrites them in place instead.
#
#   bash tools/check-format.sh          # check (the test "clang_format" runs this)
#   bash tools/check-format.sh --fix    # format the whole tree
set -euo pipefail

fix=0
case "${1:-}" in
"") ;;
--fix) fix=1 ;;
*)
    echo "usage: $0 [--fix]" >&2
    exit 2
    ;;
esac

cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format-19}
if ! command -v "$clang_format" >/dev/null; then
    echo "$clang_format not found (Debian package ${clang_format##*/}, installed by tools/setup.sh test)" >&2
    exit 2
fi

# The committed sources in a clone; in an unpacked source tree, the sources in the
# project's folders. Build folders hold generated code and are never checked.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find adder bench bitpanel fuzz packaging platform tests -type f \
        \( -name '*.cpp' -o -name '*.h' \) | sort)
fi

if [ "$fix" = 1 ]; then
    "$clang_format" -i "${files[@]}"
    exit 0
fi

differ=()
for f in "${files[@]}"; do
    "$clang_format" --dry-run -Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if [ ${#differ[@]} -gt 0 ]; then
    # The first file's changes in full, so the log shows what is meant.
    "$clang_format" --dry-run "${differ[0]}" 2>&1 | head -n 40 >&2 || true
    printf '%s\n' "${differ[@]}" | sed 's/^/not formatted: /' >&2
    echo "${#differ[@]} of ${#files[@]} files differ from .clang-format;" \
        "bash tools/check-format.sh --fix formats them" >&2
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
