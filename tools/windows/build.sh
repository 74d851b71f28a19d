#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, cross-built on Debian 12: Qt for Windows from Debian's source (once,
# kept in a cache: tools/windows/qt.sh), the drawing tool for this machine (it draws the
# window icon and the .exe's icon while building), then the program and its test suites
# for Windows in build-windows/, packed as the portable zip, the installer and the MSI
# package there; and, for the tests of upgrades, the installer and the MSI package of an
# older version built from the same sources, in build-windows/older/.
# `bash tools/setup.sh windows` installs what is missing and runs this.
#
# PLUS_JOBS sets the parallel jobs (default: the number of processors); the Qt cache is
# PLUS_QT_WINDOWS_CACHE (see qt.sh). Each stage's time is printed as "windows: ... in N s".
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${PLUS_JOBS:-$(nproc)}
export PLUS_JOBS=$jobs

start=$SECONDS
qt=$(bash tools/windows/qt.sh)
echo "windows: Qt for Windows ready in $((SECONDS - start)) s ($qt)"

# The drawing tool, for this machine; nothing else of the host build is needed.
start=$SECONDS
mkdir -p build-windows/host
cmake -S . -B build-windows/host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >build-windows/host/configure.log 2>&1 || {
    cat build-windows/host/configure.log >&2
    exit 1
}
cmake --build build-windows/host --target drawicon -j "$jobs"
echo "windows: the drawing tool in $((SECONDS - start)) s"

start=$SECONDS
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DPLUS_HOST_DRAWICON="$PWD/build-windows/host/adder/drawicon" \
    -DBUILD_BENCHMARKS=OFF -DPLUS_WERROR=ON
cmake --build build-windows -j "$jobs"
echo "windows: the program and its tests in $((SECONDS - start)) s"

start=$SECONDS
cmake --build build-windows --target windows_package
echo "windows: the zip, the installer and the MSI package in $((SECONDS - start)) s"
ls -l build-windows/plussieren-*-windows-x86_64.zip build-windows/plussieren-*-setup.exe \
    build-windows/plussieren-*-x64.msi
start=$SECONDS
cmake --build build-windows --target windows_older_package
echo "windows: the older version's installer and MSI package, for the tests, in $((SECONDS - start)) s"
