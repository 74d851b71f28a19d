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
set -uo pipefail

file=${1:?usage: check-metainfo.sh FILE [APPSTREAMCLI]}
appstreamcli=${2:-appstreamcli}
# Tags of warnings that are decided, not overlooked.
accepted="url-homepage-missing"

report=$("$appstreamcli" validate --no-net --format=yaml "$file" 2>&1)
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
while read -r severity tag; do
    [ -n "$tag" ] || continue
    case "$severity" in
    error | warning)
        if [[ " $accepted " == *" $tag "* ]]; then
            echo "accepted: $severity $tag (the project has no homepage to link to)"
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
if [ "$rc" -ne 0 ] && ! printf '%s\n' "$issues" | grep -qE '^(error|warning) '; then
    printf '%s\n' "$report" >&2
    echo "check-metainfo: $appstreamcli failed (exit code $rc) without naming an issue" >&2
    exit 1
fi
echo "$file: valid ($("$appstreamcli" --version 2>/dev/null | head -n 1))"
