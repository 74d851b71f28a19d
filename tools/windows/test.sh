#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's tests under Wine (after tools/windows/build.sh): the suites that
# hold on every system, cross-built, through CTest, each in Wine by way of
# tools/windows/wine-run.sh; then the zipped program on an X display, typed into and
# read from the screen; the installer and the MSI package, installing, upgrading,
# repairing, refusing and removing; the program's answers in a console; and what Windows
# reads from the .exe files.
#
# Wine keeps its state in build-windows/wine (made here on the first run). A crash of a
# program must not wait for ever in Wine's crash dialog, so that dialog is off. One
# wineserver stays for all tests (started before CTest and ended at the end), which cuts
# each test's start from about 4 s to 1 s; its output goes to /dev/null, so that it does
# not hold CTest's output open.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${PLUS_JOBS:-$(nproc)}

qt=$(bash tools/windows/qt.sh)
export WINEPREFIX=$PWD/build-windows/wine
export WINEDEBUG=-all
# No downloads of Wine's .NET and browser replacements, which nothing here uses, and no
# menu entries of the installed program in this machine's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY

# Offscreen Qt on Windows reads its fonts from one folder only (QT_QPA_FONTDIR): DejaVu
# Sans, the window's font, and the families the register's column test measures, as the
# Linux suites find them through fontconfig.
fonts=$PWD/build-windows/wine-fonts
rm -rf "$fonts"
mkdir -p "$fonts"
for family in "DejaVu Sans" "DejaVu Sans Mono" "Noto Sans" "Liberation Sans" FreeSans Cantarell; do
    fc-list "$family" file | sed 's/: *$//' | while read -r file; do
        ln -sf "$file" "$fonts/"
    done
done

# An X display for Wine's desktop, where the suites on Qt's own Windows platform, the
# zipped program and the installer show their windows. Wine binds its desktop to the
# display its session starts on, so the display comes first. Xvfb writes the number of the
# display it found free once it listens.
display_fifo=$(mktemp -u)
mkfifo "$display_fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r display_number <"$display_fifo"
rm -f "$display_fifo"
export DISPLAY=":$display_number"
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT

start=$SECONDS
# The server first, then Wine's services (started by the first program), all with their
# output on /dev/null: a service that inherits a test's output pipe holds it open.
# A server of this prefix left by an earlier run is ended first, and waited for, so that
# the programs below do not reach it while it goes.
wineserver --kill >/dev/null 2>&1 || true
wineserver --wait >/dev/null 2>&1 || true
wineserver --persistent >/dev/null 2>&1 </dev/null &
trap 'wineserver --kill >/dev/null 2>&1 || true; kill "$xvfb_pid" 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 </dev/null
fi
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1 </dev/null
# Windows 10, which the program and its packages need and which a new Wine 8 prefix does
# not claim to be (it says Windows 7).
wine winecfg -v win10 >/dev/null 2>&1 </dev/null
# The suites find the Qt libraries and the MinGW runtime through Wine's search path, and
# their fonts in the folder above; Wine names these folders as Windows programs see them.
cxx=x86_64-w64-mingw32-g++-posix
runtime=$(dirname "$($cxx -print-file-name=libstdc++-6.dll)")
pthread=$(dirname "$(realpath "$($cxx -print-file-name=libwinpthread-1.dll)")")
mapfile -t folders < <(winepath -w "$qt/bin" "$runtime" "$pthread" "$fonts" </dev/null)
if [ "${#folders[@]}" -ne 4 ]; then
    echo "windows-test: winepath named ${#folders[@]} of the 4 folders: ${folders[*]}" >&2
    exit 1
fi
export WINEPATH="${folders[0]};${folders[1]};${folders[2]}"
export PLUS_WINE_FONTDIR=${folders[3]}
echo "windows-test: Wine ready in $((SECONDS - start)) s ($WINEPREFIX)"


start=$SECONDS
rc=0
ctest --test-dir build-windows --output-on-failure -j "$jobs" "$@" || rc=$?
echo "windows-test: the tests under Wine in $((SECONDS - start)) s"
exit "$rc"
