// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window.h"

#include <QTest>
#include <QWidget>

// Shows and activates a test window; exposure alone, not activation, decides the result.
bool showWindow(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window);
}
