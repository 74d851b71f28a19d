// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UBitPanel.h"
#include "colors.h"
#include "label.h"
#include "logging.h"
#include "stringgrid.h"
#include "support/changecounter.h"
#include "support/checks.h"
#include "support/factories.h"
#include "support/input.h"
#include "support/paneldesign.h"
#include "support/window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QMetaEnum>
#include <QPainter>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace
{

using namespace PanelDesign;
// A laid-out panel is 2 x (24 + 1) + 4 + 8 = 62 pixels high, a constructed one
// 2 x 24 + 12 = 60.
constexpr int kPanelHeight = panelHeight();
constexpr int kInitialHeight = initialHeight();

QPoint cellCentre(const TStringGrid *g, int col, int row)
{
    return g->cellRect(col, row).center();
}

// DejaVu Sans, the window's font, at a pixel size. Its blank is about half a digit wide,
// so " 15  " leaves room for a three-digit weight and the column is exactly that wide.
QFont dejaVu(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// The header weights of a register of `bits` bits, left to right, worked out bit by bit.
QStringList weights(int bits)
{
    QStringList out;
    for (int k = bits - 1; k >= 0; --k)
        out << QString::number(int32_t(uint32_t(1) << k));
    return out;
}

QStringList headerRow(const TBitPanel &p)
{
    QStringList out;
    for (int c = 0; c < p.grid()->ColCount(); ++c)
        out << p.grid()->cell(c, 0);
    return out;
}

} // namespace

// A handler that fails.
class Thrower : public QObject
{
    Q_OBJECT
public slots:
    void Fail(QObject *) { throw std::runtime_error("Absichtlicher Fehler"); }
};

class TestBitPanelControl : public QObject
{
    Q_OBJECT

private slots:
    void constructionRunsNoLayout()
    {
        TBitPanel p(nullptr);
        QCOMPARE(p.Height(), kInitialHeight);
        QCOMPARE(p.grid()->Left(), kInitialGridLeft);
        QCOMPARE(p.grid()->Top(), kGridTop);
        QCOMPARE(p.grid()->RowCount(), kRows);
        QCOMPARE(p.headerLabel()->Caption(), QStringLiteral("Bit Nr.:"));
        QCOMPARE(p.valueLabel()->Caption(), QStringLiteral("Bit:"));
        QCOMPARE(p.headerLabel()->Left(), kLabelLeft);
        QCOMPARE(p.valueLabel()->Left(), kLabelLeft);
        QCOMPARE(p.headerLabel()->Top(), kInitialHeaderLabelTop);
        QCOMPARE(p.valueLabel()->Top(), kInitialValueLabelTop);
        QVERIFY(!p.parentWidget());
        // Writing the bit count without a parent does not lay out either.
        p.SetBitCount(12);
        QCOMPARE(p.grid()->Left(), kInitialGridLeft);
        QCOMPARE(p.Height(), kInitialHeight);
    }

    // The expected sizes are worked out here from the font's own measures: a column is
    // as wide as " 15  ", a row 24 pixels high, a grid line 1 pixel and the grid's frame 2
    // pixels on each side. The labels' tops follow the design's formula, whose halving
    // drops a remainder where a label's height is odd, as in the window's 13-pixel font.
    void layoutFollowsTheFormulas_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("oddLabelHeight");
        QTest::newRow("8 bits, 13 px: the window's font, odd label height") << 8 << 13 << true;
        QTest::newRow("9 bits, 13 px") << 9 << 13 << true;
        QTest::newRow("32 bits, 13 px") << 32 << 13 << true;
        QTest::newRow("8 bits, 12 px: even label height") << 8 << 12 << false;
        QTest::newRow("9 bits, 16 px: odd label height") << 9 << 16 << true;
    }
    void layoutFollowsTheFormulas()
    {
        QFETCH(int, bits);
        QFETCH(int, pixelSize);
        QFETCH(bool, oddLabelHeight);
        const QFont font = dejaVu(pixelSize);
        QCOMPARE(QFontInfo(font).family(), font.family()); // from fonts-dejavu-core
        PlacedPanel p = placePanel(bits);
        TBitPanel *bp = p.panel;
        bp->setFont(font);
        const TStringGrid *g = bp->grid();
        const TLabel *header = bp->headerLabel();
        const TLabel *value = bp->valueLabel();
        const QFontMetrics fm(font);
        const int w = fm.horizontalAdvance(QStringLiteral(" 15  "));
        const int labelWidth = fm.horizontalAdvance(QStringLiteral("Bit Nr.:"));
        // Each row stands for a label height of one parity, which its font must give.
        QCOMPARE(header->Height(), value->Height());
        QVERIFY2(header->Height() % 2 == (oddLabelHeight ? 1 : 0),
                 qPrintable(QStringLiteral("label height %1").arg(header->Height())));

        QCOMPARE(g->DefaultColWidth(), w);
        QCOMPARE(g->ClientWidth(), gridClientWidth(w, bits));
        QCOMPARE(g->ClientHeight(), gridClientHeight());
        QCOMPARE(g->Width(), gridWidth(w, bits));
        QCOMPARE(header->Width(), labelWidth);
        QCOMPARE(g->Left(), gridLeft(labelWidth));
        QCOMPARE(g->Top(), kGridTop);
        QCOMPARE(bp->Width(), panelWidth(labelWidth, w, bits));
        QCOMPARE(bp->Height(), kPanelHeight);
        // Each label centred on a band of one row height from the grid's top edge, the
        // header label on the first and the value label on the second, rounded down: so
        // above the centres of the rows themselves, which begin after the frame and, for
        // the value row, after the line between the rows.
        const int h = header->Height();
        QCOMPARE(header->Top(), headerLabelTop(h));
        QCOMPARE(value->Top(), valueLabelTop(h));
        const QRect headerRow = g->cellRect(0, 0).translated(g->pos());
        const QRect valueRow = g->cellRect(0, 1).translated(g->pos());
        // Twice the distance from the label's centre up to the row's centre: the frame and
        // the dropped remainder for the header label, also the line for the value label.
        const int remainder = oddLabelHeight ? 1 : 0;
        QCOMPARE((headerRow.top() * 2 + kRowHeight) - (header->Top() * 2 + h),
                 2 * kFrameWidth + remainder);
        QCOMPARE((valueRow.top() * 2 + kRowHeight) - (value->Top() * 2 + h),
                 2 * (kFrameWidth + kLineWidth) + remainder);
        // The layout never moves the panel.
        QCOMPARE(bp->pos(), QPoint(10, 10));
    }

    // Inside the notification that writing BitCount sends, the panel is complete: the
    // header names the new bits, the grid has the new width and the value is laid in.
    void bitCountNotifiesAfterRelabelling_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("value");
        QTest::newRow("8 to 9 bits") << 8 << 9 << 0xA5;
        QTest::newRow("9 to 8 bits") << 9 << 8 << 0x1FF;
        QTest::newRow("8 to 32 bits") << 8 << 32 << 0x81;
        QTest::newRow("32 to 12 bits") << 32 << 12 << -1;
    }
    void bitCountNotifiesAfterRelabelling()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, value);
        const QFont font = dejaVu(13);
        QCOMPARE(QFontInfo(font).family(), font.family()); // from fonts-dejavu-core
        PlacedPanel p = placePanel(from);
        p.panel->setFont(font);
        p.panel->SetValue(value);
        const int w = QFontMetrics(font).horizontalAdvance(QStringLiteral(" 15  "));

        QStringList seenHeader;
        int seenColumns = 0, seenClientWidth = 0, seenValue = 0;
        ChangeCounter counter;
        counter.action = [&](QObject *) {
            seenHeader = headerRow(*p.panel);
            seenColumns = p.panel->grid()->ColCount();
            seenClientWidth = p.panel->grid()->ClientWidth();
            seenValue = p.panel->Value();
        };
        p.panel->SetOnChange(counter.event());
        p.panel->SetBitCount(to);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(seenColumns, to);
        QCOMPARE(seenHeader, weights(to));
        QCOMPARE(seenClientWidth, (w + 1) * to);
        const uint32_t mask = to == 32 ? ~uint32_t(0) : (uint32_t(1) << to) - 1;
        QCOMPARE(seenValue, int32_t(uint32_t(value) & mask));
    }

    void resizeRestoresTheLayout()
    {
        PlacedPanel p = placePanel(8);
        p.host->show();
        const QSize laidOut = p.panel->size();
        p.panel->resize(50, 300);
        QCOMPARE(p.panel->size(), laidOut);
        p.panel->SetWidth(999);
        QCOMPARE(p.panel->size(), laidOut);
    }

    void windowCreationLaysOut()
    {
        TBitPanel p(nullptr);
        p.SetBitCount(9);
        QCOMPARE(p.Height(), kInitialHeight);
        p.ensurePolished();
        QCOMPARE(p.Height(), kPanelHeight);
        QCOMPARE(p.Width() - p.grid()->Width(), widthBesideGrid(p.headerLabel()->Width()));
    }

    // A column is " 15  " wide where that holds the widest weights, "128" and "256", and
    // otherwise the least width that does: no wider, or a register grows by a pixel a
    // column for nothing. A weight fits when, drawn the grid's text inset in from the
    // cell's left edge, both its advance and its ink end a pixel short of the grid line.
    // The window's font is 13 pixels; zoomed and scaled windows use the others. The blank
    // of FreeSans, Cantarell, Noto Sans and Liberation Sans is narrow, so in some sizes the
    // sample falls short by an odd number of pixels, and in others by an even number.
    void columnWidthIsTheLeastThatFits_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        for (const char *family :
             {"DejaVu Sans", "FreeSans", "Cantarell", "Noto Sans", "Liberation Sans"})
            for (int pixelSize : {8, 9, 10, 11, 12, 13, 16, 20, 26})
                QTest::addRow("%s %d px", family, pixelSize)
                    << QString::fromLatin1(family) << pixelSize;
    }
    void columnWidthIsTheLeastThatFits()
    {
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFont font(family);
        font.setPixelSize(pixelSize);
        QCOMPARE(QFontInfo(font).family(), family); // from the font packages of the tests
        const QFontMetrics fm(font);
        auto fits = [&fm](int width) {
            for (const QString &weight : {QStringLiteral("128"), QStringLiteral("256")}) {
                const int advanceEnd = TStringGrid::kTextInset + fm.horizontalAdvance(weight);
                const int inkEnd = TStringGrid::kTextInset + fm.boundingRect(weight).right() + 1;
                if (advanceEnd + 1 > width || inkEnd + 1 > width)
                    return false;
            }
            return true;
        };
        const int sample = fm.horizontalAdvance(QStringLiteral(" 15  "));
        int expected = sample;
        while (!fits(expected))
            ++expected;
        QCOMPARE(TBitPanel::columnWidth(font), expected);
    }

    void headerTextsAreClippedNotWidened()
    {
        const QFont font = dejaVu(13);
        QCOMPARE(QFontInfo(font).family(), font.family()); // from fonts-dejavu-core
        PlacedPanel p = placePanel(32);
        p.panel->setFont(font);
        const int w = QFontMetrics(font).horizontalAdvance(QStringLiteral(" 15  "));
        QCOMPARE(p.panel->grid()->DefaultColWidth(), w);
        QCOMPARE_GT(p.panel->grid()->fontMetrics().horizontalAdvance(p.panel->grid()->cell(0, 0)),
                    w);
        // The next header cell's left part shows nothing of the long text: its pixels left
        // of the own text's start are the header background.
        const QImage img = p.panel->grid()->grab().toImage();
        const QRect next = p.panel->grid()->cellRect(1, 0);
        const QColor bg = p.panel->grid()->palette().color(QPalette::Button);
        for (int y = next.top(); y <= next.bottom(); ++y)
            PLUS_VERIFY_OP(QStringLiteral("pixel (%1, %2)").arg(next.left()).arg(y),
                           img.pixelColor(next.left(), y), ==, bg);
    }

    // The grid's hit test at its edges, through mouseToCell and through a click, on a grid
    // of 8 x 2 cells of 24 pixels (a header row and a value row) with one-pixel lines in a
    // two-pixel frame: its cells end at 2 + 8 x 25 = 202 across and 2 + 2 x 25 = 52 down.
    // A grid cut narrower or shorter hits up to the last pixel inside its frame, and not
    // the frame; a larger one hits nothing past the last column or row. A click on a
    // value cell makes it current; anywhere else it leaves column 5 current.
    void gridHitTestAtItsEdges_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        const QSize fitted(200, 50);
        QTest::newRow("the frame's inner pixel on the left")
            << fitted << QPoint(1, 30) << false << 0 << 0;
        QTest::newRow("the first pixel inside the frame")
            << fitted << QPoint(2, 30) << true << 0 << 1;
        // Cut inside column 4 (102..125): the last pixel inside is 2 + 110 - 1 = 111.
        QTest::newRow("narrower: its last pixel, in a cut column")
            << QSize(110, 50) << QPoint(111, 30) << true << 4 << 1;
        QTest::newRow("narrower: the first pixel of its right frame")
            << QSize(110, 50) << QPoint(112, 30) << false << 0 << 0;
        // Cut inside the value row (27..50): the last row inside is 2 + 40 - 1 = 41.
        QTest::newRow("shorter: its last row")
            << QSize(200, 40) << QPoint(80, 41) << true << 3 << 1;
        QTest::newRow("shorter: the first pixel of its bottom frame")
            << QSize(200, 40) << QPoint(80, 42) << false << 0 << 0;
        QTest::newRow("wider: the last column's line")
            << QSize(260, 50) << QPoint(201, 30) << true << 7 << 1;
        QTest::newRow("wider: the column just past the last")
            << QSize(260, 50) << QPoint(202, 30) << false << 0 << 0;
        QTest::newRow("taller: the line under the value row")
            << QSize(200, 80) << QPoint(80, 51) << true << 3 << 1;
        QTest::newRow("taller: the row just past the last")
            << QSize(200, 80) << QPoint(80, 52) << false << 0 << 0;
    }
    void gridHitTestAtItsEdges()
    {
        QFETCH(QSize, client);
        QFETCH(QPoint, pos);
        QFETCH(bool, hit);
        QFETCH(int, col);
        QFETCH(int, row);
        TStringGrid g(nullptr);
        g.SetColCount(8);
        g.SetRowCount(kRows);
        g.SetFixedCols(0);
        g.SetFixedRows(1);
        g.SetDefaultColWidth(24);
        g.SetDefaultRowHeight(kRowHeight);
        g.SetClientWidth(client.width());
        g.SetClientHeight(client.height());
        QCOMPARE(g.size(), client + QSize(2 * kFrameWidth, 2 * kFrameWidth));
        int c = -1, r = -1;
        QCOMPARE(g.mouseToCell(pos, c, r), hit);
        if (hit) {
            QCOMPARE(c, col);
            QCOMPARE(r, row);
        }
        g.setCol(5);
        QTest::mouseClick(&g, Qt::LeftButton, {}, pos);
        QCOMPARE(g.col(), hit ? col : 5);
        QCOMPARE(g.row(), 1);
    }

    // A cell's text starts 2 pixels in from the cell's left and top edges, whatever the
    // row's height: the text's line (its ascent above the baseline) begins there, and a row
    // lower than the text cuts it at the bottom. The grid's cells are compared pixel by
    // pixel with the text drawn there on the cell's background.
    void cellTextSitsTwoPixelsIn_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("row");
        QTest::newRow("header row, 13 px in 24") << 13 << 24 << 0;
        QTest::newRow("value row, 13 px in 24") << 13 << 24 << 1;
        QTest::newRow("value row, 20 px in 24") << 20 << 24 << 1;
        QTest::newRow("value row, 13 px in 40: not centred") << 13 << 40 << 1;
        QTest::newRow("value row, 20 px in 12: cut at the bottom") << 20 << 12 << 1;
        QTest::newRow("header row, 20 px in 12: cut at the bottom") << 20 << 12 << 0;
    }
    void cellTextSitsTwoPixelsIn()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, rowHeight);
        QFETCH(int, row);
        const QFont font = dejaVu(pixelSize);
        QCOMPARE(QFontInfo(font).family(), font.family()); // from fonts-dejavu-core
        TStringGrid g(nullptr);
        g.SetColCount(3);
        g.SetRowCount(kRows);
        g.SetFixedCols(0);
        g.SetFixedRows(1);
        g.SetDefaultColWidth(40);
        g.SetDefaultRowHeight(rowHeight);
        g.SetClientWidth(3 * (40 + kLineWidth));
        g.SetClientHeight(kRows * (rowHeight + kLineWidth));
        g.setFont(font);
        const QStringList texts{QStringLiteral("128"), QStringLiteral(" 1 "), QStringLiteral("Èg")};
        for (int c = 0; c < texts.size(); ++c)
            g.setCell(c, row, texts[c]);
        const QImage image = g.grab().toImage().convertToFormat(QImage::Format_RGB32);
        constexpr int kInset = 2;
        const QColor background = g.palette().color(row == 0 ? QPalette::Button : QPalette::Base);
        for (int c = 0; c < texts.size(); ++c) {
            // The cell starts after the frame and one pitch (cell and line) per column and
            // row before it.
            const QRect cell(kFrameWidth + c * (40 + kLineWidth),
                             kFrameWidth + row * (rowHeight + kLineWidth), 40, rowHeight);
            QImage expected(cell.size(), QImage::Format_RGB32);
            expected.fill(background);
            QPainter p(&expected);
            p.setFont(font);
            p.setPen(g.palette().color(QPalette::Text));
            p.drawText(kInset, kInset + QFontMetrics(font).ascent(), texts[c]);
            p.end();
            // Where the ink begins names a fault; the pixels are what must hold.
            auto inkTop = [&background](const QImage &img) {
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x)
                        if (img.pixelColor(x, y) != background)
                            return y;
                return -1;
            };
            const QImage drawn = image.copy(cell);
            QVERIFY2(drawn == expected, qPrintable(QStringLiteral("\"%1\": ink from row %2 of the "
                                                                  "cell, expected from row %3")
                                                       .arg(texts[c])
                                                       .arg(inkTop(drawn))
                                                       .arg(inkTop(expected))));
        }
    }

    void doubleClickOnValueCellTogglesIt()
    {
        PlacedPanel p = placePanel(8);
        ChangeCounter counter;
        p.panel->SetOnChange(counter.event());
        TStringGrid *g = p.panel->grid();
        doubleClickCell(g, 3, 1);
        QCOMPARE(g->col(), 3);
        QCOMPARE(p.panel->Value(), 1 << 4);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(counter.senders.first(), p.panel);
        doubleClickCell(g, 3, 1);
        QCOMPARE(p.panel->Value(), 0);
        QCOMPARE(counter.calls, 2);
    }

    void doubleClickOnHeaderTogglesCurrentColumn()
    {
        PlacedPanel p = placePanel(8);
        TStringGrid *g = p.panel->grid();
        // Before any selection the current cell is the most significant bit's.
        QCOMPARE(g->col(), 0);
        QCOMPARE(g->row(), 1);
        doubleClickCell(g, 6, 0);
        QCOMPARE(p.panel->Value(), 128);
        QCOMPARE(g->row(), 1);
        // After selecting a value cell, a header double click toggles that one.
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, cellCentre(g, 5, 1));
        QCOMPARE(g->col(), 5);
        doubleClickCell(g, 1, 0);
        QCOMPARE(p.panel->Value(), 128 + 4);
    }

    void toggleUsesTheGuard()
    {
        PlacedPanel p = placePanel(8);
        ChangeCounter counter;
        counter.action = [&](QObject *) { p.panel->SetValue(0xF0); };
        p.panel->SetOnChange(counter.event());
        doubleClickCell(p.panel->grid(), 7, 1);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(p.panel->Value(), 0xF0);
        counter.action = [](QObject *) { throw std::runtime_error("fails"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.panel->GridDblClick(nullptr));
        counter.action = nullptr;
        p.panel->SetValue(1);
        QCOMPARE(counter.calls, 3);
    }

    void arrowKeysMoveButNeverToggle_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("col");
        QTest::newRow("right twice") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2;
        QTest::newRow("left stops at the edge") << QList<int>{Qt::Key_Left, Qt::Key_Left} << 0;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 7;
        QTest::newRow("end, then right stays") << QList<int>{Qt::Key_End, Qt::Key_Right} << 7;
        QTest::newRow("up stays in the value row") << QList<int>{Qt::Key_Up, Qt::Key_Right} << 1;
        QTest::newRow("space, enter and digits toggle nothing")
            << QList<int>{Qt::Key_Space, Qt::Key_Return, Qt::Key_1, Qt::Key_0} << 0;
        QTest::newRow("F2, Insert, Enter and the Menu key as a key toggle nothing")
            << QList<int>{Qt::Key_F2, Qt::Key_Insert, Qt::Key_Enter, Qt::Key_Menu} << 0;
    }
    void arrowKeysMoveButNeverToggle()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, col);
        PlacedPanel p = placePanel(8);
        ChangeCounter counter;
        p.panel->SetOnChange(counter.event());
        for (int k : keys)
            QTest::keyClick(p.panel->grid(), Qt::Key(k));
        QCOMPARE(p.panel->grid()->col(), col);
        QCOMPARE(p.panel->grid()->row(), 1);
        QCOMPARE(p.panel->Value(), 0);
        QCOMPARE(counter.calls, 0);
    }

    void colourModePaintsRedAndGreen_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("value");
        QTest::newRow("8 bits, 10") << 8 << 10;
        QTest::newRow("9 bits, 0x155") << 9 << 0x155;
        QTest::newRow("8 bits, all set") << 8 << 255;
    }
    void colourModePaintsRedAndGreen()
    {
        QFETCH(int, bits);
        QFETCH(int, value);
        PlacedPanel p = placePanel(bits, true);
        p.panel->SetValue(value);
        TStringGrid *g = p.panel->grid();
        const QImage img = p.panel->grid()->grab().toImage();
        for (int c = 0; c < bits; ++c) {
            const int bit = bits - 1 - c;
            const QString where = QStringLiteral("column %1 (bit %2)").arg(c).arg(bit);
            const QRect r = g->cellRect(c, 1);
            const QColor want = (value >> bit) & 1 ? Plat::kRed : Plat::kGreen;
            PLUS_VERIFY_OP(where, img.pixelColor(r.center()), ==, want);
            PLUS_VERIFY_OP(where, img.pixelColor(r.left() + 2, r.top() + 2), ==, want);
            // Outlined with the silver line pen.
            PLUS_VERIFY_OP(where, img.pixelColor(r.left(), r.center().y()), ==, Plat::kSilver);
            PLUS_VERIFY_OP(where, img.pixelColor(r.right(), r.center().y()), ==, Plat::kSilver);
        }
        // Header cells keep their own drawing.
        QCOMPARE(img.pixelColor(g->cellRect(0, 0).topLeft() + QPoint(1, 1)),
                 g->palette().color(QPalette::Button));
    }

    // The colours the program and its tests take from colors.h are the design's: pure
    // red, green 0,128,0 and silver 192,192,192, and white and black, also where a layout
    // names them.
    void namedColoursAreTheDesigns_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("red") << Plat::kRed << "clRed" << 255 << 0 << 0;
        QTest::newRow("green") << Plat::kGreen << "clGreen" << 0 << 128 << 0;
        QTest::newRow("silver") << Plat::kSilver << "clSilver" << 192 << 192 << 192;
        QTest::newRow("white") << Plat::kWhite << "clWhite" << 255 << 255 << 255;
        QTest::newRow("black") << Plat::kBlack << QString() << 0 << 0 << 0;
    }
    void namedColoursAreTheDesigns()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, layoutName);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        const QColor expected(red, green, blue);
        QCOMPARE(colour, expected);
        if (layoutName.isEmpty())
            return;
        bool known = false;
        const int name =
            QMetaEnum::fromType<Plat::TColor>().keyToValue(qPrintable(layoutName), &known);
        QVERIFY(known);
        QCOMPARE(Plat::toQColor(Plat::TColor(name)), expected);
    }

    void plainModeShowsTheTexts()
    {
        PlacedPanel p = placePanel(8, false);
        p.panel->SetValue(0x80);
        TStringGrid *g = p.panel->grid();
        const QImage img = g->grab().toImage();
        const QColor base = g->palette().color(QPalette::Base);
        auto cellImage = [&](int c) { return img.copy(g->cellRect(c, 1)); };
        // No colour boxes, the window colour behind the text, and the digit drawn.
        for (int c = 0; c < 8; ++c) {
            const QString where = QStringLiteral("column %1").arg(c);
            const QImage cell = cellImage(c);
            PLUS_VERIFY_OP(where, cell.pixelColor(1, 1), ==, base);
            PLUS_VERIFY_OP(where, cell.pixelColor(cell.width() / 2, cell.height() / 2), !=,
                           Plat::kRed);
            int ink = 0;
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x)
                    ink += cell.pixelColor(x, y) != base;
            // A digit is drawn.
            PLUS_VERIFY_OP(where, ink, >, 5);
        }
        QVERIFY(cellImage(0) != cellImage(1)); // " 1 " and " 0 " differ
        QCOMPARE(cellImage(1), cellImage(2));  // two " 0 " cells look alike
        // Turning colour on shows the boxes.
        p.panel->SetUseColor(true);
        QCOMPARE(g->grab().toImage().pixelColor(g->cellRect(0, 1).center()), Plat::kRed);
    }

    // The context menu names the current bit; a right click on a bit makes it current
    // first, the keyboard opens the menu at the current cell with its entry selected.
    // Opening it changes no bit.
    void contextMenuOffersTheCurrentBit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("fromKeyboard");
        // Column 3 is current before the menu opens (bit 4 of 8).
        QTest::newRow("right click on bit 6") << "right click value" << 6 << false;
        QTest::newRow("right click on a header: the current bit")
            << "right click header" << 4 << false;
        QTest::newRow("the Menu key") << "menu key" << 4 << true;
        QTest::newRow("Shift+F10") << "shift f10" << 4 << true;
    }
    void contextMenuOffersTheCurrentBit()
    {
        QFETCH(QString, how);
        QFETCH(int, bit);
        QFETCH(bool, fromKeyboard);
        PlacedPanel p = placePanel(8);
        p.panel->setAccessibleName(QStringLiteral("Summand 1, binär"));
        QVERIFY(showWindow(p.host.get()));
        ChangeCounter counter;
        p.panel->SetOnChange(counter.event());
        TStringGrid *g = p.panel->grid();
        g->setFocus();
        g->setCol(3);
        auto contextEvent = [g](QContextMenuEvent::Reason reason, const QPoint &pos) {
            QContextMenuEvent e(reason, pos, g->mapToGlobal(pos));
            QApplication::sendEvent(g, &e);
        };
        if (how == "right click value")
            contextEvent(QContextMenuEvent::Mouse, cellCentre(g, 1, 1));
        else if (how == "right click header")
            contextEvent(QContextMenuEvent::Mouse, cellCentre(g, 0, 0));
        else if (how == "menu key") // as the toolkit reports the Menu key: at the pointer
            contextEvent(QContextMenuEvent::Keyboard, QPoint(1, 1));
        else
            QTest::keyClick(g, Qt::Key_F10, Qt::ShiftModifier);
        QMenu *menu = p.panel->contextMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(g->col(), 7 - bit);
        const QList<QAction *> entries = menu->actions();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0]->text(), QStringLiteral("Bit %1 &umschalten").arg(bit));
        QCOMPARE(menu->activeAction(), fromKeyboard ? entries[0] : nullptr);
        if (fromKeyboard) {
            const QRect cell = g->cellRect(g->col(), 1);
            QCOMPARE(menu->pos(), g->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
        }
        // A screen reader finds the menu by the register's name and the entry by its text.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::PopupMenu);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Summand 1, binär"));
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->text(QAccessible::Name),
                 QStringLiteral("Bit %1 umschalten").arg(bit));
        QCOMPARE(p.panel->Value(), 0);
        QCOMPARE(counter.calls, 0);

        // From the keyboard, Return takes the selected entry; with the mouse, a click.
        if (fromKeyboard)
            QTest::keyClick(menu, Qt::Key_Return);
        else
            clickMenuEntry(menu, entries[0]);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(p.panel->Value(), 1 << bit);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(counter.senders, QList<QObject *>{p.panel});
    }

    // The entry runs the grid's double click, OnDblClick with the grid as sender: rebound,
    // it reaches the new handler and toggles nothing; bound as the panel binds it, it
    // toggles and notifies exactly as a double click with the mouse does.
    void menuToggleTakesTheDoubleClickPath()
    {
        PlacedPanel byMenu = placePanel(9);
        PlacedPanel byMouse = placePanel(9);
        ChangeCounter dblClicks, menuChanges, mouseChanges;
        TStringGrid *g = byMenu.panel->grid();
        g->OnDblClick = dblClicks.event();
        g->setCol(5);
        byMenu.panel->popupContextMenu(QPoint(0, 0), true);
        byMenu.panel->contextMenu()->actions().first()->trigger();
        QCOMPARE(dblClicks.calls, 1);
        QCOMPARE(dblClicks.senders, QList<QObject *>{g});
        QCOMPARE(byMenu.panel->Value(), 0);

        g->OnDblClick = TNotifyEvent::fromName(byMenu.panel, "GridDblClick");
        // The handler writes the panel back, as the window's handlers do; the guard holds.
        menuChanges.action = [&](QObject *) { byMenu.panel->SetBit(0, true); };
        mouseChanges.action = [&](QObject *) { byMouse.panel->SetBit(0, true); };
        byMenu.panel->SetOnChange(menuChanges.event());
        byMouse.panel->SetOnChange(mouseChanges.event());
        byMenu.panel->popupContextMenu(QPoint(0, 0), true);
        byMenu.panel->contextMenu()->actions().first()->trigger();
        doubleClickCell(byMouse.panel->grid(), 5, 1);
        QCOMPARE(byMenu.panel->Value(), (1 << 3) | 1);
        QCOMPARE(byMenu.panel->Value(), byMouse.panel->Value());
        QCOMPARE(menuChanges.calls, 1);
        QCOMPARE(menuChanges.calls, mouseChanges.calls);
        QCOMPARE(menuChanges.senders, QList<QObject *>{byMenu.panel});
    }

    // The actions added to a panel follow the toggle entry, after a separator.
    void addedActionsFollowTheToggle()
    {
        PlacedPanel p = placePanel(8);
        QAction extra(QStringLiteral("&Ziffern"));
        extra.setCheckable(true);
        p.panel->addAction(&extra);
        p.panel->popupContextMenu(QPoint(0, 0), false);
        const QList<QAction *> entries = p.panel->contextMenu()->actions();
        QCOMPARE(entries.size(), 3);
        QVERIFY(entries[1]->isSeparator());
        QCOMPARE(entries[2], &extra);
        // Opened again, the menu holds the same entries, not one more of each.
        p.panel->contextMenu()->hide();
        p.panel->popupContextMenu(QPoint(0, 0), false);
        QCOMPARE(p.panel->contextMenu()->actions().size(), 3);
    }

    // The "Ziffern" view draws the digits over the boxes and changes nothing else: no
    // cell, no notification, and with the view off again the very same pixels. Without
    // colour the cells show their texts either way.
    void digitViewDrawsOnlyTheDigits()
    {
        for (bool color : {true, false}) {
            PlacedPanel p = placePanel(8, color);
            p.panel->SetValue(0xA5);
            ChangeCounter counter;
            p.panel->SetOnChange(counter.event());
            TStringGrid *g = p.panel->grid();
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << g->cell(c, 1);
            const QImage before = g->grab().toImage();
            p.panel->setDigitView(true);
            QVERIFY(p.panel->digitView());
            const QImage on = g->grab().toImage();
            p.panel->setDigitView(false);
            const QImage off = g->grab().toImage();
            const QString where = color ? QStringLiteral("colour") : QStringLiteral("plain");
            PLUS_VERIFY_OP(where, on != before, ==, color);
            PLUS_VERIFY_OP(where, off == before, ==, true);
            QStringList after;
            for (int c = 0; c < 8; ++c)
                after << g->cell(c, 1);
            PLUS_VERIFY_OP(where, after, ==, cells);
            PLUS_VERIFY_OP(where, counter.calls, ==, 0);
            if (!color)
                continue;
            // Outside the value row the view draws nothing.
            const QRect header = g->cellRect(0, 0).united(g->cellRect(7, 0));
            QCOMPARE(on.copy(header), before.copy(header));
        }
    }

    // In the "Ziffern" view each digit sits in the middle of its box, down as well as
    // across: as much of the box above its ink as below it, to a pixel (the halving may
    // drop one). A pixel is ink where it is nearer the digit's colour than the box's.
    void digitSitsInTheMiddleOfItsBox_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("10 px") << 10;
        QTest::newRow("13 px, the window's font") << 13;
        QTest::newRow("16 px") << 16;
        QTest::newRow("19 px") << 19;
    }
    void digitSitsInTheMiddleOfItsBox()
    {
        QFETCH(int, pixelSize);
        PlacedPanel p = placePanel(8, true);
        p.panel->setFont(dejaVu(pixelSize));
        p.panel->SetValue(0xA5);
        p.panel->setDigitView(true);
        TStringGrid *g = p.panel->grid();
        const QImage image = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
        auto distance = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                   qAbs(a.blue() - b.blue());
        };
        for (int col = 0; col < 8; ++col) {
            const bool set = p.panel->CellIsSet(col);
            const QColor box = set ? Plat::kRed : Plat::kGreen;
            const QColor digit = set ? Plat::kBlack : Plat::kWhite;
            // Inside the box's one-pixel outline.
            const QRect inside = g->cellRect(col, 1).adjusted(1, 1, -1, -1);
            int top = -1, bottom = -1, left = -1, right = -1;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (distance(c, digit) >= distance(c, box))
                        continue;
                    top = top < 0 ? y : top;
                    bottom = y;
                    left = left < 0 ? x : qMin(left, x);
                    right = qMax(right, x);
                }
            const QString where = QStringLiteral("column %1 (%2)").arg(col).arg(set ? 1 : 0);
            PLUS_VERIFY_OP(where, top, >=, 0);
            const int above = top - inside.top(), below = inside.bottom() - bottom;
            const int before = left - inside.left(), after = inside.right() - right;
            PLUS_VERIFY_OP(where + QStringLiteral(": rows above and below the digit"),
                           qAbs(above - below), <=, 1);
            PLUS_VERIFY_OP(where + QStringLiteral(": columns before and after the digit"),
                           qAbs(before - after), <=, 1);
        }
    }

    void focusFrameOnTheCurrentCell()
    {
        PlacedPanel p = placePanel(8, true);
        QVERIFY(showWindow(p.host.get()));
        p.panel->grid()->setFocus();
        QTRY_VERIFY(p.panel->grid()->hasFocus());
        const QImage img = p.panel->grid()->grab().toImage();
        const QRect r = p.panel->grid()->cellRect(0, 1);
        int dark = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            dark += img.pixelColor(x, r.top()) == Plat::kBlack;
        QVERIFY2(dark > r.width() / 4, "dotted frame along the top edge");
    }

    // Without the program's application object, a handler's failure is written to the
    // log under the program's own category, "plussieren", not under the toolkit's.
    void handlerFailureIsLoggedInTheProgramsCategory()
    {
        static QStringList categories;
        categories.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &) {
                if (type == QtWarningMsg)
                    categories << QString::fromUtf8(context.category);
            });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        auto p = makePanel(8);
        Thrower thrower;
        p->SetOnChange(TNotifyEvent::fromName(&thrower, "Fail"));
        p->grid()->doubleClickCell(7, 1);
        QCOMPARE(p->GetBit(0), true);
        QCOMPARE(categories, QStringList{QStringLiteral("plussieren")});
    }

    // The program's debug messages (how the window is fitted and placed) stay out of a
    // user's terminal unless asked for; its warnings do not.
    void programsDebugMessagesAreOffUnlessAskedFor()
    {
        QVERIFY(qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"));
        QVERIFY(!lcPlussieren().isDebugEnabled());
        QVERIFY(lcPlussieren().isInfoEnabled());
        QVERIFY(lcPlussieren().isWarningEnabled());
    }
};

QTEST_MAIN(TestBitPanelControl)
#include "tst_bitpanelcontrol.moc"
