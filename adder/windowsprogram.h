// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the program does for Windows that it needs nowhere else: it lets the installers see
// that it runs, and it writes the answers to its command line into the console it was
// started from, which a Windows program with a window does not have on its own. On other
// systems the first is nothing and the second a plain write to the stream.

#include <QString>

enum class TStandardStream { Output, Error };

// Writes text to standard output or standard error. On Windows: into the console, when the
// stream is one or the program was started from one (cmd, PowerShell), as UTF-16, so that
// umlauts and „“ come out right whatever the console's code page; as the system's 8-bit
// text where the stream is a file or a pipe; nowhere when the program was started from the
// Start menu or Explorer, which leave it without a console.
void writeText(TStandardStream stream, const QString &text);

// The name of the object by which the installers see a running Plussieren, of any user of
// the PC (packaging/windows/common.nsh names it too).
inline constexpr wchar_t kRunningMarkName[] = L"Global\\de.plussieren.Plussieren";

// Marks the program as running until its process ends (Windows; elsewhere nothing).
void markRunning();
