// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gridpixels.h"

#include "UBitPanel.h"
#include "colors.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{

// Checks a rendered image of a register's grid pixel by pixel at a given device pixel ratio. A
// line of pixels across or down the grid is reduced to runs of equal colour, the frame's bands are
// checked and stripped, and the remaining runs are compared in order, colour and width with what
// the bits and the cell sizes call for. The row and column checks return an empty string when
// everything matches, otherwise a text with the place and the runs found. Colours must match
// exactly; only widths have a tolerance, and only at fractional ratios.
const QRgb kSilver = Plat::kSilver.rgb();
const QRgb kRed = Plat::kRed.rgb();
const QRgb kGreen = Plat::kGreen.rgb();

} // namespace

// The origin is where the window's top-left device pixel lies in the image, and is added to each
// position read. Grids checked later must be descendants of the window, because their positions
// come from mapTo.
GridPixels::GridPixels(const QImage &image, QPoint origin, qreal dpr, const QWidget *window)
    : m_image(image.convertToFormat(QImage::Format_RGB32)), m_origin(origin), m_dpr(dpr),
      m_window(window)
{
}

QString GridPixels::describe(const QList<Run> &runs)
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

bool GridPixels::integerScale() const
{
    return qFuzzyCompare(m_dpr, std::round(m_dpr));
}

// A run of k logical pixels is k * dpr device pixels: exactly at whole ratios, to within
// one device pixel at the others.
bool GridPixels::widthFits(int deviceWidth, int logical) const
{
    // At a ratio of 1.25, three logical pixels are 3.75 device pixels, so 3 and 4 pass and 5 does
    // not. At a ratio of 2 only 6 passes.
    const qreal expected = logical * m_dpr;
    return integerScale() ? deviceWidth == qRound(expected)
                          : std::abs(deviceWidth - expected) <= 1.0;
}

// The device pixel whose centre lies in logical pixel v (window coordinates).
int GridPixels::device(qreal v) const
{
    // Taking the centre keeps the sample off a boundary shared with the neighbouring pixel: at
    // 1.5, logical pixel 10 gives floor(15.75) = 15.
    return int(std::floor((v + 0.5) * m_dpr));
}

// The device pixels along a row or column of the grid, from its outer edge to the other,
// in runs of one colour.
QList<GridPixels::Run> GridPixels::runs(const TStringGrid *g, bool horizontal, int at) const
{
    const QPoint o = g->mapTo(m_window, QPoint(0, 0));
    const int from = int(std::round((horizontal ? o.x() : o.y()) * m_dpr));
    const int to =
        int(std::round(((horizontal ? o.x() + g->width() : o.y() + g->height())) * m_dpr));
    const int fixed = device((horizontal ? o.y() : o.x()) + at);
    QList<Run> out;
    for (int i = from; i < to; ++i) {
        const QPoint p = m_origin + (horizontal ? QPoint(i, fixed) : QPoint(fixed, i));
        // A line that leaves the image yields no runs at all, which insideFrame then reports as a
        // frame fault.
        if (!m_image.rect().contains(p))
            return {};
        // Full alpha is needed for the comparison with the expected colours, which QColor::rgb()
        // returns as opaque.
        const QRgb c = m_image.pixel(p) | 0xff000000;
        if (!out.isEmpty() && out.last().colour == c)
            ++out.last().length;
        else
            out.append({c, 1});
    }
    return out;
}

// The runs across or down the grid at `at` between the frame's two bands on each side,
// each a logical pixel wide; where the bands are not there, `fault` says what stands there
// instead.
QList<GridPixels::Run> GridPixels::insideFrame(const TStringGrid *g, bool horizontal, int at,
                                               QString &fault) const
{
    const QList<Run> all = runs(g, horizontal, at);
    const QPalette pal = g->palette();
    const QList<QRgb> lead{pal.color(QPalette::Dark).rgb(), pal.color(QPalette::Shadow).rgb()};
    const QList<QRgb> trail{pal.color(QPalette::Midlight).rgb(), pal.color(QPalette::Light).rgb()};
    QList<Run> in = all;
    // Four bands are removed below, so a fifth run must exist for anything to be left inside the
    // frame.
    bool ok = in.size() > 4;
    for (int i = 0; ok && i < 2; ++i) {
        ok = in.first().colour == lead[i] && widthFits(in.first().length, 1);
        in.removeFirst();
    }
    // The trailing bands are taken from the outside in, Light first and then Midlight, hence the
    // descending index.
    for (int i = 1; ok && i >= 0; --i) {
        ok = in.last().colour == trail[i] && widthFits(in.last().length, 1);
        in.removeLast();
    }
    // The fault shows the whole line, including bands already stripped. It is left untouched on
    // success, so callers pass an empty string and must test it before using the returned runs.
    if (!ok)
        fault = QStringLiteral("frame ") + describe(all);
    return in;
}

QString GridPixels::valueRow(const TBitPanel *bp) const
{
    const TStringGrid *g = bp->grid();
    const QRect cell = g->cellRect(0, 1);
    // Three heights, near the top, at the centre and near the bottom, so that a box that is wrong
    // over only part of its height is noticed too.
    for (int at : {cell.top() + 1, cell.center().y(), cell.bottom() - 1}) {
        const QString where = QStringLiteral("%1, row y=%2: ").arg(bp->objectName()).arg(at);
        QString frame;
        const QList<Run> in = insideFrame(g, true, at, frame);
        if (!frame.isEmpty())
            return where + frame;
        const int n = bp->BitCount();
        // Equal neighbours merge into one run, so n boxes alternate with n + 1 silver runs. Eight
        // columns of 24 pixels give 17 runs: 1, then boxes of 22 separated by 3, and 2 at the end,
        // together 200.
        if (in.size() != 2 * n + 1)
            return where + describe(in);
        // The widths of the seams between boxes are also compared with each other, since widthFits
        // judges each one alone and lets it deviate to either side.
        QList<int> between;
        for (qsizetype i = 0; i < in.size(); ++i) {
            const Run &r = in[i];
            if (i % 2 == 0) {
                // Between two boxes stand outline + line + outline, three logical pixels.
                const int logical = i == 0 ? 1 : i == in.size() - 1 ? 2 : 3;
                if (r.colour != kSilver || !widthFits(r.length, logical))
                    return where + describe(in);
                if (logical == 3)
                    between.append(r.length);
            } else {
                // Boxes have the odd indices: run 1 is column 0, run 15 is column 7.
                const int col = int(i / 2);
                if (r.colour != (bp->CellIsSet(col) ? kRed : kGreen) ||
                    !widthFits(r.length, g->DefaultColWidth() - 2))
                    return where + describe(in);
            }
        }
        const auto [lo, hi] = std::minmax_element(between.begin(), between.end());
        if (*hi - *lo > (integerScale() ? 0 : 1))
            return where + QStringLiteral("uneven seams ") + describe(in);
    }
    return {};
}

// Describes the centre line of the value row without judging it; the frame's bands are included.
QString GridPixels::valueRowRuns(const TBitPanel *bp) const
{
    return describe(runs(bp->grid(), true, bp->grid()->cellRect(0, 1).center().y()));
}

QString GridPixels::headerRow(const TBitPanel *bp) const
{
    const TStringGrid *g = bp->grid();
    const QRect cell = g->cellRect(0, 0);
    // The sampled row must lie below the weights' text, whose pixels would split the face colour
    // into further runs. Where the text leaves no room, that is reported as a failure instead of
    // being passed over.
    const int below = cell.top() + TStringGrid::kTextInset + g->fontMetrics().height();
    if (below >= cell.bottom())
        return QStringLiteral("%1: the weights' text fills the header row").arg(bp->objectName());
    const int at = (below + cell.bottom() + 1) / 2;
    const QString where = QStringLiteral("%1, row y=%2: ").arg(bp->objectName()).arg(at);
    QString frame;
    const QList<Run> in = insideFrame(g, true, at, frame);
    if (!frame.isEmpty())
        return where + frame;
    // Each column gives a face run of its full width and a one-pixel silver line, with no outlines
    // as in the value row: 16 runs for eight bits.
    if (in.size() != 2 * bp->BitCount())
        return where + describe(in);
    const QRgb face = g->palette().color(QPalette::Button).rgb();
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i].colour != (i % 2 ? kSilver : face) ||
            !widthFits(in[i].length, i % 2 ? 1 : g->DefaultColWidth()))
            return where + describe(in);
    }
    return {};
}

QString GridPixels::columns(const TBitPanel *bp) const
{
    const TStringGrid *g = bp->grid();
    const QRgb face = g->palette().color(QPalette::Button).rgb();
    for (int col = 0; col < bp->BitCount(); ++col) {
        const QRect cell = g->cellRect(col, 0);
        const QString where = QStringLiteral("%1, column %2: ").arg(bp->objectName()).arg(col);
        QString frame;
        // One pixel in from the cell's right edge is still inside the box, next to its outline, so
        // the line runs through the header cell and the box below it.
        const QList<Run> in = insideFrame(g, false, cell.right() - 1, frame);
        if (!frame.isEmpty())
            return where + frame;
        const QRgb box = bp->CellIsSet(col) ? kRed : kGreen;
        // With rows of 24 pixels the runs are 24 of face, 2 of silver (the header's line and the
        // box's top outline), 22 of box and 2 of silver (the bottom outline and the last line),
        // together 50.
        const bool holds = in.size() == 4 && in[0].colour == face &&
                           widthFits(in[0].length, g->DefaultRowHeight()) &&
                           in[1].colour == kSilver && widthFits(in[1].length, 2) &&
                           in[2].colour == box &&
                           widthFits(in[2].length, g->DefaultRowHeight() - 2) &&
                           in[3].colour == kSilver && widthFits(in[3].length, 2);
        if (!holds)
            return where + describe(in);
    }
    return {};
}
