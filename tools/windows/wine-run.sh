#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# CTest's emulator for the Windows build's tests (CMAKE_CROSSCOMPILING_EMULATOR): runs a
# Windows test program under Wine with the test's QT_* settings. Wine drops every QT_*
# variable of the Unix environment on the way into a Windows program, but hands WINEQT_X on
# as QT_X: so each setting goes under that name. QtTest writes to standard error (without a
# console it would write to the debugger's channel). Offscreen Qt on Windows reads its fonts
# only from QT_QPA_FONTDIR: DejaVu Sans, as the Linux suites use it.
#
#   wine-run.sh PROGRAM [ARGUMENT ...]
#
# tools/windows/test.sh sets WINEPREFIX, WINEPATH and the fonts' folder (PLUS_WINE_FONTDIR,
# a Windows path), and starts a wineserver that stays for all tests.
set -euo pipefail

export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING-1}
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR-${PLUS_WINE_FONTDIR:-Z:\\usr\\share\\fonts\\truetype\\dejavu}}
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
exec wine "$@"
