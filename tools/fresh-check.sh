#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's two set-up commands and the Debian package, tried where a new user and
# Debian's build machines try them: on brand-new Debian systems of one release (minimal
# root file systems made by fresh-debian, nothing installed beyond the base system), from
# a clone of the committed HEAD. CI runs it once for Debian 12 (bookworm) and once for
# Debian 13 (trixie).
#
# The user's new system, in the order a new user goes:
#   1. bash tools/setup.sh run  installs the run packages, builds the program and the
#      benchmarks and starts the program on an Xvfb display of this machine. Its window
#      "Plussieren" must appear; it is closed with Alt+B ("&Beenden"), and the program must
#      end with exit code 0.
#   2. bash tools/setup.sh test  adds the test packages and runs the whole test command;
#      the fuzzers fuzz for --fuzz-seconds each (default 0: their seed corpora are still
#      replayed).
# A build machine's new system, at the same time as the user's:
#   3. The release tarball and the source package, made as HACKING.md says (git archive,
#      which leaves debian/ out; dpkg-source -b), unpacked again with dpkg-source -x.
#      Its Build-Depends are installed as Debian's build machines (sbuild) read them:
#      of each group of alternatives only the first, and each must exist in this
#      release. dpkg-buildpackage -us -uc -b then builds the package as a user who is not
#      root, running the suites that need no display (debian/rules); the package's
#      version must be CMake's project version, and lintian --pedantic must find no
#      error and no warning (overrides are listed, each with its reason).
# A third new system, in which nothing but the package gets installed, after the second:
#   4. apt-get install ./plussieren_*.deb (apt brings the dependencies), then
#      /usr/bin/plussieren and the desktop entry's Exec line each show the window, and
#      apt-get remove leaves no file of the package behind.
#   5. The package's autopkgtest (debian/tests) on that package and the source package,
#      with autopkgtest's null runner: it installs the test's own dependencies, and the
#      installed program adds 10 and 7 on an X server of its own.
#
# The program inside reaches an Xvfb display outside through X's abstract socket (the new
# systems share this machine's network namespace), so no X server or X tool is installed
# in them: they would bring X libraries with them and could hide a missing package. The
# window is watched from outside with xwininfo and closed with xdotool.
#
#   tools/fresh-check.sh [--repo DIR] [--suite NAME] [--fuzz-seconds N]
#
# DIR defaults to the repository this script is in; its committed HEAD is what gets
# checked. NAME is the Debian release, bookworm (the default) or trixie. Needs root, Xvfb,
# x11-utils, xdotool and git here, and fresh-debian, looked for in ../shared/tools next
# to the repository unless FRESH_DEBIAN names it. Each run has X displays of its own, so
# runs for both releases can go side by side. Logs go to fresh-out/NAME/. Exit status 0
# means every step passed.
set -euo pipefail

suite=bookworm
say() { echo "fresh-check[$suite]: $*"; }
# Sets cpu to the processor time, in seconds, that this shell's finished children have
# used so far (bash's times), which shows what each step costs on a machine with few
# cores. It runs in this shell: a subshell would count only children of its own.
cpu_now() {
    local f=${TMPDIR:-/tmp}/fresh-check-times.$BASHPID
    times >"$f"
    cpu=$(awk 'END { s = 0; for (i = 1; i <= 2; i++) { split($i, a, /[ms]/); s += a[1] * 60 + a[2] } printf "%.0f", s }' "$f")
    rm -f "$f"
}
fail() {
    echo "fresh-check[$suite]: FAILED: $*" >&2
    exit 1
}

# ---- Inside the new systems --------------------------------------------------------

inside_user() {
    local display=$1 fuzz_seconds=$2 t rc
    cd "$(dirname "$0")/.."

    say "step 1: bash tools/setup.sh run (DISPLAY=$display)"
    t=$SECONDS
    rc=0
    DISPLAY=$display timeout 2700 bash tools/setup.sh run || rc=$?
    [ "$rc" -eq 0 ] || fail "bash tools/setup.sh run ended with exit code $rc"
    local cpu before
    cpu_now
    say "step 1: bash tools/setup.sh run: exit 0 after $((SECONDS - t)) s ($cpu s of processor time)"
    before=$cpu

    say "step 2: bash tools/setup.sh test (PLUS_FUZZ_SECONDS=$fuzz_seconds)"
    t=$SECONDS
    rc=0
    PLUS_FUZZ_SECONDS=$fuzz_seconds timeout 3600 bash tools/setup.sh test || rc=$?
    [ "$rc" -eq 0 ] || fail "bash tools/setup.sh test ended with exit code $rc"
    cpu_now
    say "step 2: bash tools/setup.sh test: exit 0 after $((SECONDS - t)) s ($((cpu - before)) s of processor time)"
}

# The Build-Depends of the unpacked source in the current folder, as Debian's build
# machines resolve them (sbuild with its default resolver, apt): reduced to this
# architecture and to no build profile, and of each group of alternatives only the
# first. Prints one line "depends: ..." with what is to be installed, then a line
# "dropped: GROUP" for each group whose other alternatives are left out.
first_alternatives() {
    PLUS_ARCH=$(dpkg --print-architecture) perl -MDpkg::Control::Info -MDpkg::Deps -e '
        my $control = Dpkg::Control::Info->new("debian/control");
        my $source = $control->get_source();
        my (@depends, @dropped);
        for my $field (qw(Build-Depends Build-Depends-Arch Build-Depends-Indep)) {
            next unless defined $source->{$field};
            my $deps = deps_parse($source->{$field}, build_dep => 1, reduce_arch => 1,
                                  host_arch => $ENV{PLUS_ARCH}, reduce_profiles => 1,
                                  build_profiles => []);
            die "debian/control: $field does not parse\n" unless defined $deps;
            for my $group ($deps->get_deps()) {
                my @alternatives = $group->isa("Dpkg::Deps::OR") ? $group->get_deps() : ($group);
                push @depends, "$alternatives[0]";
                push @dropped, "$group" if @alternatives > 1;
            }
        }
        print "depends: ", join(", ", @depends), "\n";
        print "dropped: $_\n" for @dropped;
    '
}

inside_source() {
    local t rc version src build deb
    cd "$(dirname "$0")/.."
    version=$(sed -n 's/^project(Plussieren VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)

    say "step 3: the release tarball and the source package, as HACKING.md says"
    t=$SECONDS
    apt-get update >/root/apt-update.log 2>&1 || { tail -n 20 /root/apt-update.log >&2; fail "apt-get update failed"; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends dpkg-dev >/dev/null ||
        fail "apt-get install dpkg-dev failed"
    src=/root/src
    mkdir -p "$src"
    git archive --format=tar.gz --prefix="plussieren-$version/" -o "$src/plussieren_$version.orig.tar.gz" HEAD
    if tar -tzf "$src/plussieren_$version.orig.tar.gz" | grep -q "^plussieren-$version/debian/"; then
        fail "the release tarball holds debian/ (.gitattributes should leave it out)"
    fi
    tar -xzf "$src/plussieren_$version.orig.tar.gz" -C "$src"
    git archive --format=tar --prefix=debian/ HEAD:debian | tar -x -C "$src/plussieren-$version"
    (cd "$src" && dpkg-source -b "plussieren-$version") >/root/dpkg-source.log 2>&1 ||
        { cat /root/dpkg-source.log >&2; fail "dpkg-source -b failed"; }
    rm -rf "${src:?}/plussieren-$version"
    say "step 3: $(cd "$src" && ls | tr '\n' ' ')"

    # Unpacked and built as a user who is not root, as on Debian's build machines.
    useradd --create-home builder
    build=/home/builder/build
    install -d -o builder -g builder "$build"
    cp "$src"/plussieren_* "$build/"
    chown builder:builder "$build"/*
    su builder -c "cd $build && dpkg-source -x plussieren_*.dsc plussieren-$version" >/root/dpkg-source-x.log 2>&1 ||
        { cat /root/dpkg-source-x.log >&2; fail "dpkg-source -x failed"; }

    local reduced depends group
    reduced=$(cd "$build/plussieren-$version" && first_alternatives) || fail "the Build-Depends do not parse"
    depends=$(printf '%s\n' "$reduced" | sed -n 's/^depends: //p')
    while IFS= read -r group; do
        say "step 3: Build-Depends '$group': a build machine takes only '${group%% |*}'"
    done < <(printf '%s\n' "$reduced" | sed -n 's/^dropped: //p')
    # The build dependencies, as sbuild installs them: one package that depends on them
    # (and on build-essential), installed by apt without recommended packages. A package
    # that this release does not have stops it, named by apt, as on a build machine.
    mkdir -p /root/build-deps/DEBIAN
    cat >/root/build-deps/DEBIAN/control <<EOF
Package: plussieren-build-deps
Version: $version
Architecture: all
Maintainer: fresh-check <fresh-check@invalid>
Depends: build-essential, $depends
Description: the Build-Depends of plussieren as Debian's build machines read them
EOF
    dpkg-deb --build /root/build-deps /root/plussieren-build-deps.deb >/dev/null
    rc=0
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends /root/plussieren-build-deps.deb \
        >/root/build-deps.log 2>&1 || rc=$?
    if [ "$rc" -ne 0 ]; then
        tail -n 30 /root/build-deps.log >&2
        fail "the Build-Depends cannot be installed as Debian's build machines install them" \
            "(only the first of each group of alternatives; apt's reason above)"
    fi
    say "step 3: Build-Depends installed: $depends"

    rc=0
    su builder -c "cd $build/plussieren-$version && DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc -b" \
        >/root/dpkg-buildpackage.log 2>&1 || rc=$?
    mkdir -p /root/out
    cp /root/dpkg-buildpackage.log /root/out/
    [ "$rc" -eq 0 ] || { tail -n 80 /root/dpkg-buildpackage.log >&2; fail "dpkg-buildpackage -us -uc -b failed (exit code $rc)"; }
    local suites
    suites=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' /root/dpkg-buildpackage.log)
    [ -n "$suites" ] || fail "the package build ran no test suite"
    deb=$(cd "$build" && ls plussieren_*.deb)
    local package_version
    package_version=$(dpkg-deb -f "$build/$deb" Version)
    [ "${package_version%-*}" = "$version" ] ||
        fail "the package's version $package_version is not CMake's project version $version"
    cp "$build/$deb" "$build"/plussieren_*.buildinfo "$src"/* /root/out/
    local cpu
    cpu_now
    say "step 3: built $deb (version $package_version) in $((SECONDS - t)) s ($cpu s of processor time); the build ran $suites suites"

    t=$SECONDS
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends lintian >/dev/null ||
        fail "apt-get install lintian failed"
    # What lintian says of the source and the binary package, pedantic, overrides and
    # their reasons included (the tags in the log here, everything in lintian.txt); then
    # its verdict, from a run without showing them (Debian 12's lintian counts an
    # overridden warning as a warning when it shows the overrides).
    local checked=("$build"/plussieren_*.dsc "$build/$deb" "$build"/plussieren_*.buildinfo)
    # lintian runs as the user who built the package, as it asks.
    su builder -c "cd $build && lintian --pedantic --info --display-experimental --show-overrides ${checked[*]}" \
        >/root/out/lintian.txt 2>&1 || true
    grep -E '^[EWIPXOC]: ' /root/out/lintian.txt | sed "s/^/fresh-check[$suite]: lintian: /" || true
    rc=0
    su builder -c "cd $build && lintian --fail-on error,warning ${checked[*]}" >/dev/null 2>&1 || rc=$?
    [ "$rc" -eq 0 ] || tail -n 20 /root/out/lintian.txt >&2
    [ "$rc" -eq 0 ] || fail "lintian $(lintian --version) found errors or warnings (exit code $rc)"
    say "step 3: $(lintian --version): no error, no warning, in $((SECONDS - t)) s"
}

inside_package() {
    local display=$1 t rc deb dsc entry exec_line f
    cd "$(dirname "$0")"
    deb=$(ls plussieren_*.deb)
    dsc=$(ls plussieren_*.dsc)

    say "step 4: apt-get install ./$deb"
    t=$SECONDS
    local before
    before=$(dpkg-query -W -f='${Package}\n' | wc -l)
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb" || fail "apt-get install ./$deb failed"
    say "step 4: installed with $(($(dpkg-query -W -f='${Package}\n' | wc -l) - before - 1)) dependencies in $((SECONDS - t)) s"
    dpkg -L plussieren >/root/plussieren.files

    [ -x /usr/bin/plussieren ] || fail "the package installs no /usr/bin/plussieren"
    # The recommended SVG icon engine came along, from whichever package this release
    # keeps it in (debian/control's Recommends).
    compgen -G '/usr/lib/*/qt6/plugins/iconengines/libqsvgicon.so' >/dev/null ||
        fail "apt installed no SVG icon engine with the package (Recommends)"
    say "step 4: the recommended SVG icon engine is installed, from $(dpkg-query -S '/usr/lib/*/qt6/plugins/iconengines/libqsvgicon.so' | cut -d: -f1)"
    say "step 4: starting /usr/bin/plussieren"
    rc=0
    DISPLAY=$display timeout 900 /usr/bin/plussieren || rc=$?
    [ "$rc" -eq 0 ] || fail "/usr/bin/plussieren ended with exit code $rc"

    entry=/usr/share/applications/de.plussieren.Plussieren.desktop
    [ -f "$entry" ] || fail "the package installs no $entry"
    exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
    # Field codes (%f, %U, ...) are the launcher's to fill in; with no file given they
    # stand for nothing.
    exec_line=$(printf '%s' "$exec_line" | sed 's/ *%[fFuUdDnNickvm]//g')
    say "step 4: starting the desktop entry's Exec line: $exec_line"
    rc=0
    DISPLAY=$display timeout 300 sh -c "$exec_line" || rc=$?
    [ "$rc" -eq 0 ] || fail "the Exec line '$exec_line' ended with exit code $rc"

    say "step 4: apt-get remove plussieren"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y plussieren || fail "apt-get remove plussieren failed"
    if dpkg-query -W -f='${Status}' plussieren 2>/dev/null | grep -q 'installed$'; then
        fail "plussieren is still installed after apt-get remove"
    fi
    # A file of the package still there is left behind; so is an empty directory that
    # no other package owns.
    local left=()
    while read -r f; do
        [ "$f" = "/." ] && continue
        [ -e "$f" ] || [ -L "$f" ] || continue
        if [ -d "$f" ] && [ ! -L "$f" ]; then
            if [ -z "$(ls -A "$f")" ] && ! dpkg-query -S "$f" >/dev/null 2>&1; then
                left+=("$f/")
            fi
        else
            left+=("$f")
        fi
    done </root/plussieren.files
    [ ${#left[@]} -eq 0 ] || fail "apt-get remove left behind: ${left[*]}"
    say "step 4: removed; none of its $(grep -cv '^/\.$' /root/plussieren.files) paths is left"

    say "step 5: autopkgtest $deb $dsc -- null"
    t=$SECONDS
    # dpkg-dev unpacks the source package for autopkgtest.
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends autopkgtest dpkg-dev >/dev/null ||
        fail "apt-get install autopkgtest failed"
    rc=0
    autopkgtest "./$deb" "./$dsc" -- null >/root/autopkgtest.log 2>&1 || rc=$?
    sed -n '/@@@@ summary/,$p' /root/autopkgtest.log | sed "s/^/fresh-check[$suite]: autopkgtest: /"
    [ "$rc" -eq 0 ] || { tail -n 40 /root/autopkgtest.log >&2; fail "autopkgtest ended with exit code $rc"; }
    say "step 5: autopkgtest passed in $((SECONDS - t)) s"
}

case "${1:-}" in
inside-user)
    suite=$4
    inside_user "$2" "$3"
    exit 0
    ;;
inside-source)
    suite=$2
    inside_source
    exit 0
    ;;
inside-package)
    suite=$3
    inside_package "$2"
    exit 0
    ;;
esac

# ---- On this machine -----------------------------------------------------------------

self=$(readlink -f "$0")
repo=$(git -C "$(dirname "$self")" rev-parse --show-toplevel)
fuzz_seconds=0
while [ $# -gt 0 ]; do
    case "$1" in
    --repo)
        repo=$(cd "$2" && pwd)
        shift 2
        ;;
    --suite)
        suite=$2
        shift 2
        ;;
    --fuzz-seconds)
        fuzz_seconds=$2
        shift 2
        ;;
    *)
        echo "usage: $0 [--repo DIR] [--suite bookworm|trixie] [--fuzz-seconds N]" >&2
        exit 2
        ;;
    esac
done

[ "$(id -u)" -eq 0 ] || fail "needs root (fresh-debian makes a root file system)"
need() {
    command -v "$1" >/dev/null || fail "$1 is missing here: install the Debian package $2 (.ci/run does)"
}
need Xvfb xvfb
need xwininfo x11-utils
need xdotool xdotool
need git git

fresh=${FRESH_DEBIAN:-}
if [ -z "$fresh" ]; then
    for f in "$repo/../shared/tools/fresh-debian" /work/shared/tools/fresh-debian; do
        if [ -x "$f" ]; then
            fresh=$f
            break
        fi
    done
fi
[ -n "$fresh" ] && [ -x "$fresh" ] || fail "fresh-debian not found (looked in ../shared/tools; set FRESH_DEBIAN)"

out=$repo/fresh-out/$suite
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
xvfb_pids=()
lane_pids=()
cleanup() {
    # A lane still going when this script stops is ended; it ends its own fresh-debian
    # run with everything that started (see lane_cleanup).
    local pid
    for pid in "${lane_pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${lane_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    for pid in "${xvfb_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

say "checking $(git -C "$repo" log -1 --format='%h %s') from $repo"
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    say "note: changes not committed in $repo are not part of the check"
fi

# start_xvfb NAME: a display of its own (Xvfb chooses a free number and reports it),
# printed as :N.
start_xvfb() {
    local name=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display-$name" >"$out/xvfb-$name.log" 2>&1 &
    xvfb_pids+=("$!")
    for _ in $(seq 100); do
        [ -s "$work/display-$name" ] && break
        kill -0 "${xvfb_pids[-1]}" 2>/dev/null || fail "Xvfb did not start (log: $out/xvfb-$name.log)"
        sleep 0.1
    done
    [ -s "$work/display-$name" ] || fail "Xvfb reported no display number"
}
start_xvfb user
start_xvfb package
display_user=":$(head -n 1 "$work/display-user")"
display_package=":$(head -n 1 "$work/display-package")"
say "Xvfb on displays $display_user (the user's system) and $display_package (the package's)"

# What each lane has running: its fresh-debian run (run_pid) and that run's log (log);
# a root file system kept by --keep is named in kept_log.
run_pid=""
log=""
kept_log=""
# kept_root LOG: the root file system that fresh-debian --keep reports in LOG, if any.
kept_root() {
    sed -n 's/^fresh-debian: root file system kept in \(\/.*fresh-debian-root\.[A-Za-z0-9]*\)$/\1/p' "$1" |
        tail -n 1
}
lane_cleanup() {
    # A run still going when the lane stops is ended with everything it started
    # (timeout gives it a process group of its own); fresh-debian then cleans up.
    if [ -n "$run_pid" ] && kill -0 "$run_pid" 2>/dev/null; then
        kill -TERM -- "-$run_pid" 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
    fi
    if [ -n "$kept_log" ]; then
        local root
        root=$(kept_root "$kept_log")
        [ -z "$root" ] || [ ! -d "$root" ] || rm -rf --one-file-system "$root"
    fi
}
lane_start() {
    trap lane_cleanup EXIT
    trap 'exit 143' TERM
}

# show_and_close WHAT LIMIT DISPLAY: waits up to LIMIT seconds for the window
# "Plussieren" of WHAT on DISPLAY, which runs inside the lane's current fresh-debian run
# (run_pid, logging to log), and closes it with Alt+B, as a user would. The program must
# then end.
show_and_close() {
    local what=$1 limit=$2 display=$3 t=$SECONDS wid="" size program_pid
    while :; do
        wid=$(xwininfo -display "$display" -root -tree 2>/dev/null |
            awk '$2 == "\"Plussieren\":" { print $1; exit }')
        if [ -n "$wid" ] && xwininfo -display "$display" -id "$wid" 2>/dev/null | grep -q IsViewable; then
            break
        fi
        if ! kill -0 "$run_pid" 2>/dev/null; then
            tail -n 60 "$log" >&2
            fail "$what ended before its window \"Plussieren\" appeared (log: $log)"
        fi
        if [ $((SECONDS - t)) -ge "$limit" ]; then
            tail -n 60 "$log" >&2
            fail "$what showed no window \"Plussieren\" within $limit s (log: $log)"
        fi
        sleep 1
    done
    size=$(xwininfo -display "$display" -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    # The new system shares this machine's process numbers, so the window's process can
    # be watched from here. (Its window number cannot: the X server hands the same
    # numbers to the next program that connects.)
    program_pid=$(xprop -display "$display" -id "$wid" _NET_WM_PID | sed -n 's/.* = \([0-9]*\)$/\1/p')
    [ -n "$program_pid" ] || fail "$what: the window names no process (_NET_WM_PID)"
    say "$what: window \"Plussieren\" ($size, process $program_pid) is shown," \
        "$((SECONDS - t)) s after the start; closing it with Alt+B"
    DISPLAY=$display timeout 20 xdotool windowfocus --sync "$wid" key alt+b ||
        say "xdotool could not send Alt+B"
    for _ in $(seq 30); do
        kill -0 "$program_pid" 2>/dev/null || return 0
        sleep 1
    done
    kill "$program_pid" 2>/dev/null || true
    fail "$what did not end within 30 s of Alt+B; ended it with SIGTERM (log: $log)"
}

# finish WHAT: waits for the lane's fresh-debian run and checks its exit status.
finish() {
    local what=$1 rc=0
    wait "$run_pid" || rc=$?
    run_pid=""
    grep '^fresh-check\[' "$log" || true
    if [ "$rc" -ne 0 ]; then
        tail -n 60 "$log" >&2
        fail "$what: exit code $rc (log: $log)"
    fi
}

# The user's system: the README's two commands.
user_lane() {
    lane_start
    local t=$SECONDS
    log=$out/user.log
    say "the user's new system: setup.sh run, setup.sh test (log: $log)"
    timeout 7200 "$fresh" --suite "$suite" --repo "$repo" -- \
        bash tools/fresh-check.sh inside-user "$display_user" "$fuzz_seconds" "$suite" >"$log" 2>&1 &
    run_pid=$!
    show_and_close "bash tools/setup.sh run" 2400 "$display_user"
    finish "the user's new system"
    local cpu
    cpu_now
    say "the user's new system passed in $((SECONDS - t)) s ($cpu s of processor time)"
}

# A build machine's system, then the package's own: the source package built and checked,
# then the package alone, from a scratch repository that holds it, the source package and
# this script.
package_lane() {
    lane_start
    local t=$SECONDS root deb
    log=$out/build.log
    kept_log=$log
    say "a build machine's new system: the source package from the release tarball, built with its first alternatives, lintian (log: $log)"
    timeout 3600 "$fresh" --keep --suite "$suite" --repo "$repo" -- \
        bash tools/fresh-check.sh inside-source "$suite" >"$log" 2>&1 &
    run_pid=$!
    finish "the build machine's new system"
    root=$(kept_root "$log")
    [ -n "$root" ] || fail "fresh-debian did not say where it kept the root file system"
    mkdir "$work/pkg"
    cp "$root"/root/out/* "$out/"
    (cd "$root/root/out" && cp plussieren_*.deb plussieren_*.dsc plussieren_*.tar.* "$work/pkg/")
    rm -rf --one-file-system "$root"
    kept_log=""
    local cpu before
    cpu_now
    say "the build machine's new system passed in $((SECONDS - t)) s ($cpu s of processor time)"
    before=$cpu

    t=$SECONDS
    log=$out/package.log
    cp "$self" "$work/pkg/"
    git -C "$work/pkg" init -q
    git -C "$work/pkg" add .
    git -C "$work/pkg" -c user.name=fresh-check -c user.email=fresh-check@invalid commit -q -m "package check"
    say "the package's new system: the package alone, then its autopkgtest (log: $log)"
    timeout 1800 "$fresh" --suite "$suite" --repo "$work/pkg" -- \
        bash fresh-check.sh inside-package "$display_package" "$suite" >"$log" 2>&1 &
    run_pid=$!
    show_and_close "/usr/bin/plussieren" 900 "$display_package"
    show_and_close "the desktop entry's Exec line" 120 "$display_package"
    finish "the package's new system"
    cpu_now
    say "the package's new system passed in $((SECONDS - t)) s ($((cpu - before)) s of processor time)"
}

total=$SECONDS
# The base system is made once, before the lanes each unpack a copy of it.
"$fresh" --suite "$suite" --repo "$repo" -- true >"$out/base.log" 2>&1 ||
    { tail -n 20 "$out/base.log" >&2; fail "fresh-debian could not make the base system (log: $out/base.log)"; }
say "the base system is ready after $((SECONDS - total)) s"

user_lane &
lane_pids+=("$!")
package_lane &
lane_pids+=("$!")
failed=0
for pid in "${lane_pids[@]}"; do
    wait "$pid" || failed=1
done
lane_pids=()
[ "$failed" -eq 0 ] || fail "see the lines above"
say "all steps passed in $((SECONDS - total)) s"
