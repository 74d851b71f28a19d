#include "window.h"

#include <QTest>
#include <QWidget>

bool showWindow(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window);
}
