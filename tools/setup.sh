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

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libqt6svg6 libgl-dev
    # The window's font: the layout's "MS Sans Serif" stands for DejaVu Sans.
    fonts-dejavu-core
)
if [ "$mode" = test ]; then
    # Private Qt headers let the accessibility tests switch accessibility on; the
    # validators check the desktop metadata; valgrind checks one session's memory; clang
    # and its runtime libraries build the libFuzzer targets.
    packages+=(xvfb xauth qt6-base-private-dev desktop-file-utils appstream valgrind
        clang-14 libclang-rt-14-dev)
    # The font tests draw the window in each of these families, too.
    packages+=(fonts-noto-core fonts-liberation2 fonts-freefont-ttf fonts-cantarell)
    # The screen reader tests (tests/a11y):
    packages+=(
        orca              # the screen reader whose speech they check
        speech-dispatcher # Orca's speech server (the tests keep it from starting)
        at-spi2-core      # the accessibility bus and its registry
        dbus-daemon       # a D-Bus session bus of their own
        dbus-bin          # dbus-send, to see when the accessibility bus is up
        python3-pyatspi   # reads the program as Orca does
        xdotool           # keys and mouse clicks
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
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
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENABLE_SANITIZERS=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The fuzz targets: first their seed corpora are replayed (ctest), then each one fuzzes
# for a minute. Each run works on a copy of its corpus, so the committed seeds stay as
# they are; inputs that crash a target are kept in fuzz-out/.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DENABLE_FUZZING=ON
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"

fuzz_seconds=60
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
