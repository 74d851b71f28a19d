#include "UAdd.h"
#include "support/checks.h"

#include <QTest>
#include <cmath>
#include <memory>

// Run at several device pixel ratios (see CMakeLists.txt). The registers' grids are read
// pixel by pixel from a rendering of the window: every grid line and box outline must be
// solid silver, as wide as the same logical width everywhere, and meet the frame, the
// header cells and the boxes without a pixel of any other colour between them.
namespace
{

const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);

struct Run {
    QRgb colour;
    int length;
};

QString describe(const QList<Run> &runs)
{
    QStringList parts;
    for (const Run &r : runs)
        parts << QStringLiteral("%1,%2,%3x%4")
                     .arg(qRed(r.colour))
                     .arg(qGreen(r.colour))
                     .arg(qBlue(r.colour))
                     .arg(r.length);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestGridPixels : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;
    QImage image;
    qreal dpr = 1;

    bool integerScale() const { return qFuzzyCompare(dpr, std::round(dpr)); }

    // A run of k logical pixels is k * dpr device pixels: exactly at whole ratios, to
    // within one device pixel at the others.
    bool widthFits(int deviceWidth, int logical) const
    {
        const qreal expected = logical * dpr;
        return integerScale() ? deviceWidth == qRound(expected)
                              : std::abs(deviceWidth - expected) <= 1.0;
    }

    // The device pixel whose centre lies in logical pixel v (window coordinates).
    int device(int v) const { return int(std::floor((v + 0.5) * dpr)); }

    // The device pixels along a row or column of the grid, from its outer edge to the
    // other, in runs of one colour.
    QList<Run> runs(TStringGrid *g, bool horizontal, int at) const
    {
        const QPoint origin = g->mapTo(f.get(), QPoint(0, 0));
        const int from =
            horizontal ? int(std::round(origin.x() * dpr)) : int(std::round(origin.y() * dpr));
        const int to = horizontal ? int(std::round((origin.x() + g->width()) * dpr))
                                  : int(std::round((origin.y() + g->height()) * dpr));
        const int fixed = device((horizontal ? origin.y() : origin.x()) + at);
        QList<Run> out;
        for (int i = from; i < to; ++i) {
            const QRgb c =
                (horizontal ? image.pixel(i, fixed) : image.pixel(fixed, i)) | 0xff000000;
            if (!out.isEmpty() && out.last().colour == c)
                ++out.last().length;
            else
                out.append({c, 1});
        }
        return out;
    }

    // The frame's two bands on each side, each a logical pixel wide; returns the runs
    // between them.
    QList<Run> insideFrame(QList<Run> all, const QPalette &pal, bool &ok) const
    {
        const QList<QRgb> lead{pal.color(QPalette::Dark).rgb(), pal.color(QPalette::Shadow).rgb()};
        const QList<QRgb> trail{pal.color(QPalette::Midlight).rgb(),
                                pal.color(QPalette::Light).rgb()};
        ok = all.size() > 4;
        for (int i = 0; ok && i < 2; ++i) {
            ok = all.first().colour == lead[i] && widthFits(all.first().length, 1);
            all.removeFirst();
        }
        for (int i = 1; ok && i >= 0; --i) {
            ok = all.last().colour == trail[i] && widthFits(all.last().length, 1);
            all.removeLast();
        }
        return all;
    }

    QList<TBitPanel *> panels() const { return {f->bp1, f->bp2, f->bpC, f->bpS}; }

private slots:
    void init()
    {
        f = std::make_unique<TfrmAdd>(nullptr);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // Bits of both kinds in every register, and no focus frame in a grid.
        f->edS1->SetText(QStringLiteral("165"));
        f->edS2->SetText(QStringLiteral("60"));
        f->btnAdd->click();
        f->edS1->setFocus();
        const QPixmap pm = f->grab();
        dpr = pm.devicePixelRatio();
        image = pm.toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.width(), qRound(f->width() * dpr));
        qInfo("device pixel ratio %.2f", dpr);
    }
    void cleanup() { f.reset(); }

    // Across the value row: silver outline, box, silver outline, grid line, outline, ...
    // Between two boxes stand outline + line + outline, three logical pixels of silver.
    void valueRowIsBoxesAndSilver()
    {
        for (TBitPanel *bp : panels()) {
            TStringGrid *g = bp->Grid();
            const QRect cell = g->CellRect(0, 1);
            for (int at : {cell.top() + 1, cell.center().y(), cell.bottom() - 1}) {
                const QString where =
                    QStringLiteral("%1, row y=%2: ").arg(bp->objectName()).arg(at);
                bool ok = false;
                const QList<Run> all = runs(g, true, at);
                const QList<Run> in = insideFrame(all, g->palette(), ok);
                QVERIFY2(ok, qPrintable(where + "frame " + describe(all)));
                const int n = bp->BitCount();
                QVERIFY2(in.size() == 2 * n + 1, qPrintable(where + describe(in)));
                QList<int> between;
                for (qsizetype i = 0; i < in.size(); ++i) {
                    const Run &r = in[i];
                    if (i % 2 == 0) {
                        QVERIFY2(r.colour == kSilver, qPrintable(where + describe(in)));
                        const int logical = i == 0 ? 1 : i == in.size() - 1 ? 2 : 3;
                        QVERIFY2(widthFits(r.length, logical), qPrintable(where + describe(in)));
                        if (logical == 3)
                            between.append(r.length);
                    } else {
                        const int col = int(i / 2);
                        QVERIFY2(r.colour == (bp->CellIsSet(col) ? kRed : kGreen),
                                 qPrintable(where + describe(in)));
                        QVERIFY2(widthFits(r.length, g->DefaultColWidth() - 2),
                                 qPrintable(where + describe(in)));
                    }
                }
                const auto [lo, hi] = std::minmax_element(between.begin(), between.end());
                QVERIFY2(*hi - *lo <= (integerScale() ? 0 : 1), qPrintable(where + describe(in)));
            }
        }
    }

    // Across the header row, below the weights' digits: header cells and one-pixel lines.
    void headerRowIsCellsAndLines()
    {
        for (TBitPanel *bp : panels()) {
            TStringGrid *g = bp->Grid();
            const QRect cell = g->CellRect(0, 0);
            const int below = cell.top() + TStringGrid::kTextInset + g->fontMetrics().height();
            PLUS_VERIFY_OP(bp, below, <, cell.bottom());
            const int at = (below + cell.bottom() + 1) / 2;
            const QString where = QStringLiteral("%1, row y=%2: ").arg(bp->objectName()).arg(at);
            bool ok = false;
            const QList<Run> all = runs(g, true, at);
            const QList<Run> in = insideFrame(all, g->palette(), ok);
            QVERIFY2(ok, qPrintable(where + "frame " + describe(all)));
            QVERIFY2(in.size() == 2 * bp->BitCount(), qPrintable(where + describe(in)));
            const QRgb face = g->palette().color(QPalette::Button).rgb();
            for (qsizetype i = 0; i < in.size(); ++i) {
                QVERIFY2(in[i].colour == (i % 2 ? kSilver : face),
                         qPrintable(where + describe(in)));
                QVERIFY2(widthFits(in[i].length, i % 2 ? 1 : g->DefaultColWidth()),
                         qPrintable(where + describe(in)));
            }
        }
    }

    // Down through every bit, right of its weight: header, line and outline, the box,
    // outline and line.
    void everyColumnIsHeaderLineBoxLine()
    {
        for (TBitPanel *bp : panels()) {
            TStringGrid *g = bp->Grid();
            const QRgb face = g->palette().color(QPalette::Button).rgb();
            for (int col = 0; col < bp->BitCount(); ++col) {
                const QRect cell = g->CellRect(col, 0);
                const QString where =
                    QStringLiteral("%1, column %2: ").arg(bp->objectName()).arg(col);
                bool ok = false;
                const QList<Run> all = runs(g, false, cell.right() - 1);
                const QList<Run> in = insideFrame(all, g->palette(), ok);
                QVERIFY2(ok, qPrintable(where + describe(all)));
                QVERIFY2(in.size() == 4, qPrintable(where + describe(in)));
                QVERIFY2(in[0].colour == face, qPrintable(where + describe(in)));
                QVERIFY2(widthFits(in[0].length, g->DefaultRowHeight()),
                         qPrintable(where + describe(in)));
                QVERIFY2(in[1].colour == kSilver, qPrintable(where + describe(in)));
                QVERIFY2(widthFits(in[1].length, 2), qPrintable(where + describe(in)));
                QVERIFY2(in[2].colour == (bp->CellIsSet(col) ? kRed : kGreen),
                         qPrintable(where + describe(in)));
                QVERIFY2(widthFits(in[2].length, g->DefaultRowHeight() - 2),
                         qPrintable(where + describe(in)));
                QVERIFY2(in[3].colour == kSilver, qPrintable(where + describe(in)));
                QVERIFY2(widthFits(in[3].length, 2), qPrintable(where + describe(in)));
            }
        }
    }
};

QTEST_MAIN(TestGridPixels)
#include "tst_gridpixels.moc"
