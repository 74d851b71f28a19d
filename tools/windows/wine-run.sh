#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# CTest's emulator for the Windows build's tests (CMAKE_CROSSCOMPILING_EMULATOR): runs a
# Windows test program under Wine, with the test's QT_* settings set inside the Windows
# process by the launcher (tests/wine/launch.cpp), since Wine passes no QT_* variable on.
# Unix paths in them become Wine's drive Z:, and QtTest writes to standard error (without
# a console it would write to the debugger's channel). Offscreen Qt on Windows reads its
# fonts only from QT_QPA_FONTDIR: DejaVu Sans, as the Linux suites use it.
#
#   wine-run.sh LAUNCHER PROGRAM [ARGUMENT ...]
#
# tools/windows/test.sh sets WINEPREFIX and starts a wineserver that stays for all tests.
set -euo pipefail

launcher=$1
program=$2
shift 2
windows_path() {
    local p
    p=$(realpath -m "$1")
    echo "Z:${p//\//\\}"
}
settings=(QT_FORCE_STDERR_LOGGING=1 "QT_QPA_FONTDIR=${PLUS_WINE_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}")
while IFS= read -r name; do
    value=${!name}
    settings+=("$name=$value")
done < <(compgen -e | grep '^QT_' || true)
exec wine "$(windows_path "$launcher")" "${settings[@]}" -- "$(windows_path "$program")" "$@"
