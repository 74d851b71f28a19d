#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what this machine is missing (Debian 12 or 13), builds Plussieren, and then
# either starts it ("run") or runs the whole test suite headless ("test"); "windows"
# cross-builds the Windows program instead, as a zip, an installer and an MSI package in build-windows/
# (Debian 12 only, see below; tools/windows/test.sh then tests it under Wine).
set -euo pipefail

mode=${1:-run}
case "$mode" in
run | test | windows) ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac

cd "$(dirname "$0")/.."
jobs=$(nproc)

# The releases differ in the name of one package: Qt's SVG icon engine moved out of the
# library package into a plugin package of its own in Debian 13. The release is read
# from the system, so a release this script does not know stops here, saying what it
# read, instead of failing later on a package name that does not exist there.
os_id="" os_codename="" os_name=""
if [ -r /etc/os-release ]; then
    os_id=$(. /etc/os-release && echo "${ID:-}")
    os_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    os_name=$(. /etc/os-release && echo "${PRETTY_NAME:-}")
fi
case "$os_id:$os_codename" in
debian:bookworm) svg_icon_engine=libqt6svg6 ;;
debian:trixie) svg_icon_engine=qt6-svg-plugins ;;
*)
    echo "tools/setup.sh knows the packages of Debian 12 (bookworm) and Debian 13 (trixie)." >&2
    if [ -r /etc/os-release ]; then
        echo "This system's /etc/os-release says: ${os_name:-no PRETTY_NAME}" \
            "(ID=${os_id:-none}, VERSION_CODENAME=${os_codename:-none})." >&2
    else
        echo "This system has no /etc/os-release to tell its release." >&2
    fi
    echo "Install the packages listed in tools/setup.sh by hand, with the names your" \
        "release gives them, and build as the README's \"Building by hand\" says." >&2
    exit 2
    ;;
esac
# clang's version for the fuzz targets and the layout check: one that both releases have.
clang=19

# What building and running needs: the program and its benchmarks.
# The build is configured with PLUS_REQUIRE set to the mode, so CMake stops and names the
# package when something used is not installed (see the top CMakeLists.txt); CI runs both
# modes on a new Debian 12 and a new Debian 13 system (tools/fresh-check.sh), so nothing
# missing here can hide on either release.
run_packages=(
    cmake                   # the build
    ninja-build             # the build
    g++                     # the build
    pkg-config              # Qt's CMake files find xkbcommon through it
    qt6-base-dev            # Qt 6 Widgets; brings the platform plugins (qt6-qpa-plugins)
    qt6-wayland             # Qt's Wayland platform plugin: a native window on a Wayland desktop
    libgl-dev               # the OpenGL headers Qt's CMake files look for
    qt6-svg-dev             # Qt SVG: adder/drawicon draws the window icon's pixmaps while building
    "$svg_icon_engine"      # Qt's SVG icon engine, for the window icon at scales above 1 and on Wayland
    qt6-translations-l10n   # Qt's own texts in German
    fonts-dejavu-core       # DejaVu Sans, the window's font
    libwayland-dev          # the Wayland outputs' modes and scales (platform/screen/waylandoutputs.cpp)
    libxcb1-dev             # the window manager asked for the frame (platform/screen/x11frame.cpp)
    libbenchmark-dev        # Google Benchmark, for bench/bench_actions
)
# What the tests add.
test_packages=(
    qt6-base-private-dev    # Qt's platform interface: the accessibility tests switch it on
    desktop-file-utils      # desktop-file-validate checks the desktop entry
    appstream               # appstreamcli checks the AppStream metadata
    valgrind                # memcycle_valgrind: one session under the memory checker
    "clang-$clang"          # the libFuzzer targets
    "libclang-rt-$clang-dev" # clang's libFuzzer and sanitizer runtimes
    xvfb                    # an X display for tools/fresh-check.sh and bench/startup.py
    xauth                   # xvfb-run, to start the program by hand on a machine without a display
    x11-utils               # tools/fresh-check.sh finds the window (xwininfo, xprop)
    xdotool                 # keys and clicks: tools/fresh-check.sh (Alt+B), the screen reader tests
    openbox                 # a window manager that frames the window: tests/display/window_fit.py
    metacity                # the desktop test (tests/display/desktops.py): metacity under X11
    mutter                  # the desktop test: GNOME's mutter under X11 and nested Wayland
    kwin-x11                # the desktop test: KDE's kwin under X11
    kwin-wayland            # the desktop test: KDE's kwin on Wayland (virtual output)
    kwin-style-breeze       # the desktop test: kwin's Breeze title bar, as KDE draws it
    weston                  # the desktop test: weston headless (weston-debug's scene graph)
    libglib2.0-bin          # the desktop test: gdbus loads the KWin script that reads the frame
    python3                 # bench/startup.py
    fonts-noto-core         # the font tests: Noto Sans
    fonts-liberation2       # the font tests: Liberation Sans
    fonts-freefont-ttf      # the font tests: FreeSans
    fonts-cantarell         # the font tests: Cantarell
    orca                    # the screen reader tests (tests/a11y): the reader whose speech they check
    speech-dispatcher       # the screen reader tests: Orca's speech server (kept from starting)
    at-spi2-core            # the screen reader tests: the accessibility bus and its registry
    dbus-daemon             # the screen reader tests: a D-Bus session bus of their own
    dbus-bin                # the screen reader tests: dbus-send, to see when the bus is up
    python3-pyatspi         # the screen reader tests: read the program as Orca does
    locales                 # the screen reader tests: Orca in German and in English, each in its locale
    "clang-format-$clang"   # the layout check of the sources (tools/check-format.sh)
    sway                    # the Wayland tests (tests/wayland): a real compositor, headless
    grim                    # the Wayland tests: screenshots of the compositor's output
    wtype                   # the Wayland tests: keys through the compositor's virtual keyboard
    reuse                   # reuse_lint: every file's copyright and licence
)
# What the Windows build adds (tools/windows/): the cross compiler, Wine for its tests, the
# installer's builder, and the tools of its tests. Qt for Windows is built from Debian's
# own source package, fetched through a private apt state and checked against Debian's
# archive keyring (tools/windows/qt.sh).
windows_packages=(
    g++-mingw-w64-x86-64-posix # the MinGW-w64 cross compiler for 64-bit Windows
    perl                    # Qt 6.4's build generates its headers with a Perl script (syncqt)
    dpkg-dev                # dpkg-source unpacks Qt's source package and applies Debian's patches
    debian-archive-keyring  # the keys that Qt's source package is checked against
    wine                    # the Windows program and its tests under Wine
    wine64                  # Wine for 64-bit Windows programs
    fonts-wine              # Wine's own fonts, for the installer's and Windows' dialogs
    nsis                    # the installer (makensis, with its 64-bit stubs)
    wixl                    # the MSI package, from its WiX source
    msitools                # msibuild mends two things in the MSI package that wixl leaves out; msiinfo reads it in the tests
    zip                     # the portable zip
    xvfb                    # an X display for the tests of the Windows program
    xdotool                 # keys for the zipped program and the installer under Wine
    x11-apps                # xwd: the screen's pixels, where the test reads the sum
    python3                 # the tests of the zipped program, the installer and the MSI package
    python3-pefile          # the tests read the manifests and version information of the .exe files
    fonts-noto-core         # the register's column test measures these families too
    fonts-liberation2
    fonts-freefont-ttf
    fonts-cantarell
)
# The locales the screen reader tests speak in (see below).
test_locales=(de_DE.UTF-8 en_US.UTF-8)
# The test build treats compiler warnings as errors, so that a new one fails it. "run"
# builds what it starts, the program and the benchmarks, and leaves the suites to "test":
# the warnings setting changes every compile command, so "test" builds everything again
# anyway, and the suites would be built twice.
werror=OFF
testing=OFF
if [ "$mode" != run ]; then
    werror=ON
    testing=ON
fi
# Qt for Windows is built with the host's Qt tools, which must be Qt's own version: Debian
# 12's Qt 6.4.2, whose source package builds with Debian 12's MinGW. On Debian 13 its own
# qt6-base 6.8.2 did build for Windows with its own MinGW in a trial (with Direct2D and
# DirectWrite 3 left on), but the program, its tests under that release's Wine and the
# packages have not been tried there, so the command stops on Debian 13 instead.
if [ "$mode" = windows ] && [ "$os_codename" != bookworm ]; then
    echo "tools/setup.sh windows builds on Debian 12 (bookworm) only: Qt for Windows is built" >&2
    echo "from Debian 12's qt6-base 6.4.2 with that release's MinGW and its host Qt 6.4.2." >&2
    echo "This system is ${os_name:-unknown}. Build the Windows program on Debian 12." >&2
    exit 2
fi
packages=("${run_packages[@]}")
case "$mode" in
test) packages+=("${test_packages[@]}") ;;
windows) packages+=("${windows_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing: ${missing[*]}"
    # Another apt (an automatic update, say) may hold the package lock for a while: wait
    # for it instead of failing at once.
    lock=(-o DPkg::Lock::Timeout=600)
    $sudo apt-get "${lock[@]}" update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# The screen reader tests run Orca in German and in English, each in a real locale of its
# language, as a pupil's desktop has it: Orca's role and state words ("Tabelle",
# "Kontrollkästchen") follow the locale, not the language alone. A missing locale is
# enabled in /etc/locale.gen, where Debian keeps it across upgrades, and locale-gen runs
# only then.
if [ "$mode" = test ]; then
    locales_missing=()
    available=$(locale -a 2>/dev/null || true)
    for l in "${test_locales[@]}"; do
        grep -qix "${l%.UTF-8}.utf8" <<<"$available" || locales_missing+=("$l")
    done
    if [ ${#locales_missing[@]} -gt 0 ]; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        echo "Generating the locales: ${locales_missing[*]}"
        for l in "${locales_missing[@]}"; do
            if grep -qE "^# *$l UTF-8\$" /etc/locale.gen 2>/dev/null; then
                $sudo sed -i -E "s/^# *($l UTF-8)\$/\1/" /etc/locale.gen
            elif ! grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null; then
                echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
            fi
        done
        $sudo locale-gen
    fi
fi

if [ "$mode" = windows ]; then
    PLUS_JOBS=${PLUS_JOBS:-$jobs} exec bash tools/windows/build.sh
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUS_REQUIRE="$mode" \
    -DPLUS_WERROR="$werror" -DBUILD_TESTING="$testing" -DPLUS_CLANG_VERSION="$clang"
cmake --build build -j "$jobs"

if [ "$mode" = run ]; then
    # Without a display (a login over SSH, a terminal outside the desktop) the program says
    # so itself and ends with 69; the build is done all the same, so this says where it is.
    rc=0
    build/adder/plussieren || rc=$?
    if [ "$rc" -eq 69 ]; then
        echo
        echo "The build is done: the program is $PWD/build/adder/plussieren"
        echo "This terminal has no display to show its window on. To start it, open a terminal"
        echo "in a desktop session (X11 or Wayland) on this machine and run:"
        echo "    $PWD/build/adder/plussieren"
        exit 0
    fi
    exit "$rc"
fi

ctest --test-dir build --output-on-failure -j "$jobs"

# Any sanitizer report ends the program with an error, so the test that ran it fails.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The same suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# The benchmarks, which no test runs, are built once, in build/.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_SANITIZERS=ON \
    -DPLUS_REQUIRE=test -DPLUS_WERROR=ON -DBUILD_BENCHMARKS=OFF -DPLUS_CLANG_VERSION="$clang"
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzz targets: first their seed corpora are replayed (ctest), then each one fuzzes
# for a minute (PLUS_FUZZ_SECONDS; 0 skips this part). Each run works on a copy of its
# corpus, so the committed seeds stay as they are; inputs that crash a target are kept in
# fuzz-out/.
CC=clang-$clang CXX=clang++-$clang cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DENABLE_FUZZING=ON -DPLUS_REQUIRE=test -DPLUS_WERROR=ON -DPLUS_CLANG_VERSION="$clang"
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"

fuzz_seconds=${PLUS_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -le 0 ]; then
    echo "Timed fuzzing skipped (PLUS_FUZZ_SECONDS=$fuzz_seconds)"
    exit 0
fi
mkdir -p fuzz-out
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    cp -r "fuzz/corpus/${name#fuzz_}" "$work/$name"
    echo "Fuzzing $name for ${fuzz_seconds}s"
    if ! "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=5 -rss_limit_mb=2048 \
        -artifact_prefix="fuzz-out/$name-" -print_final_stats=1 "$work/$name" \
        >"fuzz-out/$name.log" 2>&1; then
        tail -n 60 "fuzz-out/$name.log" >&2
        echo "$name found a failing input; it is kept in fuzz-out/ (log: fuzz-out/$name.log)" >&2
        exit 1
    fi
    grep -E '^Done [0-9]+ runs' "fuzz-out/$name.log" | sed "s/^/$name: /"
done
