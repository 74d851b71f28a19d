// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a Windows program with environment variables set inside the Windows process, and
// returns its exit code. Wine passes no QT_* variable of the Unix environment on to a
// Windows program, so the tests' settings (platform, scale, font folder) would be lost on
// the way; tools/windows/wine-run.sh hands them to this launcher as arguments instead.
// Usage: launch NAME=VALUE ... -- PROGRAM [ARGUMENT ...]

#include <windows.h>

#include <cwchar>
#include <string>

namespace
{

// One argument as the C runtime's command-line parser reads it back: in quotes, with the
// backslashes before a quote doubled and the quote escaped.
std::wstring quoted(const wchar_t *arg)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t *c = arg; *c; ++c) {
        if (*c == L'\\') {
            ++backslashes;
            continue;
        }
        if (*c == L'"')
            out.append(backslashes * 2 + 1, L'\\');
        else
            out.append(backslashes, L'\\');
        backslashes = 0;
        out += *c;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    int i = 1;
    for (; i < argc && std::wcscmp(argv[i], L"--") != 0; ++i) {
        std::wstring setting = argv[i];
        const std::size_t equals = setting.find(L'=');
        if (equals == std::wstring::npos || equals == 0) {
            std::fwprintf(stderr, L"launch: %ls is no NAME=VALUE\n", argv[i]);
            return 125;
        }
        SetEnvironmentVariableW(setting.substr(0, equals).c_str(),
                                setting.substr(equals + 1).c_str());
    }
    if (i + 1 >= argc) {
        std::fwprintf(stderr, L"usage: launch NAME=VALUE ... -- PROGRAM [ARGUMENT ...]\n");
        return 125;
    }
    std::wstring commandLine;
    for (int j = i + 1; j < argc; ++j) {
        if (!commandLine.empty())
            commandLine += L' ';
        commandLine += quoted(argv[j]);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[i + 1], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::fwprintf(stderr, L"launch: cannot start %ls (error %lu)\n", argv[i + 1],
                      GetLastError());
        return 125;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 125;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}
