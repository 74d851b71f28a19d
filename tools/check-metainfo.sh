#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the AppStream metadata with appstreamcli, as a software centre's catalogue
# would, on whichever AppStream the system has (0.16 on Debian 12, 1.0 on Debian 13).
# Every error and every warning fails the check, with one exception: the project has no
# homepage, so the warning that the homepage link is missing (AppStream 1.0 and later) is
# accepted and printed. Validators differ in wording and in which tags they know; what
# counts is each issue's tag and severity, read from the validator's YAML report.
#
#   bash tools/check-metainfo.sh FILE [APPSTREAMCLI]
#       the metadata file itself (the test metainfo_valid): exit 0 when it passes but
#       for the accepted warning, 1 otherwise.
#   bash tools/check-metainfo.sh --tree DIR [APPSTREAMCLI]
#       an installed tree, as lintian validates a package (validate-tree, which also
#       looks at the desktop entry and the icon): exit 0 when it passes outright, 3 when
#       it fails on the accepted warning alone, 1 otherwise. debian/rules adds the
#       package's lintian override of that one finding on exit 3 only.
set -uo pipefail

mode=file
if [ "${1:-}" = --tree ]; then
    mode=tree
    shift
fi
target=${1:?usage: check-metainfo.sh [--tree] FILE-OR-DIR [APPSTREAMCLI]}
appstreamcli=${2:-appstreamcli}
# Tags of warnings that are decided, not overlooked.
accepted="url-homepage-missing"

if [ "$mode" = tree ]; then
    report=$("$appstreamcli" validate-tree --no-net --format=yaml "$target" 2>&1)
else
    report=$("$appstreamcli" validate --no-net --format=yaml "$target" 2>&1)
fi
rc=$?
# One line per issue: "<severity> <tag>".
issues=$(printf '%s\n' "$report" | awk '
    /^- tag: / { tag = $3 }
    /^  severity: / && tag != "" { print $2, tag; tag = "" }')
if ! printf '%s\n' "$report" | grep -q '^Passed: '; then
    printf '%s\n' "$report" >&2
    echo "check-metainfo: $appstreamcli gave no report (exit code $rc)" >&2
    exit 1
fi

failed=0
took=0
while read -r severity tag; do
    [ -n "$tag" ] || continue
    case "$severity" in
    error | warning)
        if [[ " $accepted " == *" $tag "* ]]; then
            echo "accepted: $severity $tag (the project has no homepage to link to)"
            took=1
        else
            echo "check-metainfo: $severity $tag" >&2
            failed=1
        fi
        ;;
    *) echo "noted: $severity $tag" ;;
    esac
done <<<"$issues"

if [ "$failed" -ne 0 ]; then
    printf '%s\n' "$report" >&2
    exit 1
fi
# A report that says it failed must have failed on an accepted warning only.
if [ "$rc" -ne 0 ] && [ "$took" -eq 0 ]; then
    printf '%s\n' "$report" >&2
    echo "check-metainfo: $appstreamcli failed (exit code $rc) without naming an issue" >&2
    exit 1
fi
echo "$target: valid ($("$appstreamcli" --version 2>/dev/null | head -n 1))"
if [ "$mode" = tree ] && [ "$took" -eq 1 ]; then
    exit 3
fi
exit 0
