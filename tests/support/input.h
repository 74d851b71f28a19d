// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Mouse input as a real mouse sends it, for the widget tests.

#include <QPoint>

class QAction;
class QMenu;
class QWidget;
class TStringGrid;

// A real double click: press and release, then the double click and its release. The
// first press selects, as it does with a real mouse.
void realDoubleClick(QWidget *w, const QPoint &pos);
// A real double click on the centre of a grid cell.
void doubleClickCell(TStringGrid *g, int col, int row);
// A click on a menu's entry as a real mouse makes it: the pointer moves onto the entry
// first, then press and release.
void clickMenuEntry(QMenu *menu, QAction *entry);
