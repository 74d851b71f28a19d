# SPDX-FileCopyrightText: 2026 Das Plussieren-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests of the Windows program and its packages share: Windows paths of this
machine's files, Windows command lines run as a deployment script runs them (with the
whole exit code), the registry read as a tree, folders read with every file's hash, the
windows on Wine's display (from the X server, and with their controls' texts from Wine's
own list), the installed program started and stopped, and what Windows reads from an
executable (its resources, manifest and version information), as pefile reads it.

The tests run in the Wine prefix that tools/windows/test.sh sets up (WINEPREFIX, a
wineserver that stays, DISPLAY, Windows 10 as the version Wine reports).
"""

import contextlib
import hashlib
import os
import pwd
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from harness import wait_until  # noqa: E402

UNINSTALL = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall"
# The NSIS installer's entry; the MSI package's is named by its product code.
SETUP_EXE_ENTRY = UNINSTALL + r"\Plussieren"
# The program's window, by its title.
PROGRAM_TITLE = "^Plussieren$"
# Wine's settings for one program, by its file name.
APP_DEFAULTS = r"HKEY_CURRENT_USER\Software\Wine\AppDefaults"


def expect(what, got, expected):
    """Fails unless the exit code got is the one expected; prints it."""
    if got != expected:
        raise AssertionError("%s: exit code %s, expected %s" % (what, got, expected))
    print("%s: exit code %d" % (what, got))


def windows_path(path):
    """A file of this machine as a Windows program under Wine names it (drive Z:)."""
    return "Z:" + os.path.realpath(path).replace("/", "\\")


def visible_window(title):
    """The X window on the display whose title matches the regular expression title (the
    first that xdotool finds), or None."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


# A line of Wine's list of windows (its debugger's "info wnd"): indented by its depth below
# the desktop, the handle, the class in 17 columns, the style, the window procedure, the
# thread and the window's text, of which the list gives the first 14 characters in the ANSI
# code page ("-- Empty --" for none).
WINDOW_LINE = re.compile(rb"^( *)[0-9a-f]+ +(.{17}) ([0-9a-f]{8}) [0-9a-f]+ [0-9a-f]{8} (.*)$")
LISTED_TEXT = 14
WS_VISIBLE = 0x10000000


def shown_windows(listing):
    """Wine's list of windows (bytes) as the top-level windows a user sees: for each one
    that is visible, its text and the texts of the visible windows inside it (controls
    whose windows, up to the top-level one, are all visible), in the list's order."""
    shown = []
    visible = []  # whether each window on the way down from the desktop is visible
    for line in listing.splitlines():
        m = WINDOW_LINE.match(line)
        if not m:
            continue
        depth = len(m.group(1))
        del visible[depth:]
        visible.append(bool(int(m.group(3), 16) & WS_VISIBLE))
        text = m.group(4).decode("cp1252", "replace")
        text = "" if text == "-- Empty --" else text
        if depth == 1 and visible[-1]:
            shown.append((text, []))
        elif depth > 1 and all(visible[1:]):
            shown[-1][1].append(text)
    return shown


def tree(folder):
    """Every file and folder below folder: relative path -> the file's SHA-256, or None
    for a folder. Empty where folder does not exist."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs:
            found[os.path.relpath(os.path.join(root, name), folder)] = None
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return found


def tree_difference(expected, got):
    """What differs between two trees, in words, or "" where they are the same."""
    missing = sorted(set(expected) - set(got))
    extra = sorted(set(got) - set(expected))
    changed = sorted(p for p in set(expected) & set(got) if expected[p] != got[p])
    parts = []
    for what, paths in (("missing", missing), ("extra", extra), ("changed", changed)):
        if paths:
            parts.append("%s: %s" % (what, ", ".join(paths)))
    return "; ".join(parts)


def quoted(arg):
    """An argument of a cmd line: in quotes where it holds a blank. NSIS's /D= is taken as
    it stands, blanks included, and must not be quoted."""
    if " " in arg and not arg.upper().startswith("/D="):
        return '"%s"' % arg
    return arg


def parse_reg(text):
    """A .reg file's text (reg export) as {key: {value name: value}}: strings as str,
    dwords as int, everything else as bytes. The default value is named ""."""
    keys = {}
    current = None
    lines = iter(text.splitlines())
    for line in lines:
        while line.endswith("\\"):
            line = line[:-1] + next(lines).strip()
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1], {})
            continue
        if current is None or "=" not in line or not line.startswith(("\"", "@")):
            continue
        if line.startswith("@"):
            name, data = "", line[2:]
        else:
            end = 1
            while line[end] != "\"":
                end += 2 if line[end] == "\\" else 1
            name = line[1:end].replace("\\\\", "\\").replace("\\\"", "\"")
            data = line[end + 2:]
        if data.startswith("\""):
            current[name] = data[1:-1].replace("\\\\", "\\").replace("\\\"", "\"")
        elif data.startswith("dword:"):
            current[name] = int(data[6:], 16)
        else:
            kind, _, hexbytes = data.partition(":")
            raw = bytes(int(b, 16) for b in hexbytes.split(",") if b)
            if kind in ("hex(2)", "hex(7)"):
                current[name] = raw.decode("utf-16-le").rstrip("\0")
            else:
                current[name] = raw
    return keys


class Windows:
    """The Wine prefix, for one test, which keeps its batch files, exports and logs in
    scratch (a folder of the test's own)."""

    def __init__(self, scratch):
        prefix = os.environ.get("WINEPREFIX")
        if not prefix or "DISPLAY" not in os.environ:
            raise AssertionError("WINEPREFIX and DISPLAY must be set (tools/windows/test.sh does)")
        self.scratch = scratch
        self.drive_c = os.path.join(prefix, "drive_c")
        self.program_files = os.path.join(self.drive_c, "Program Files")
        self.installed = os.path.join(self.program_files, "Plussieren")
        self.common_programs = os.path.join(self.drive_c, "ProgramData", "Microsoft", "Windows",
                                            "Start Menu", "Programs")
        # Wine's user is this machine's.
        profile = os.path.join(self.drive_c, "users", pwd.getpwuid(os.getuid()).pw_name)
        self.appdata = os.path.join(profile, "AppData", "Roaming")
        self.user_programs = os.path.join(self.appdata, "Microsoft", "Windows", "Start Menu",
                                          "Programs")
        self._runs = 0

    def _quiet(self, argv, timeout=300):
        # Wine's programs write to files, never to pipes of the test: a service that Wine
        # starts may inherit a pipe and hold it open.
        log = os.path.join(self.scratch, "wine.log")
        with open(log, "a") as out:
            return subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.STDOUT, timeout=timeout).returncode

    def run(self, *args, timeout=300):
        """Runs a Windows command line from a batch file, as a deployment script does, and
        returns its exit code when it has ended: the whole code, of which Wine's own exit
        status keeps the lowest 8 bits only (1603 would come out as 67)."""
        self._runs += 1
        batch = os.path.join(self.scratch, "run%d.bat" % self._runs)
        code = os.path.join(self.scratch, "run%d.code" % self._runs)
        # "code=" keeps the number from being read as a handle to redirect ("5>").
        with open(batch, "w", newline="\r\n") as f:
            f.write("@echo off\n%s\necho code=%%ERRORLEVEL%%>%s\n"
                    % (" ".join(quoted(a) for a in args), windows_path(code)))
        self._quiet(["wine", "cmd", "/c", windows_path(batch)], timeout)
        with open(code) as f:
            text = f.read().strip()
        if not text.startswith("code="):
            raise AssertionError("%s: no exit code (%r)" % (" ".join(args), text))
        return int(text[len("code="):])

    def registry(self, key):
        """The key and every key below it ({key: {name: value}}, see parse_reg), in the
        64-bit view; {} where it does not exist."""
        self._runs += 1
        out = os.path.join(self.scratch, "export%d.reg" % self._runs)
        if self._quiet(["wine", "reg", "export", key, windows_path(out), "/reg:64", "/y"], 60):
            return {}
        with open(out, "rb") as f:
            return parse_reg(f.read().decode("utf-16"))

    def set_registry(self, key, name, value):
        self._quiet(["wine", "reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f"], 60)

    def delete_registry(self, key):
        self._quiet(["wine", "reg", "delete", key, "/f"], 60)

    def shown_windows(self):
        """The windows a user sees on Wine's desktop, with the texts of their controls, as
        Wine lists them (shown_windows)."""
        self._runs += 1
        out = os.path.join(self.scratch, "windows%d.txt" % self._runs)
        with open(out, "wb") as f:
            subprocess.run(["winedbg", "--command", "info wnd"], stdin=subprocess.DEVNULL,
                           stdout=f, stderr=subprocess.DEVNULL, timeout=60)
        with open(out, "rb") as f:
            return shown_windows(f.read())

    def shows(self, title, text):
        """Whether a window on Wine's desktop whose title begins with title shows a control
        whose text begins with text, as far as Wine's list gives them (LISTED_TEXT)."""
        return any(shown.startswith(title[:LISTED_TEXT])
                   and any(c.startswith(text[:LISTED_TEXT]) for c in controls)
                   for shown, controls in self.shown_windows())

    @contextlib.contextmanager
    def windows_7_for(self, program):
        """Wine tells the program of that file name (setup.exe, msiexec.exe) that it runs on
        Windows 7, for as long as the block runs."""
        key = APP_DEFAULTS + "\\" + program
        self.set_registry(key, "Version", "win7")
        try:
            yield
        finally:
            self.delete_registry(key)

    def uninstall_entries(self):
        """The entries among the installed programs that are Plussieren's: key -> values."""
        return {k: v for k, v in self.registry(UNINSTALL).items()
                if v.get("DisplayName") == "Plussieren"}

    def state(self):
        """What the packages change: Program Files, the Start menus, the entries among the
        installed programs, Windows Installer's record and cache of its packages, and the
        program's own registry key."""
        products = self.registry(r"HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products")
        return {"Program Files": tree(self.program_files),
                "the Start menu for all users": tree(self.common_programs),
                "the user's Start menu": tree(self.user_programs),
                "the uninstall entries": self.uninstall_entries(),
                "Windows Installer's products": {k: v for k, v in products.items()
                                                 if v.get("ProductName") == "Plussieren"},
                "Windows Installer's cache": tree(os.path.join(self.drive_c, "windows",
                                                               "Installer")),
                "HKLM\\Software\\Plussieren":
                    self.registry(r"HKEY_LOCAL_MACHINE\Software\Plussieren")}

    def expect_unchanged(self, state, message):
        """Fails with message (its %s: what changed, in words) where what the packages
        change is no longer as in state (a state() of before)."""
        change = difference(state, self.state())
        if change:
            raise AssertionError(message % change)

    def expect_folder(self, files, version):
        """Fails unless Program Files\\Plussieren holds exactly files (a tree()), the files of
        that version."""
        problem = tree_difference(files, tree(self.installed))
        if problem:
            raise AssertionError("Program Files\\Plussieren is not %s's folder: %s"
                                 % (version, problem))

    @contextlib.contextmanager
    def installations(self):
        """For a test that installs: fails where Plussieren is installed already, and gives
        the state before (state()). Where the test fails, whatever it left installed is taken
        away, so that the next run starts on a clean prefix."""
        if os.path.exists(self.installed) or self.uninstall_entries():
            raise AssertionError("Plussieren is already installed in this Wine prefix")
        try:
            yield self.state()
        except BaseException:
            self.remove_all()
            raise

    def remove_all(self):
        """Takes away whatever a failed test left installed, so that the next run starts on a
        clean prefix: the MSI packages by their product codes, the installer's installation
        by its uninstaller, then whatever stays."""
        for key, entry in self.uninstall_entries().items():
            product = key.rsplit("\\", 1)[1]
            if product.startswith("{"):
                self.run("msiexec", "/x", product, "/qn")
            elif entry.get("InstallLocation"):
                self.run(entry["InstallLocation"] + "\\Uninstall.exe", "/S")
        self.delete_registry(SETUP_EXE_ENTRY)
        shutil.rmtree(self.installed, ignore_errors=True)
        for folder in (self.common_programs, self.user_programs):
            link = os.path.join(folder, "Plussieren.lnk")
            if os.path.exists(link):
                os.remove(link)

    def start_program(self, spawner, exe):
        """Starts the program exe (a Windows path) as a pupil does, with the test's
        Scratch, and returns once its window is on Wine's display."""
        env = dict(os.environ)
        env.pop("WINEPATH", None)
        proc = spawner.spawn(["wine", exe], "program.log", env=env)
        wait_until(lambda: visible_window(PROGRAM_TITLE) or proc.poll() is not None, 120,
                   "the window 'Plussieren'")
        if proc.poll() is not None:
            raise AssertionError("the program ended with exit code %d before its window showed"
                                 % proc.returncode)
        return proc

    def stop_program(self, proc):
        """Ends the program as a crash or a logout would, and waits until its window is
        gone, and with it its process."""
        proc.kill()
        proc.wait()
        wait_until(lambda: not visible_window(PROGRAM_TITLE), 60, "the program's window to go")


def difference(before, after):
    """What differs between two states (Windows.state()), in words; "" where nothing."""
    parts = []
    for what in before:
        old, new = before[what], after[what]
        if old == new:
            continue
        if all(isinstance(v, (str, type(None))) for v in list(old.values()) + list(new.values())):
            parts.append("%s: %s" % (what, tree_difference(old, new)))
        else:
            parts.append("%s: %r became %r" % (what, old, new))
    return "; ".join(parts)


RT_VERSION = 16
RT_MANIFEST = 24


def executable(path):
    """What Windows reads from an executable, as pefile reads it: {"resources": [(type,
    name, language id)], "version": {name: text, "fixed file version": (1, 0, 0, 0),
    "fixed product version": ..., "string table": "040704b0", "translation": "0x0407
    0x04b0"}, "manifest": its text, "subsystem": 2 for a program with windows,
    "imports": the DLLs it loads}."""
    import pefile
    pe = pefile.PE(path)
    found = {"resources": [], "version": {}, "manifest": None,
             "subsystem": pe.OPTIONAL_HEADER.Subsystem,
             "imports": [i.dll.decode() for i in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]}
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    for kind in directory.entries if directory else []:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                key = (kind.id if kind.name is None else str(kind.name),
                       name.id if name.name is None else str(name.name),
                       language.id)
                found["resources"].append(key)
                if kind.id == RT_MANIFEST:
                    entry = language.data.struct
                    found["manifest"] = pe.get_data(entry.OffsetToData, entry.Size).decode("utf-8")
    version = found["version"]
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                version["string table"] = table.LangID.decode()
                version.update({k.decode(): v.decode("utf-8") for k, v in table.entries.items()})
            for var in getattr(block, "Var", []):
                version["translation"] = var.entry.get(b"Translation")
    if getattr(pe, "VS_FIXEDFILEINFO", None):
        fixed = pe.VS_FIXEDFILEINFO[0]

        def parts(ms, ls):
            return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

        version["fixed file version"] = parts(fixed.FileVersionMS, fixed.FileVersionLS)
        version["fixed product version"] = parts(fixed.ProductVersionMS, fixed.ProductVersionLS)
    return found


def msi_table(msi, table):
    """The rows of an MSI package's table as dicts, read with msiinfo."""
    out = subprocess.run(["msiinfo", "export", msi, table], capture_output=True, text=True,
                         check=True, timeout=60).stdout.splitlines()
    columns = out[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in out[3:]]
