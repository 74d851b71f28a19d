#include "window.h"

#include "UAdd.h"

#include <QTest>

bool showWindow(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window);
}

std::unique_ptr<TfrmAdd> makeWindow()
{
    auto f = std::make_unique<TfrmAdd>(nullptr);
    if (!showWindow(f.get()))
        return nullptr;
    return f;
}
