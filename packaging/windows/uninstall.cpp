// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Uninstall.exe, as it lies in the installation folder: it carries the uninstaller proper
// (uninstaller.nsi, built by NSIS) appended to itself, runs it from the temporary folder,
// waits for it, and then takes itself and the folder away, so that it returns only when
// all is gone and its exit code is the uninstaller's. An NSIS program can do neither: it
// keeps its own file open, so it can neither be moved nor deleted while it runs, and
// NSIS's own uninstallers copy themselves away and return at once.
//
// A running program's file cannot be deleted, but it can be moved on its drive: this one
// moves itself into the temporary folder, to be deleted at the next restart. Where that
// fails, it stays where it is until the next restart, and the exit code is 3010, which
// deployment tools read as "done, a restart completes it".
//
//   Uninstall.exe [/S] [/upgrade]
//
// /S and /upgrade go to the uninstaller (common.nsh, uninstaller.nsi). _?=DIR, which an
// installer passes to an NSIS uninstaller to have it run in place, is left out. What
// packaging/windows/package.sh appends: the uninstaller's bytes, then their number (8 bytes,
// little-endian), then the 8 bytes "PLUSUNIN".

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace
{

constexpr char kMagic[8] = {'P', 'L', 'U', 'S', 'U', 'N', 'I', 'N'};
constexpr DWORD kExitFiles = 7;     // common.nsh: EXIT_FILES
constexpr DWORD kExitReboot = 3010; // common.nsh: EXIT_REBOOT

bool silent = false;

DWORD fail(const wchar_t *what)
{
    if (!silent) {
        std::wstring text = L"Plussieren ließ sich nicht entfernen: ";
        text += what;
        text += L" (Fehler " + std::to_wstring(GetLastError()) + L").";
        MessageBoxW(nullptr, text.c_str(), L"Plussieren entfernen", MB_OK | MB_ICONSTOP);
    }
    return kExitFiles;
}

std::wstring modulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring folderOf(const std::wstring &path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// A file name in the temporary folder that nobody else uses (GetTempFileName creates it).
std::wstring tempFile(const wchar_t *prefix)
{
    wchar_t dir[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (!GetTempPathW(MAX_PATH + 1, dir) || !GetTempFileNameW(dir, prefix, 0, name))
        return {};
    return name;
}

// The uninstaller's bytes, from the end of this program's own file.
bool readPayload(const std::wstring &self, std::vector<char> &payload)
{
    const HANDLE file = CreateFileW(self.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = false;
    LARGE_INTEGER size{};
    char trailer[16];
    DWORD got = 0;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 16) {
        LARGE_INTEGER at{};
        at.QuadPart = size.QuadPart - 16;
        if (SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
            ReadFile(file, trailer, 16, &got, nullptr) && got == 16 &&
            std::memcmp(trailer + 8, kMagic, 8) == 0) {
            unsigned long long length = 0;
            for (int i = 7; i >= 0; --i)
                length = length << 8 | static_cast<unsigned char>(trailer[i]);
            if (length > 0 && length <= static_cast<unsigned long long>(size.QuadPart - 16)) {
                at.QuadPart = size.QuadPart - 16 - LONGLONG(length);
                payload.resize(std::size_t(length));
                ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
                     ReadFile(file, payload.data(), DWORD(length), &got, nullptr) && got == length;
            }
        }
    }
    CloseHandle(file);
    return ok;
}

bool writeFile(const std::wstring &path, const std::vector<char> &bytes)
{
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    return CloseHandle(file) && ok;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    bool upgrade = false;
    std::wstring arguments;
    for (int i = 1; i < argc; ++i) {
        if (_wcsicmp(argv[i], L"/S") == 0)
            silent = true;
        else if (_wcsicmp(argv[i], L"/upgrade") == 0)
            upgrade = true;
        else if (_wcsnicmp(argv[i], L"_?=", 3) == 0)
            break; // the last argument, its folder unquoted even with blanks
        arguments += L' ';
        arguments += argv[i];
    }
    const std::wstring self = modulePath();
    const std::wstring folder = folderOf(self);
    std::vector<char> payload;
    if (self.empty() || folder.empty() || !readPayload(self, payload))
        return int(fail(L"das Programm Uninstall.exe ist unvollständig"));

    // NSIS takes the folder from /D=, the last argument, unquoted even with spaces.
    const std::wstring uninstaller = tempFile(L"plu");
    if (uninstaller.empty() || !writeFile(uninstaller, payload))
        return int(fail(L"der temporäre Ordner ist nicht beschreibbar"));
    std::wstring commandLine = L"\"" + uninstaller + L"\"" + arguments + L" /D=" + folder;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(uninstaller.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process)) {
        const DWORD code = fail(L"das Entfernen ließ sich nicht starten");
        DeleteFileW(uninstaller.c_str());
        return int(code);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = kExitFiles;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    DeleteFileW(uninstaller.c_str());
    // Refused, cancelled or failed: the installation stays, with its uninstaller. Upgraded:
    // the new version's installer puts its own in this one's place.
    if (code != 0 || upgrade)
        return int(code);

    const std::wstring moved = tempFile(L"plu");
    if (!moved.empty() && MoveFileExW(self.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        MoveFileExW(moved.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
        // Only once it is empty: a folder chosen by hand may hold other files.
        RemoveDirectoryW(folder.c_str());
        return 0;
    }
    if (!moved.empty())
        DeleteFileW(moved.c_str());
    MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return int(kExitReboot);
}
