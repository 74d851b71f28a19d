// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the program says when it finds no display for its window. Qt, when none of its
// platform plugins can open a display, ends the program with an abort and the advice to
// reinstall it, which does not help. Around the making of the application object the
// program holds back Qt's messages; if Qt gives up, it says instead, in German and
// English, that it needs a graphical desktop session and why it found none, and ends
// with kExitNoDisplay.

#include <QString>

// sysexits.h's EX_UNAVAILABLE: what the program needs is not there. tools/setup.sh reads
// it to tell a missing display apart from a failure of the program.
constexpr int kExitNoDisplay = 69;

// Call right before the application object is made ...
void holdPlatformMessages();
// ... and right after it: Qt's messages from in between are passed on as they were.
void releasePlatformMessages();

// The text the program prints when it cannot open a display, for the environment it was
// started in (DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE, QT_QPA_PLATFORM and the
// plugins Qt can find).
QString noDisplayMessage();
