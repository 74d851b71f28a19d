// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window on screen, as the window tests start from it:
//
//   TfrmAdd f(nullptr);
//   f.setZoom(zoom);          // what has to be set before the window is shown
//   QVERIFY(showWindow(&f));
//
// The adder window itself, new and shown, comes from makeWindow() (support/adderwindow.h).

class QWidget;

// Shows a window and asks for it to be the active one, then waits until the window
// system has exposed it, so that it is drawn and takes input. False when that did not
// happen within QTest's usual wait.
[[nodiscard]] bool showWindow(QWidget *window);
