#!/usr/bin/env bash
# Installs what this machine is missing (Debian 12), builds Plussieren, and then either
# starts it ("run") or runs the whole test suite headless ("test").
set -euo pipefail

mode=${1:-run}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

cd "$(dirname "$0")/.."
jobs=$(nproc)

# What building and running needs: the program, its benchmarks and its Debian package.
# The build is configured with PLUS_REQUIRE set to the mode, so CMake stops and names the
# package when something used is not installed (see the top CMakeLists.txt); CI runs both
# modes on a new Debian 12 system (tools/fresh-check.sh), so nothing missing here can hide.
run_packages=(
    cmake                   # the build
    ninja-build             # the build
    g++                     # the build
    pkg-config              # Qt's CMake files find xkbcommon through it
    qt6-base-dev            # Qt 6 Widgets; brings the platform plugins (qt6-qpa-plugins)
    libgl-dev               # the OpenGL headers Qt's CMake files look for
    libqt6svg6              # Qt's SVG icon engine, for the window icon
    qt6-translations-l10n   # Qt's own texts in German
    fonts-dejavu-core       # DejaVu Sans, the window's font
    libbenchmark-dev        # Google Benchmark, for bench/bench_actions
    dpkg-dev                # cpack -G DEB: dpkg-shlibdeps finds the package's dependencies
    file                    # cpack -G DEB: dpkg-shlibdeps is run only on files it calls ELF
)
# What the tests add.
test_packages=(
    qt6-base-private-dev    # Qt's platform interface: the accessibility tests switch it on
    desktop-file-utils      # desktop-file-validate checks the desktop entry
    appstream               # appstreamcli checks the AppStream metadata
    valgrind                # memcycle_valgrind: one session under the memory checker
    clang-14                # the libFuzzer targets
    libclang-rt-14-dev      # clang's libFuzzer and sanitizer runtimes
    xvfb                    # an X display for tools/fresh-check.sh and bench/startup.py
    xauth                   # xvfb-run, to start the program by hand on a machine without a display
    x11-utils               # tools/fresh-check.sh finds the window (xwininfo, xprop)
    xdotool                 # keys and clicks: tools/fresh-check.sh (Alt+B), the screen reader tests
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
    clang-format-14         # the layout check of the sources (tools/check-format.sh)
)
# The test build treats compiler warnings as errors, so that a new one fails it.
werror=OFF
[ "$mode" = run ] || werror=ON
packages=("${run_packages[@]}")
[ "$mode" = run ] || packages+=("${test_packages[@]}")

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

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLUS_REQUIRE="$mode" \
    -DPLUS_WERROR="$werror"
cmake --build build -j "$jobs"

if [ "$mode" = run ]; then
    exec build/adder/plussieren
fi

ctest --test-dir build --output-on-failure -j "$jobs"

# Any sanitizer report ends the program with an error, so the test that ran it fails.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The same suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_SANITIZERS=ON \
    -DPLUS_REQUIRE=test -DPLUS_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzz targets: first their seed corpora are replayed (ctest), then each one fuzzes
# for a minute (PLUS_FUZZ_SECONDS; 0 skips this part). Each run works on a copy of its
# corpus, so the committed seeds stay as they are; inputs that crash a target are kept in
# fuzz-out/.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DENABLE_FUZZING=ON -DPLUS_REQUIRE=test -DPLUS_WERROR=ON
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
