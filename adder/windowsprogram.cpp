// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowsprogram.h"

#include <QByteArray>
#include <cstdio>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <sddl.h>
#endif

namespace
{

void writeBytes(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

#ifdef Q_OS_WIN

bool writeConsole(HANDLE console, const QString &text)
{
    const auto *data = reinterpret_cast<const wchar_t *>(text.utf16());
    DWORD left = DWORD(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, data, left, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// A program with a window gets no console from cmd or PowerShell, and no standard handles
// either: it borrows the console of the program that started it, once, for both streams.
// Started from Explorer or the Start menu, there is none to borrow.
HANDLE parentConsole()
{
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

#endif

} // namespace

void writeText(TStandardStream stream, const QString &text)
{
    std::FILE *file = stream == TStandardStream::Error ? stderr : stdout;
#ifdef Q_OS_WIN
    const HANDLE handle =
        GetStdHandle(stream == TStandardStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle && handle != INVALID_HANDLE_VALUE) {
        DWORD mode = 0;
        if (GetConsoleMode(handle, &mode) && writeConsole(handle, text))
            return;
        // Redirected into a file or a pipe, it is read as bytes, as from any other program.
        const DWORD type = GetFileType(handle);
        if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
            writeBytes(file, text);
            return;
        }
    }
    const HANDLE console = parentConsole();
    if (console != INVALID_HANDLE_VALUE)
        writeConsole(console, text);
#else
    writeBytes(file, text);
#endif
}

void markRunning()
{
#ifdef Q_OS_WIN
    // Every user may open the mark to see it (SYNCHRONIZE), so that a second user's copy
    // holds the same mark, and an installer run by an administrator finds it. The handle
    // stays open until the process ends; the mark is never owned, so it never makes anyone
    // wait.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;;0x00100000;;;WD)", SDDL_REVISION_1, &descriptor, nullptr))
        descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    CreateMutexExW(descriptor ? &attributes : nullptr, kRunningMarkName, 0, SYNCHRONIZE);
    if (descriptor)
        LocalFree(descriptor);
#endif
}
