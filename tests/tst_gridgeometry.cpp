// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitpanelgeometry.h"
#include "gridgeometry.h"
#include "support/gridedges.h"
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

    // The hit test at the grid's edges (support/gridedges.h), as arithmetic.
    void cellAt_data() { GridEdges::addRows(); }
    void cellAt()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, pos);
        QFETCH(bool, hit);
        QFETCH(int, col);
        QFETCH(int, row);
        const TGridGeometry g({.colCount = GridEdges::kCols,
                               .rowCount = kRows,
                               .colWidth = GridEdges::kColWidth,
                               .rowHeight = kRowHeight,
                               .lineWidth = kLineWidth,
                               .frameWidth = kFrameWidth});
        int c = -1, r = -1;
        QCOMPARE(g.cellAt(pos, client, c, r), hit);
        if (hit) {
            QCOMPARE(c, col);
            QCOMPARE(r, row);
        }
    }
    // Cells and lines of no width: nothing to hit.
    void cellAtWithoutPitch()
    {
        const TGridGeometry g({.colCount = GridEdges::kCols,
                               .rowCount = kRows,
                               .colWidth = 0,
                               .rowHeight = kRowHeight,
                               .lineWidth = 0,
                               .frameWidth = kFrameWidth});
        int c = -1, r = -1;
        QVERIFY(!g.cellAt(QPoint(3, 3), QSize(200, 50), c, r));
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
