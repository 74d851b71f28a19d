// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitpanelgeometry.h"
#include "gridgeometry.h"
#include "support/paneldesign.h"

#include <QTest>

// The grid's and the bit panel's geometry as arithmetic, without a widget. Every expected
// value is worked out by hand from the layout's rules: a cell starts after the frame and
// after one pitch (cell plus line) per column or row before it; a bit panel is two rows
// of 24 pixels in a two-pixel frame, 2 x (24 + 1) + 4 + 8 = 62 pixels high, and as wide
// as its grid plus the header label and 12 pixels.
namespace
{

using namespace PanelDesign;
// Every bit panel's heights, whatever its bits and labels: 2 x (24 + 1) inside the frame,
// 4 more with it, 8 more for the panel.
constexpr int kGridClientHeight = gridClientHeight();
constexpr int kGridHeight = gridHeight();
constexpr int kPanelHeight = panelHeight();

} // namespace

class TestGridGeometry : public QObject
{
    Q_OBJECT

private slots:
    void cellRect_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("lineWidth");
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("register: first header cell")
            << 8 << 24 << 24 << 1 << 2 << 0 << 0 << QRect(2, 2, 24, 24);
        QTest::newRow("register: first value cell")
            << 8 << 24 << 24 << 1 << 2 << 0 << 1 << QRect(2, 27, 24, 24);
        QTest::newRow("register: last value cell")
            << 8 << 24 << 24 << 1 << 2 << 7 << 1 << QRect(177, 27, 24, 24);
        QTest::newRow("9 bits: top bit")
            << 9 << 24 << 24 << 1 << 2 << 8 << 1 << QRect(202, 27, 24, 24);
        QTest::newRow("default grid: cell 4,4")
            << 5 << 64 << 24 << 1 << 2 << 4 << 4 << QRect(262, 102, 64, 24);
        QTest::newRow("no lines, no frame")
            << 5 << 10 << 5 << 0 << 0 << 3 << 2 << QRect(30, 10, 10, 5);
        QTest::newRow("columns of no width")
            << 5 << 0 << 24 << 1 << 2 << 2 << 0 << QRect(4, 2, 0, 24);
    }
    void cellRect()
    {
        QFETCH(int, cols);
        QFETCH(int, colWidth);
        QFETCH(int, rowHeight);
        QFETCH(int, lineWidth);
        QFETCH(int, frameWidth);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QRect, expected);
        const TGridGeometry g({.colCount = cols,
                               .rowCount = 5,
                               .colWidth = colWidth,
                               .rowHeight = rowHeight,
                               .lineWidth = lineWidth,
                               .frameWidth = frameWidth});
        QCOMPARE(g.cellRect(col, row), expected);
    }

    void cellAt_data()
    {
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<int>("lineWidth");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        // An 8-bit register: 8 x 2 cells of 24 pixels, lines of 1, a frame of 2; the
        // client area is (24 + 1) x 8 by (24 + 1) x 2 pixels.
        const QSize fitted(200, 50);
        QTest::newRow("on the frame") << 24 << 1 << fitted << QPoint(1, 1) << false << 0 << 0;
        QTest::newRow("first pixel inside") << 24 << 1 << fitted << QPoint(2, 2) << true << 0 << 0;
        QTest::newRow("last pixel of the first cell")
            << 24 << 1 << fitted << QPoint(25, 25) << true << 0 << 0;
        QTest::newRow("line after column 0 is column 0")
            << 24 << 1 << fitted << QPoint(26, 10) << true << 0 << 0;
        QTest::newRow("first pixel of column 1")
            << 24 << 1 << fitted << QPoint(27, 10) << true << 1 << 0;
        QTest::newRow("line under the header row is the header row")
            << 24 << 1 << fitted << QPoint(10, 26) << true << 0 << 0;
        QTest::newRow("first pixel of the value row")
            << 24 << 1 << fitted << QPoint(10, 27) << true << 0 << 1;
        QTest::newRow("last pixel inside")
            << 24 << 1 << fitted << QPoint(201, 51) << true << 7 << 1;
        QTest::newRow("right frame") << 24 << 1 << fitted << QPoint(202, 10) << false << 0 << 0;
        QTest::newRow("bottom frame") << 24 << 1 << fitted << QPoint(10, 52) << false << 0 << 0;
        QTest::newRow("left of the grid") << 24 << 1 << fitted << QPoint(-5, 10) << false << 0 << 0;
        QTest::newRow("wider client, past the last column")
            << 24 << 1 << QSize(260, 50) << QPoint(230, 10) << false << 0 << 0;
        QTest::newRow("narrower client cuts the cells")
            << 24 << 1 << QSize(100, 50) << QPoint(150, 10) << false << 0 << 0;
        // A client area that ends inside column 4 (which starts at 2 + 4 x 25 = 102): its
        // last pixel, 2 + 110 - 1 = 111, is in that column, the next is its frame.
        const QSize narrower(110, 50);
        QTest::newRow("narrower client: its last pixel, in a cut column")
            << 24 << 1 << narrower << QPoint(111, 10) << true << 4 << 0;
        QTest::newRow("narrower client: the first pixel of its right frame")
            << 24 << 1 << narrower << QPoint(112, 10) << false << 0 << 0;
        // A client area that ends in the value row (27..51): its last row, 2 + 40 - 1 = 41.
        const QSize shorter(200, 40);
        QTest::newRow("shorter client: its last row")
            << 24 << 1 << shorter << QPoint(10, 41) << true << 0 << 1;
        QTest::newRow("shorter client: the first pixel of its bottom frame")
            << 24 << 1 << shorter << QPoint(10, 42) << false << 0 << 0;
        // Client areas larger than the cells: the columns end at 2 + 8 x 25 = 202, the rows
        // at 2 + 2 x 25 = 52.
        const QSize wider(260, 50);
        QTest::newRow("wider client: the last column's line")
            << 24 << 1 << wider << QPoint(201, 10) << true << 7 << 0;
        QTest::newRow("wider client: the column just past the last")
            << 24 << 1 << wider << QPoint(202, 10) << false << 0 << 0;
        QTest::newRow("taller client: the row just past the last")
            << 24 << 1 << QSize(200, 80) << QPoint(10, 52) << false << 0 << 0;
        QTest::newRow("no pitch") << 0 << 0 << fitted << QPoint(3, 3) << false << 0 << 0;
    }
    void cellAt()
    {
        QFETCH(int, colWidth);
        QFETCH(int, lineWidth);
        QFETCH(QSize, client);
        QFETCH(QPoint, pos);
        QFETCH(bool, hit);
        QFETCH(int, col);
        QFETCH(int, row);
        const TGridGeometry g({.colCount = 8,
                               .rowCount = kRows,
                               .colWidth = colWidth,
                               .rowHeight = kRowHeight,
                               .lineWidth = lineWidth,
                               .frameWidth = kFrameWidth});
        int c = -1, r = -1;
        QCOMPARE(g.cellAt(pos, client, c, r), hit);
        if (hit) {
            QCOMPARE(c, col);
            QCOMPARE(r, row);
        }
    }

    void sizes_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("8-bit register") << 8 << 2 << 24 << 24 << QSize(200, 50) << QSize(204, 54);
        QTest::newRow("9-bit register") << 9 << 2 << 24 << 24 << QSize(225, 50) << QSize(229, 54);
        QTest::newRow("default grid") << 5 << 5 << 64 << 24 << QSize(325, 125) << QSize(329, 129);
    }
    void sizes()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(int, colWidth);
        QFETCH(int, rowHeight);
        QFETCH(QSize, cells);
        QFETCH(QSize, outer);
        const TGridGeometry g({.colCount = cols,
                               .rowCount = rows,
                               .colWidth = colWidth,
                               .rowHeight = rowHeight,
                               .lineWidth = kLineWidth,
                               .frameWidth = kFrameWidth});
        QCOMPARE(g.cellsSize(), cells);
        QCOMPARE(g.outerSize(g.cellsSize()), outer);
        // The frame is added to any client area, also one that does not fit the cells.
        QCOMPARE(g.outerSize(QSize(10, 20)), QSize(14, 24));
    }

    void bitPanel_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<QSize>("headerLabel");
        QTest::addColumn<int>("valueLabelHeight");
        QTest::addColumn<QSize>("gridClient");
        QTest::addColumn<QSize>("grid");
        QTest::addColumn<int>("gridLeft");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("headerTop");
        QTest::addColumn<int>("valueTop");
        // Widths: the grid (w + 1) x bits inside its frame, 4 more with it, left of it the
        // header label and 8; the panel 4 wider. Label tops, worked out for each row:
        // (24 - h) / 2 + 4 and (3 x 24 - h) / 2 + 4, truncated toward zero.
        QTest::newRow("8 bits, 13-pixel labels")
            << 8 << 24 << QSize(41, 13) << 13 << QSize(200, kGridClientHeight)
            << QSize(204, kGridHeight) << 49 << QSize(257, kPanelHeight) << 9 << 33;
        QTest::newRow("9 bits, even label height")
            << 9 << 24 << QSize(60, 16) << 16 << QSize(225, kGridClientHeight)
            << QSize(229, kGridHeight) << 68 << QSize(301, kPanelHeight) << 8 << 32;
        QTest::newRow("odd difference: half a pixel higher")
            << 8 << 24 << QSize(41, 15) << 15 << QSize(200, kGridClientHeight)
            << QSize(204, kGridHeight) << 49 << QSize(257, kPanelHeight) << 8 << 32;
        QTest::newRow("labels of different heights")
            << 8 << 24 << QSize(41, 12) << 18 << QSize(200, kGridClientHeight)
            << QSize(204, kGridHeight) << 49 << QSize(257, kPanelHeight) << 10 << 31;
        QTest::newRow("label taller than a row truncates toward zero")
            << 8 << 24 << QSize(41, 27) << 27 << QSize(200, kGridClientHeight)
            << QSize(204, kGridHeight) << 49 << QSize(257, kPanelHeight) << 3 << 26;
        QTest::newRow("32 bits, wider columns")
            << 32 << 30 << QSize(50, 14) << 14 << QSize(992, kGridClientHeight)
            << QSize(996, kGridHeight) << 58 << QSize(1058, kPanelHeight) << 9 << 33;
    }
    void bitPanel()
    {
        QFETCH(int, bits);
        QFETCH(int, colWidth);
        QFETCH(QSize, headerLabel);
        QFETCH(int, valueLabelHeight);
        const TBitPanelGeometry g({.bitCount = bits,
                                   .colWidth = colWidth,
                                   .rowHeight = kRowHeight,
                                   .lineWidth = kLineWidth,
                                   .frameWidth = kFrameWidth,
                                   .headerLabelSize = headerLabel,
                                   .valueLabelHeight = valueLabelHeight});
        QTEST(g.gridClientSize(), "gridClient");
        QTEST(g.gridSize(), "grid");
        QTEST(g.gridLeft(), "gridLeft");
        QTEST(g.panelSize(), "panel");
        QTEST(g.headerLabelTop(), "headerTop");
        QTEST(g.valueLabelTop(), "valueTop");
        // The relations the panel keeps whatever its inputs.
        QCOMPARE(g.panelSize().width() - g.gridSize().width(),
                 widthBesideGrid(headerLabel.width()));
        QCOMPARE(g.panelSize().height(), g.gridSize().height() + kHeightBeyondGrid);
        // The grid's cells are the panel's bits in two rows.
        QCOMPARE(g.grid().colCount(), bits);
        QCOMPARE(g.grid().rowCount(), kRows);
    }
};

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
