#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows from Debian's own qt6-base source package, with Debian's
# MinGW cross compiler, once: the result is kept in a cache outside the clone, in a folder
# named after Qt's version and a hash of the configure options, and later runs reuse it.
#
#   tools/windows/qt.sh            prints the folder of the Windows Qt (building it first
#                                  when the cache does not hold it yet)
#
# PLUS_QT_WINDOWS_CACHE names the cache (default /var/cache/plussieren/qt-windows).
# PLUS_JOBS sets the build's parallel jobs (default: the number of processors).
# PLUS_DEBIAN_MIRROR names the Debian mirror to fetch from (default: the one this machine's
# apt sources name for Debian 12, main, so a school's own mirror or proxy serves it too).
#
# Two runs at once (two clones on one machine) share the cache: the one that finds no Qt
# builds it, under a lock on the cache; the other waits for the lock and then reuses it.
#
# The source is fetched through an apt state of its own (its own source list, package
# lists and download folder), so the machine's apt sources stay as they are. apt checks
# the Release file's signature against Debian's archive keyring and the source files'
# hashes against the signed index, as a plain `apt-get source` does; apt's own settings
# (a proxy, say) apply.
#
# Qt's host tools (moc, rcc, uic, ...) are Debian's own, from qt6-base-dev on this
# machine, so Qt is not built twice. They must be the same Qt version as the source.
# Everything but the progress messages (on standard error) stays quiet; the one line on
# standard output is the folder.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${PLUS_QT_WINDOWS_CACHE:-/var/cache/plussieren/qt-windows}
jobs=${PLUS_JOBS:-$(nproc)}
say() { echo "windows-qt: $*" >&2; }

# The source package: Debian 12's, whose version is the host Qt of Debian 12.
qt_package=qt6-base
qt_version=6.4.2
qt_debian_version=6.4.2+dfsg-10
qt_suite=bookworm
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
case "$host_version" in
"$qt_version"+*) ;;
*)
    say "the host Qt (qt6-base-dev ${host_version:-not installed}) is not Qt $qt_version;"
    say "Qt's cross build needs its own version's host tools, which Debian 12 has."
    exit 2
    ;;
esac

# What a Widgets program needs, and nothing else. The libraries Windows lacks come from
# Qt's own copies, so the build needs no MinGW ports of them. The source package lacks
# the tablet driver's headers (src/3rdparty/wintab), so tablet events are off. Direct2D
# drawing is off, and DirectWrite 3 with it (without it qwindows.dll does not link).
configure_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_opengl=OFF
    -DINPUT_opengl=no
    -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
    -DFEATURE_testlib=ON
)
# The toolchain file's comments are left out of the key, so that they change nothing.
key=$(printf '%s\n' "$qt_debian_version" "${configure_options[@]}" \
    "$(grep -v '^[[:space:]]*\(#\|$\)' "$here/mingw-toolchain.cmake")" |
    sha256sum | cut -c1-12)
prefix="$cache/$qt_version-$key"
# Qt's German texts are not part of qt6-base: Debian ships them for the same Qt version in
# qt6-translations-l10n, whose files serve every platform. They go where this Qt looks for
# its texts, as Debian installs them for its own Qt.
add_translations() {
    mkdir -p "$prefix/translations"
    cp /usr/share/qt6/translations/qtbase_de.qm "$prefix/translations/"
}
reuse() {
    [ -f "$prefix/translations/qtbase_de.qm" ] || add_translations
    say "reusing $prefix"
    echo "$prefix"
    exit 0
}
# A complete Qt is never changed again, so it is read without the lock.
[ -f "$prefix/.complete" ] && reuse

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
    $sudo mkdir -p "$cache"
    $sudo chown "$(id -u):$(id -g)" "$cache"
fi
# One build at a time; the lock goes with this process, however it ends.
exec 9>>"$cache/.lock"
if ! flock -n 9; then
    say "another run is building Qt for Windows in $cache; waiting for it"
    flock 9
fi
[ -f "$prefix/.complete" ] && reuse
work=$(mktemp -d "$cache/.build-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The mirror this machine's apt sources name for Debian 12's main component (one-line
# sources.list and deb822 .sources files alike), unless one is given.
mirror=${PLUS_DEBIAN_MIRROR:-}
if [ -z "$mirror" ]; then
    mirror=$(apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' |
        awk -v suite="$qt_suite" '$2 == suite && $3 == "main" { print $1; exit }')
fi
mirror=${mirror%/}
if [ -z "$mirror" ]; then
    say "this machine's apt sources name no mirror for Debian's $qt_suite main, where Qt's"
    say "source is fetched from; set PLUS_DEBIAN_MIRROR to a Debian mirror's address."
    exit 1
fi

say "fetching $qt_package $qt_debian_version from $mirror ($qt_suite), signature checked"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial" "$work/apt/cache" "$work/src"
echo "deb-src [signed-by=$keyring] $mirror $qt_suite main" >"$work/apt/sources.list"
apt_private=(
    -o "Dir::Etc::sourcelist=$work/apt/sources.list"
    -o "Dir::Etc::sourceparts=-"
    -o "Dir::State::lists=$work/apt/lists"
    -o "Dir::Cache::archives=$work/apt/archives"
    -o "Dir::Cache=$work/apt/cache"
)
apt-get "${apt_private[@]}" -q update >&2
(cd "$work/src" && apt-get "${apt_private[@]}" -q --only-source --download-only source \
    "$qt_package=$qt_debian_version" >&2)
# dpkg-source checks the files once more against the .dsc; the .dsc's own hash was checked
# against the signed index above. Unpacking applies Debian's patches, as Debian builds it.
(cd "$work/src" && dpkg-source --no-check -x "${qt_package}_${qt_debian_version}.dsc" qtbase >&2)
# The source's licences and what the build used, for the packages that ship Qt's DLLs.
rm -rf "$prefix"
mkdir -p "$prefix/share/qt-source"
# Qt's CMake files name the toolchain file they were built with; the copy in the cache
# stays where they point, wherever the clone is.
cp "$here/mingw-toolchain.cmake" "$prefix/share/qt-source/"
cp "$work/src/qtbase/LICENSES/LGPL-3.0-only.txt" "$work/src/qtbase/LICENSES/GPL-3.0-only.txt" \
    "$prefix/share/qt-source/"
cp "$work/src/qtbase/debian/copyright" "$prefix/share/qt-source/debian-copyright"
{
    echo "Qt $qt_version for Windows, built from Debian's source package $qt_package"
    echo "version $qt_debian_version (Debian 12, $qt_suite),"
    echo "with Debian's MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix" \
        "$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)) and these CMake options:"
    printf '    %s\n' "${configure_options[@]}"
    echo "The same source is fetched with:  apt-get source $qt_package=$qt_debian_version"
    echo "and is kept for good in Debian's snapshot archive, under that package and version."
} >"$prefix/share/qt-source/SOURCE.txt"

say "configuring Qt $qt_version for Windows"
start=$SECONDS
cmake -S "$work/src/qtbase" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/share/qt-source/mingw-toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${configure_options[@]}" >"$work/configure.log" 2>&1 || {
    tail -n 40 "$work/configure.log" >&2
    exit 1
}
say "configured in $((SECONDS - start)) s; building with $jobs jobs"
start=$SECONDS
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    tail -n 40 "$work/install.log" >&2
    exit 1
}
say "built and installed in $((SECONDS - start)) s"

# The installed Qt refers to its own folder, so it is installed in place; the marker says
# the folder is complete, and a run that stopped half-way starts it again.
add_translations
touch "$prefix/.complete"
echo "$prefix"
