// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/legibility.h"
#include "support/window.h"

#include <QTest>
#include <memory>

// Run at several device pixel ratios, and drawn smaller as on screens too small for the
// window (see CMakeLists.txt): the "Ziffern" view's digits stand out from their boxes for
// normal and red-green deficient vision, and the current cell's focus frame is a pixel
// wide and stands out from everything it borders.
class TestLegibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;
    QImage image;
    qreal dpr = 1;

    QList<TBitPanel *> panels() const { return {f->bp1, f->bp2, f->bpC, f->bpS}; }

private slots:
    void init()
    {
        f = std::make_unique<TfrmAdd>(nullptr);
        // Drawn smaller, as on a screen too small for the window (PLUS_ZOOM, thousandths).
        if (const int zoom = qEnvironmentVariableIntValue("PLUS_ZOOM"))
            f->setZoom(zoom);
        QVERIFY(showWindow(f.get()));
        // Bits of both kinds in every register, and no focus frame in a grid.
        f->edS1->SetText(QStringLiteral("165"));
        f->edS2->SetText(QStringLiteral("60"));
        f->btnAdd->click();
        f->edS1->setFocus();
        const QPixmap pm = f->grab();
        dpr = pm.devicePixelRatio();
        image = pm.toImage().convertToFormat(QImage::Format_RGB32);
        qInfo("device pixel ratio %.2f, zoom %d", dpr, f->zoom());
    }
    void cleanup() { f.reset(); }

    // With the view off again, the registers are drawn as before it was on.
    void digitViewIsLegible_data()
    {
        QTest::addColumn<Vision>("vision");
        QTest::newRow("normal vision") << Vision::Normal;
        QTest::newRow("protanopia") << Vision::Protanopia;
        QTest::newRow("deuteranopia") << Vision::Deuteranopia;
    }
    void digitViewIsLegible()
    {
        QFETCH(Vision, vision);
        f->setDigitView(true);
        for (TBitPanel *bp : panels()) {
            const QPixmap pm = bp->grid()->grab();
            const QStringList faults =
                digitFaults(bp, pm.toImage().convertToFormat(QImage::Format_RGB32), dpr, vision);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        f->setDigitView(false);
        const QImage off = f->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(off == image, "the window with the view off again differs from before");
    }

    // On a set and on a clear bit, with and without digits.
    void focusFrameScalesAndStandsOut_data()
    {
        QTest::addColumn<bool>("digits");
        QTest::newRow("colour boxes") << false;
        QTest::newRow("Ziffern view") << true;
    }
    void focusFrameScalesAndStandsOut()
    {
        QFETCH(bool, digits);
        f->setDigitView(digits);
        TStringGrid *g = f->bp1->grid();
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        // 165 is 10100101: column 0 holds a 1, column 1 a 0.
        for (int col : {0, 1}) {
            g->setCol(col);
            QCOMPARE(f->bp1->CellIsSet(col), col == 0);
            const QImage shown = g->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QStringList faults = focusFrameFaults(g, shown, dpr);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
    }
};

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
