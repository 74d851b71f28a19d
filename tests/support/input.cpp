// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input.h"

#include "stringgrid.h"

#include <QMenu>
#include <QTest>
#include <QWidget>

void realDoubleClick(QWidget *w, const QPoint &pos)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
}

void doubleClickCell(TStringGrid *g, int col, int row)
{
    realDoubleClick(g, g->cellRect(col, row).center());
}

// A hand moves the pointer in many small steps; newer menus take a release only after
// the pointer has moved some way over them since they opened.
void clickMenuEntry(QMenu *menu, QAction *entry)
{
    const QRect r = menu->actionGeometry(entry);
    const QPoint at = r.center();
    constexpr int kSteps = 10;
    for (int i = 0; i <= kSteps; ++i)
        QTest::mouseMove(menu, QPoint(r.left() + (at.x() - r.left()) * i / kSteps, at.y()));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
}
