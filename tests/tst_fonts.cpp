// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "formstream.h"
#include "support/adderwindow.h"
#include "support/checks.h"
#include "support/legibility.h"
#include "support/paneldesign.h"
#include "support/windowparts.h"

#include <QFontInfo>
#include <QPainter>
#include <QTest>
#include <memory>

// Run once per fontconfig configuration in fonts/ (see CMakeLists.txt), each making the
// layout's "MS Sans Serif" and the system's sans-serif stand for another family, and all
// but one hiding DejaVu Sans, as on a machine without it. PLUS_FONT_FAMILY names the
// family the window must end up with. Whatever the font, the window keeps its rules:
// labels beside their rows, no overlaps, nothing cut, bits in columns, and the bit
// panel's size formulas.
class TestFonts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;

    QList<TBitPanel *> panels() const { return {f->bp1, f->bp2, f->bpC, f->bpS}; }

    static QRect inWindow(QWidget *w, QWidget *window)
    {
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }

    // The rows of text in which a glyph covers at least a quarter of a pixel, drawn once
    // where nothing can cut it.
    static int inkRows(const TLabel *label)
    {
        const QFont font = label->font();
        const QString text = label->Caption();
        const QFontMetrics fm(font);
        QImage image(fm.horizontalAdvance(text) + 40, 3 * fm.height(), QImage::Format_RGB32);
        image.fill(label->palette().color(label->backgroundRole()));
        QPainter p(&image);
        p.setFont(font);
        p.setPen(label->palette().color(label->foregroundRole()));
        p.drawText(20, fm.height() + fm.ascent(), text);
        p.end();
        return darkRows(image);
    }
    static int darkRows(const QImage &image)
    {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 192) {
                    ++rows;
                    break;
                }
        return rows;
    }

private slots:
    void init()
    {
        f = makeWindow();
        QVERIFY(f);
        qInfo("font %s, client %dx%d", qPrintable(QFontInfo(f->font()).family()), f->width(),
              f->height());
    }
    void cleanup() { f.reset(); }

    void windowUsesTheExpectedFamily()
    {
        const QString expected = qEnvironmentVariable("PLUS_FONT_FAMILY");
        if (expected.isEmpty())
            QSKIP("PLUS_FONT_FAMILY is not set");
        for (QWidget *w : windowComponents(*f))
            PLUS_VERIFY_OP(w, QFontInfo(w->font()).family(), ==, expected);
        QCOMPARE(QFontInfo(f->bp1->grid()->font()).family(), expected);
    }

    // The column is " 15  " wide where the font's blanks allow a three-digit weight; the
    // panel's sizes follow from it.
    void panelFormulasHold()
    {
        for (TBitPanel *bp : panels()) {
            const QFontMetrics fm(bp->font());
            const int sample = fm.horizontalAdvance(QStringLiteral(" 15  "));
            const int weight = qMax(fm.horizontalAdvance(QStringLiteral("128")),
                                    fm.horizontalAdvance(QStringLiteral("256")));
            const int w = bp->grid()->DefaultColWidth();
            if (sample >= TStringGrid::kTextInset + weight + 1)
                PLUS_VERIFY_OP(bp, w, ==, sample);
            else
                PLUS_VERIFY_OP(bp, w, >, sample);
            PLUS_VERIFY_OP(bp, bp->grid()->ClientWidth(), ==,
                           PanelDesign::gridClientWidth(w, bp->BitCount()));
            PLUS_VERIFY_OP(bp, bp->grid()->ClientHeight(), ==, PanelDesign::gridClientHeight());
            PLUS_VERIFY_OP(bp, bp->Width() - bp->grid()->Width(), ==,
                           PanelDesign::widthBesideGrid(bp->headerLabel()->Width()));
            PLUS_VERIFY_OP(bp, bp->Height(), ==,
                           bp->grid()->Height() + PanelDesign::kHeightBeyondGrid);
            PLUS_VERIFY_OP(bp, bp->Height(), ==, PanelDesign::panelHeight());
        }
        // The client area is the stored 517 x 448 scaled by the column pitch over 24
        // across and by 5/4 down.
        const int pitch = f->bp1->grid()->DefaultColWidth() + 1;
        QCOMPARE(f->width(), (517 * pitch + 12) / 24);
        QCOMPARE(f->height(), 560);
    }

    // Every weight of an 8- and 9-bit register ends a pixel short of its cell's grid line.
    void headerWeightsFitTheirColumns()
    {
        for (TBitPanel *bp : panels()) {
            TStringGrid *g = bp->grid();
            const QFontMetrics fm(g->font());
            for (int col = 0; col < bp->BitCount(); ++col) {
                const QString text = g->cell(col, 0).trimmed();
                const QRect ink = fm.boundingRect(text);
                QVERIFY2(TStringGrid::kTextInset + ink.right() + 1 < g->DefaultColWidth(),
                         qPrintable(QStringLiteral("%1: \"%2\" ends at %3 of %4")
                                        .arg(bp->objectName(), text)
                                        .arg(TStringGrid::kTextInset + ink.right())
                                        .arg(g->DefaultColWidth())));
            }
        }
    }

    void bitsStandInColumns()
    {
        auto bitCell = [this](TBitPanel *bp, int bit) { return bitCellInWindow(*f, bp, bit); };
        for (int bit = 0; bit < 8; ++bit)
            for (TBitPanel *bp : {f->bp2, f->bpC, f->bpS})
                PLUS_VERIFY_OP(QStringLiteral("%1 bit %2").arg(bp->objectName()).arg(bit),
                               bitCell(bp, bit), ==,
                               bitCell(f->bp1, bit).translated(0, bp->y() - f->bp1->y()));
        QCOMPARE(bitCell(f->bpC, 8).left(), bitCell(f->bpS, 8).left());
    }

    void nothingOverlapsOrLeavesTheWindow()
    {
        const QStringList faults = placementFaults(*f);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // "Übertrag:" stands level with the carry register's bits, as in the layout, where it
    // is level with the register's "Bit:" row; "Summanden:" and "Summe:" head their
    // fields, and each field stands beside its register.
    void labelsStandBesideTheirRows()
    {
        const QRect bits = inWindow(f->bpC->grid(), f.get());
        const int valueRowMiddle = bits.top() + f->bpC->grid()->cellRect(0, 1).center().y();
        QVERIFY2(qAbs(f->Label2->geometry().center().y() - valueRowMiddle) <= 3,
                 qPrintable(QStringLiteral("label at %1, bits at %2")
                                .arg(f->Label2->geometry().center().y())
                                .arg(valueRowMiddle)));
        // A heading stands nearer to its field than to what is above it.
        const QList<std::tuple<QWidget *, TLabel *, TEdit *>> heads{
            {f->Panel1, f->Label1, f->edS1}, {f->Label2, f->Label3, f->edSum}};
        for (const auto &[above, label, field] : heads) {
            PLUS_VERIFY_OP(label, label->x(), ==, field->x());
            PLUS_VERIFY_OP(label, label->geometry().bottom(), <, field->y());
            PLUS_VERIFY_OP(label, field->y() - label->geometry().bottom(), <,
                           label->y() - above->geometry().bottom());
        }
        const QList<std::pair<QWidget *, TBitPanel *>> rows{{f->edS1, f->bp1},
                                                            {f->edS2, f->bp2},
                                                            {f->edSum, f->bpS},
                                                            {f->Label1, f->bp1},
                                                            {f->Label3, f->bpS}};
        for (const auto &[w, bp] : rows) {
            const int middle = w->geometry().center().y();
            QVERIFY2(middle > bp->y() && middle < bp->geometry().bottom(),
                     qPrintable(QStringLiteral("%1's middle %2 is not beside %3 (%4..%5)")
                                    .arg(w->objectName())
                                    .arg(middle)
                                    .arg(bp->objectName())
                                    .arg(bp->y())
                                    .arg(bp->geometry().bottom())));
        }
    }

    // No caption is cut: labels show every row of their glyphs, buttons, fields and the
    // banner are wide and high enough for their texts.
    void noTextIsCut()
    {
        const QStringList faults = cutTextFaults(*f);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QList<TLabel *> labels{f->Label1, f->Label2, f->Label3};
        for (TBitPanel *bp : panels())
            labels << bp->headerLabel() << bp->valueLabel();
        for (TLabel *l : labels) {
            const QImage shown = l->grab().toImage().convertToFormat(QImage::Format_RGB32);
            PLUS_VERIFY_OP(l, darkRows(shown), ==, inkRows(l));
        }
    }

    // The "Ziffern" view in this font: each digit inside its box and readable on it, for
    // normal vision and for both red-green deficiencies, with bits of both values in
    // every register.
    void digitViewIsLegible()
    {
        f->edS1->SetText(QStringLiteral("165"));
        f->edS2->SetText(QStringLiteral("60"));
        f->btnAdd->click();
        f->setDigitView(true);
        for (TBitPanel *bp : panels()) {
            const QPixmap pm = bp->grid()->grab();
            const QImage image = pm.toImage().convertToFormat(QImage::Format_RGB32);
            for (Vision v : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia}) {
                const QStringList faults = digitFaults(bp, image, pm.devicePixelRatio(), v);
                QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            }
        }
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
