// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The grid's hit test at its edges, one table for the arithmetic (TGridGeometry::cellAt)
// and for the control (TStringGrid::mouseToCell and a click). The grid has 8 x 2 cells of
// 24 pixels (a header row and a value row) with one-pixel lines in a two-pixel frame: cell
// c starts at 2 + 25c across, row r at 2 + 25r down, and the cells end at 2 + 8 x 25 = 202
// across and 2 + 2 x 25 = 52 down. Each cell owns the line after it. A client area cut
// narrower or shorter hits up to its last pixel inside the frame, and not the frame; a
// larger one hits nothing past the last column or row.

#include <QPoint>
#include <QSize>
#include <QTest>

namespace GridEdges
{

constexpr int kCols = 8;
constexpr int kColWidth = 24;

// Columns: client (the client area's size), pos (in the grid's coordinates), hit, and the
// cell hit (col, row; 0 where there is none).
inline void addRows()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    // The client area that holds the cells exactly: (24 + 1) x 8 by (24 + 1) x 2.
    const QSize fitted(200, 50);
    QTest::newRow("on the frame") << fitted << QPoint(1, 1) << false << 0 << 0;
    QTest::newRow("the frame's inner pixel on the left")
        << fitted << QPoint(1, 30) << false << 0 << 0;
    QTest::newRow("first pixel inside") << fitted << QPoint(2, 2) << true << 0 << 0;
    QTest::newRow("first pixel inside, value row") << fitted << QPoint(2, 30) << true << 0 << 1;
    QTest::newRow("last pixel of the first cell") << fitted << QPoint(25, 25) << true << 0 << 0;
    QTest::newRow("line after column 0 is column 0") << fitted << QPoint(26, 10) << true << 0 << 0;
    QTest::newRow("first pixel of column 1") << fitted << QPoint(27, 10) << true << 1 << 0;
    QTest::newRow("line under the header row is the header row")
        << fitted << QPoint(10, 26) << true << 0 << 0;
    QTest::newRow("first pixel of the value row") << fitted << QPoint(10, 27) << true << 0 << 1;
    QTest::newRow("last pixel inside") << fitted << QPoint(201, 51) << true << 7 << 1;
    QTest::newRow("right frame") << fitted << QPoint(202, 10) << false << 0 << 0;
    QTest::newRow("bottom frame") << fitted << QPoint(10, 52) << false << 0 << 0;
    QTest::newRow("left of the grid") << fitted << QPoint(-5, 10) << false << 0 << 0;
    // A client area that ends inside column 4 (which starts at 2 + 4 x 25 = 102): its last
    // pixel, 2 + 110 - 1 = 111, is in that column, the next is its frame.
    const QSize narrower(110, 50);
    QTest::newRow("narrower: its last pixel, in a cut column")
        << narrower << QPoint(111, 30) << true << 4 << 1;
    QTest::newRow("narrower: the first pixel of its right frame")
        << narrower << QPoint(112, 30) << false << 0 << 0;
    QTest::newRow("narrower: past its frame")
        << QSize(100, 50) << QPoint(150, 10) << false << 0 << 0;
    // A client area that ends in the value row (27..51): its last row, 2 + 40 - 1 = 41.
    const QSize shorter(200, 40);
    QTest::newRow("shorter: its last row") << shorter << QPoint(80, 41) << true << 3 << 1;
    QTest::newRow("shorter: the first pixel of its bottom frame")
        << shorter << QPoint(80, 42) << false << 0 << 0;
    // Client areas larger than the cells.
    const QSize wider(260, 50);
    QTest::newRow("wider: the last column's line") << wider << QPoint(201, 30) << true << 7 << 1;
    QTest::newRow("wider: the column just past the last")
        << wider << QPoint(202, 30) << false << 0 << 0;
    QTest::newRow("wider: far past the last column") << wider << QPoint(230, 10) << false << 0 << 0;
    const QSize taller(200, 80);
    QTest::newRow("taller: the line under the value row")
        << taller << QPoint(80, 51) << true << 3 << 1;
    QTest::newRow("taller: the row just past the last")
        << taller << QPoint(80, 52) << false << 0 << 0;
}

} // namespace GridEdges
