#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's two set-up commands and the Debian package, tried where a new user tries
# them: on a brand-new Debian system of one release (a minimal root file system made by
# fresh-debian, nothing installed beyond the base system), from a clone of the committed
# HEAD. CI runs it once for Debian 12 (bookworm) and once for Debian 13 (trixie).
#
# First new system, in the order a new user would go:
#   1. bash tools/setup.sh run  installs the run packages, builds everything (bench/
#      included) and starts the program on an Xvfb display of this machine. Its window
#      "Plussieren" must appear; it is closed with Alt+B ("&Beenden"), and the program must
#      end with exit code 0.
#   2. dpkg-buildpackage -us -uc -b builds the Debian package from debian/, after
#      apt-get build-dep has installed its Build-Depends (step 1's packages hold most of
#      them, not debhelper). The package's version must be CMake's project version, and
#      that release's lintian must find no error and no warning (overrides are listed).
#   3. bash tools/setup.sh test  adds the test packages and runs the whole test command,
#      except that the fuzzers do not fuzz for their minutes (PLUS_FUZZ_SECONDS=0); their
#      seed corpora are still replayed.
#   4. The package's autopkgtest (debian/tests) on that package, with autopkgtest's null
#      runner: the installed program adds 10 and 7 on an X server of its own.
# Second new system, in which nothing but the package gets installed:
#   5. apt-get install ./plussieren_*.deb (apt brings the dependencies), then
#      /usr/bin/plussieren and the desktop entry's Exec line each show the window, and
#      apt-get remove leaves no file of the package behind.
#
# The program inside reaches the Xvfb display outside through X's abstract socket (the
# new system shares this machine's network namespace), so no X server or X tool is
# installed in the new system: they would bring X libraries with them and could hide a
# missing package. The window is watched from outside with xwininfo and closed with
# xdotool.
#
#   tools/fresh-check.sh [--repo DIR] [--suite NAME]
#
# DIR defaults to the repository this script is in; its committed HEAD is what gets
# checked. NAME is the Debian release, bookworm (the default) or trixie. Needs root,
# Xvfb, x11-utils and xdotool here (tools/setup.sh test installs them) and fresh-debian,
# looked for in ../shared/tools next to the repository unless FRESH_DEBIAN names it. Each
# run has an X display of its own, so runs for both releases can go side by side. Logs go
# to fresh-out/NAME/. Exit status 0 means every step passed.
set -euo pipefail

suite=bookworm
say() { echo "fresh-check[$suite]: $*"; }
fail() {
    echo "fresh-check[$suite]: FAILED: $*" >&2
    exit 1
}

# ---- Inside the new systems --------------------------------------------------------

inside_build() {
    local display=$1 t rc deb
    cd "$(dirname "$0")/.."

    say "step 1: bash tools/setup.sh run (DISPLAY=$display)"
    t=$SECONDS
    rc=0
    DISPLAY=$display timeout 2700 bash tools/setup.sh run || rc=$?
    [ "$rc" -eq 0 ] || fail "bash tools/setup.sh run ended with exit code $rc"
    say "step 1: bash tools/setup.sh run: exit 0 after $((SECONDS - t)) s"

    say "step 2: dpkg-buildpackage -us -uc -b"
    t=$SECONDS
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends dpkg-dev >/dev/null ||
        fail "apt-get install dpkg-dev failed"
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y ./ >/root/build-dep.log 2>&1 ||
        { tail -n 30 /root/build-dep.log >&2; fail "apt-get build-dep ./ failed"; }
    dpkg-buildpackage -us -uc -b >/root/dpkg-buildpackage.log 2>&1 ||
        { tail -n 60 /root/dpkg-buildpackage.log >&2; fail "dpkg-buildpackage -us -uc -b failed"; }
    mkdir -p /root/out
    cp ../plussieren_*.deb ../plussieren_*.changes /root/out/
    deb=$(cd /root/out && ls plussieren_*.deb)
    local version package_version
    version=$(sed -n 's/^project(Plussieren VERSION \([^ ]*\).*/\1/p' CMakeLists.txt)
    package_version=$(dpkg-deb -f "/root/out/$deb" Version)
    [ "${package_version%-*}" = "$version" ] ||
        fail "the package's version $package_version is not CMake's project version $version"
    say "step 2: built $deb (version $package_version) in $((SECONDS - t)) s"
    t=$SECONDS
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends lintian >/dev/null ||
        fail "apt-get install lintian failed"
    # What lintian says, the overrides with their reasons included; then its verdict, from a
    # run without them (Debian 12's lintian counts an overridden warning as a warning when
    # it shows the overrides).
    lintian --info --show-overrides ../plussieren_*.changes >/root/out/lintian.txt 2>&1 || true
    sed "s/^/fresh-check[$suite]: lintian: /" /root/out/lintian.txt
    rc=0
    lintian --fail-on error,warning ../plussieren_*.changes >/dev/null 2>&1 || rc=$?
    [ "$rc" -eq 0 ] || fail "lintian $(lintian --version) found errors or warnings (exit code $rc)"
    say "step 2: $(lintian --version): no error, no warning, in $((SECONDS - t)) s"

    say "step 3: bash tools/setup.sh test (timed fuzzing skipped)"
    t=$SECONDS
    rc=0
    PLUS_FUZZ_SECONDS=0 timeout 3600 bash tools/setup.sh test || rc=$?
    [ "$rc" -eq 0 ] || fail "bash tools/setup.sh test ended with exit code $rc"
    say "step 3: bash tools/setup.sh test: exit 0 after $((SECONDS - t)) s"

    say "step 4: autopkgtest /root/out/$deb ./ -- null"
    t=$SECONDS
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends autopkgtest >/dev/null ||
        fail "apt-get install autopkgtest failed"
    rc=0
    autopkgtest "/root/out/$deb" ./ -- null >/root/out/autopkgtest.log 2>&1 || rc=$?
    sed -n '/@@@@ summary/,$p' /root/out/autopkgtest.log | sed "s/^/fresh-check[$suite]: autopkgtest: /"
    [ "$rc" -eq 0 ] || { tail -n 40 /root/out/autopkgtest.log >&2; fail "autopkgtest ended with exit code $rc"; }
    # The test installed the package; the second new system checks it alone.
    DEBIAN_FRONTEND=noninteractive apt-get remove -y plussieren >/dev/null
    say "step 4: autopkgtest passed in $((SECONDS - t)) s"
}

inside_package() {
    local display=$1 t rc deb entry exec_line f
    cd "$(dirname "$0")"
    deb=$(ls plussieren_*.deb)

    say "step 5: apt-get install ./$deb"
    t=$SECONDS
    local before
    before=$(dpkg-query -W -f='${Package}\n' | wc -l)
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb" || fail "apt-get install ./$deb failed"
    say "step 5: installed with $(($(dpkg-query -W -f='${Package}\n' | wc -l) - before - 1)) dependencies in $((SECONDS - t)) s"
    dpkg -L plussieren >/root/plussieren.files

    [ -x /usr/bin/plussieren ] || fail "the package installs no /usr/bin/plussieren"
    say "step 5: starting /usr/bin/plussieren"
    rc=0
    DISPLAY=$display timeout 900 /usr/bin/plussieren || rc=$?
    [ "$rc" -eq 0 ] || fail "/usr/bin/plussieren ended with exit code $rc"

    entry=/usr/share/applications/de.plussieren.Plussieren.desktop
    [ -f "$entry" ] || fail "the package installs no $entry"
    exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1)
    # Field codes (%f, %U, ...) are the launcher's to fill in; with no file given they
    # stand for nothing.
    exec_line=$(printf '%s' "$exec_line" | sed 's/ *%[fFuUdDnNickvm]//g')
    say "step 5: starting the desktop entry's Exec line: $exec_line"
    rc=0
    DISPLAY=$display timeout 300 sh -c "$exec_line" || rc=$?
    [ "$rc" -eq 0 ] || fail "the Exec line '$exec_line' ended with exit code $rc"

    say "step 5: apt-get remove plussieren"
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
    say "step 5: removed; none of its $(grep -cv '^/\.$' /root/plussieren.files) paths is left"
}

case "${1:-}" in
inside-build)
    suite=$3
    inside_build "$2"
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
    *)
        echo "usage: $0 [--repo DIR] [--suite bookworm|trixie]" >&2
        exit 2
        ;;
    esac
done

[ "$(id -u)" -eq 0 ] || fail "needs root (fresh-debian makes a root file system)"
need() {
    command -v "$1" >/dev/null || fail "$1 is missing here: install the Debian package $2 (tools/setup.sh test does)"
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
xvfb_pid=""
run_pid=""
kept_log=""
# kept_root LOG: the root file system that fresh-debian --keep reports in LOG, if any.
kept_root() {
    sed -n 's/^fresh-debian: root file system kept in \(\/.*fresh-debian-root\.[A-Za-z0-9]*\)$/\1/p' "$1" |
        tail -n 1
}
cleanup() {
    # A run still going when this script stops is ended with everything it started
    # (timeout gives it a process group of its own); fresh-debian then cleans up.
    if [ -n "$run_pid" ] && kill -0 "$run_pid" 2>/dev/null; then
        kill -TERM -- "-$run_pid" 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
    fi
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    if [ -n "$kept_log" ]; then
        local root
        root=$(kept_root "$kept_log")
        [ -z "$root" ] || [ ! -d "$root" ] || rm -rf --one-file-system "$root"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

say "checking $(git -C "$repo" log -1 --format='%h %s') from $repo"
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    say "note: changes not committed in $repo are not part of the check"
fi

# A display of its own: Xvfb chooses a free number and reports it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (log: $out/xvfb.log)"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb reported no display number"
display=":$(head -n 1 "$work/display")"
say "Xvfb on display $display"

# show_and_close WHAT LIMIT: waits up to LIMIT seconds for the window "Plussieren" of
# WHAT, which runs inside the current fresh-debian run (run_pid, logging to log), and
# closes it with Alt+B, as a user would. The program must then end.
show_and_close() {
    local what=$1 limit=$2 t=$SECONDS wid="" size program_pid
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

# finish WHAT: waits for the fresh-debian run and checks its exit status.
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

total=$SECONDS

# First system: the README's two commands and the package build.
t=$SECONDS
log=$out/system1.log
kept_log=$log
say "first new system: setup.sh run, dpkg-buildpackage and lintian, setup.sh test, autopkgtest (log: $log)"
timeout 7200 "$fresh" --keep --suite "$suite" --repo "$repo" -- \
    bash tools/fresh-check.sh inside-build "$display" "$suite" >"$log" 2>&1 &
run_pid=$!
show_and_close "bash tools/setup.sh run" 2400
finish "first new system"
root=$(kept_root "$log")
[ -n "$root" ] || fail "fresh-debian did not say where it kept the root file system"
deb=$(cd "$root/root/out" && ls plussieren_*.deb)
cp "$root/root/out/$deb" "$root/root/out/lintian.txt" "$root/root/out/autopkgtest.log" "$out/"
rm -rf --one-file-system "$root"
kept_log=""
say "first new system passed in $((SECONDS - t)) s"

# Second system: only the package, from a scratch repository that holds it and this
# script.
t=$SECONDS
log=$out/system2.log
mkdir "$work/pkg"
cp "$out/$deb" "$self" "$work/pkg/"
git -C "$work/pkg" init -q
git -C "$work/pkg" add .
git -C "$work/pkg" -c user.name=fresh-check -c user.email=fresh-check@invalid commit -q -m "package check"
say "second new system: the package alone (log: $log)"
timeout 1800 "$fresh" --suite "$suite" --repo "$work/pkg" -- \
    bash fresh-check.sh inside-package "$display" "$suite" >"$log" 2>&1 &
run_pid=$!
show_and_close "/usr/bin/plussieren" 900
show_and_close "the desktop entry's Exec line" 120
finish "second new system"
say "second new system passed in $((SECONDS - t)) s"

say "all steps passed in $((SECONDS - total)) s"
