#pragma once
// Mouse input as a real mouse sends it, for the widget tests.

#include <QTest>
#include <QWidget>

// A real double click: press and release, then the double click and its release. The
// first press selects, as it does with a real mouse.
inline void realDoubleClick(QWidget *w, const QPoint &pos)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
}
