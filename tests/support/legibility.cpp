// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "legibility.h"

#include "UBitPanel.h"
#include "colors.h"

#include <QRect>
#include <algorithm>
#include <cmath>

namespace
{

// Measures rendered grids pixel by pixel and words each fault as one line of text. Colours go from
// 8-bit sRGB to linear light, where luminance, contrast and the colour vision matrices are
// computed, and simulated colours are encoded back to 8 bits. digitFaults simulates the image
// first, gathers each value cell's ink into a Glyph and then compares the glyphs by overlap.
// focusFrameFaults walks the current cell's outer ring in the image as it is given. Both scale
// logical cell rectangles by dpr, so the image must show the grid from its own origin at that same
// dpr.
double toLinear(int channel)
{
    const double c = channel / 255.0;
    // Channels 0 to 10 fall on the straight piece (10 / 255 = 0.039), 11 and up on the power
    // curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Inverse of toLinear. The clamp is needed because the matrices leave the range 0 to 1: pure green
// seen with protanopia gives red 1.052583, which becomes 255, and pure blue gives -0.204868, which
// becomes 0.
int toEncoded(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    const double e = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return int(std::lround(e * 255));
}

// Machado et al. 2009, severity 1.0.
constexpr double kProtanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                      {0.114503, 0.786281, 0.099216},
                                      {-0.003882, -0.048116, 1.051998}};
// In both matrices a row makes one output channel from linear red, green and blue. Each row sums
// to 1 within rounding, so greys stay grey.
constexpr double kDeuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                        {0.280085, 0.672501, 0.047413},
                                        {-0.011820, 0.042940, 0.968881}};

QString name(const QColor &c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

const char *visionName(Vision v)
{
    switch (v) {
    case Vision::Normal:
        return "normal vision";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    }
    return "";
}

// The device pixels that lie wholly inside a rectangle of logical pixels.
QRect devicePixelsInside(const QRect &logical, double dpr)
{
    // Near edges round up and far edges down, so a device pixel shared with a neighbour is left
    // out. right() is the last pixel inside, hence the + 1 for the far edge: logical 1 to 3 at dpr
    // 1.5 covers 1.5 to 6, which gives device pixels 2 to 5.
    const int left = int(std::ceil(logical.left() * dpr));
    const int top = int(std::ceil(logical.top() * dpr));
    const int right = int(std::floor((logical.right() + 1) * dpr)) - 1;
    const int bottom = int(std::floor((logical.bottom() + 1) * dpr)) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// One cell's digit. While digitFaults scans, dots still hold image coordinates; they become
// relative just before the glyph is stored, and overlap depends on that.
struct Glyph {
    QRect ink;          // bounding box of the ink, in image coordinates
    QList<QPoint> dots; // ink pixels, relative to the ink's top-left corner
    QColor extreme;     // the ink pixel that differs most from the box
};

// Overlap of two glyphs laid over each other by their ink's top-left corner: the shared
// ink over all ink.
double overlap(const Glyph &a, const Glyph &b)
{
    // Each point is packed into one key, x in the upper 32 bits and y in the lower.
    QSet<quint64> sa, sb;
    for (const QPoint &p : a.dots)
        sa.insert(quint64(p.x()) << 32 | quint32(p.y()));
    for (const QPoint &p : b.dots)
        sb.insert(quint64(p.x()) << 32 | quint32(p.y()));
    // intersect and unite change the set they are called on, so each gets its own copy of sa.
    // Glyphs of 40 and 35 dots that share 30 give 30 / 45 = 0.67.
    const qsizetype both = QSet<quint64>(sa).intersect(sb).size();
    const qsizetype any = QSet<quint64>(sa).unite(sb).size();
    return any ? double(both) / any : 1.0;
}

} // namespace

double relativeLuminance(const QColor &c)
{
    return 0.2126 * toLinear(c.red()) + 0.7152 * toLinear(c.green()) + 0.0722 * toLinear(c.blue());
}

// The order of the arguments does not matter. The 0.05 also keeps the divisor above zero for
// black.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor simulateVision(const QColor &c, Vision vision)
{
    if (vision == Vision::Normal)
        return c;
    // The matrices apply to linear light, so the channels are decoded before the product and
    // encoded after it.
    const auto &m = vision == Vision::Protanopia ? kProtanopia : kDeuteranopia;
    const double in[3] = {toLinear(c.red()), toLinear(c.green()), toLinear(c.blue())};
    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = toEncoded(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    return QColor(out[0], out[1], out[2]);
}

QImage simulateVision(const QImage &image, Vision vision)
{
    // RGB32 makes every pixel one QRgb that can be rewritten in place. The caller's image stays as
    // it was, since scanLine detaches shared data.
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    // Remembers the result for each distinct colour, so the costly powers are computed once per
    // colour and not once per pixel.
    QHash<QRgb, QRgb> seen;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            auto it = seen.find(line[x]);
            if (it == seen.end())
                it = seen.insert(line[x], simulateVision(QColor(line[x]), vision).rgb());
            line[x] = *it;
        }
    }
    return out;
}

QStringList digitFaults(const TBitPanel *bp, const QImage &rendered, double dpr, Vision vision)
{
    QStringList faults;
    const QImage image = simulateVision(rendered, vision);
    const double needed = vision == Vision::Normal ? kTextContrast : kSimulatedContrast;
    const TStringGrid *g = bp->grid();
    QList<Glyph> glyphs[2];
    for (int col = 0; col < bp->BitCount(); ++col) {
        const bool set = bp->CellIsSet(col);
        const QString where = QStringLiteral("%1 column %2 (%3, %4)")
                                  .arg(bp->objectName())
                                  .arg(col)
                                  .arg(set ? "1" : "0", QLatin1String(visionName(vision)));
        // Inside the box's one-pixel outline.
        const QRect box = devicePixelsInside(g->cellRect(col, 1).adjusted(1, 1, -1, -1), dpr);
        // The expected box colour goes through the same simulation and rounding as the image, so
        // box pixels can be recognised by exact equality.
        const QColor boxColour = simulateVision(set ? Plat::kRed : Plat::kGreen, vision);
        Glyph glyph;
        // 1 is the lowest possible ratio, so the first pixel counted as ink always sets extreme.
        double best = 1;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == boxColour)
                    continue;
                const double contrast = contrastRatio(c, boxColour);
                // Faint antialiasing at the glyph's edge is not what is read.
                if (contrast < 1.5)
                    continue;
                // Uniting with a null QRect yields the other rectangle, so the first dot needs no
                // special case.
                glyph.ink |= QRect(x, y, 1, 1);
                glyph.dots << QPoint(x, y);
                if (contrast > best) {
                    best = contrast;
                    glyph.extreme = c;
                }
            }
        // Less ink than four logical pixels is no digit: below 4 dots at dpr 1, below 9 at dpr
        // 1.5. Skipping the cell also keeps it out of the comparison of glyphs below.
        if (glyph.dots.size() < 4 * dpr * dpr) {
            faults << where + QStringLiteral(": no digit on the box");
            continue;
        }
        if (best < needed)
            faults << where + QStringLiteral(": digit %1 on box %2 is %3:1, below %4:1")
                                  .arg(name(glyph.extreme), name(boxColour))
                                  .arg(best, 0, 'f', 2)
                                  .arg(needed);
        // Clear of the outline by a pixel: the digit is not cut by the box.
        if (!box.adjusted(1, 1, -1, -1).contains(glyph.ink))
            faults << where + QStringLiteral(": the digit's ink %1 touches the box's edge %2")
                                  .arg(QStringLiteral("%1,%2 %3x%4")
                                           .arg(glyph.ink.x())
                                           .arg(glyph.ink.y())
                                           .arg(glyph.ink.width())
                                           .arg(glyph.ink.height()),
                                       QStringLiteral("%1,%2 %3x%4")
                                           .arg(box.x())
                                           .arg(box.y())
                                           .arg(box.width())
                                           .arg(box.height()));
        // Relative to the ink's corner, digits from different columns can be laid over each other.
        for (QPoint &p : glyph.dots)
            p -= glyph.ink.topLeft();
        // set serves as the index: 0 collects the cells showing 0, and 1 those showing 1.
        glyphs[set] << glyph;
    }
    // Laid over each other, two cells of one value show much the same ink (they may sit a
    // fraction of a device pixel apart), and the two values clearly different ink.
    constexpr double kSame = 0.6;
    // Every cell is compared with the first of its value, not with every other one.
    for (int v = 0; v < 2; ++v)
        for (qsizetype i = 1; i < glyphs[v].size(); ++i)
            if (overlap(glyphs[v][0], glyphs[v][i]) < kSame)
                faults << QStringLiteral("%1: two cells of %2 show different digits (overlap %3)")
                              .arg(bp->objectName())
                              .arg(v)
                              .arg(overlap(glyphs[v][0], glyphs[v][i]), 0, 'f', 2);
    // A register whose bits are all equal fills only one list, and then there is no pair to
    // compare.
    if (!glyphs[0].isEmpty() && !glyphs[1].isEmpty() &&
        overlap(glyphs[0][0], glyphs[1][0]) >= kSame)
        faults << QStringLiteral("%1: 1 and 0 look alike (overlap %2)")
                      .arg(bp->objectName())
                      .arg(overlap(glyphs[0][0], glyphs[1][0]), 0, 'f', 2);
    return faults;
}

// Each edge is scanned along its middle for dots and gaps, then measured across at its first dot,
// and last its neighbouring colours are checked. An edge without a dotted line is reported once
// and skips the later checks.
QStringList focusFrameFaults(const TStringGrid *g, const QImage &image, double dpr)
{
    QStringList faults;
    const QRect cell = g->cellRect(g->col(), g->row());
    const QColor black = Plat::kBlack;
    // The device pixels of the cell's outermost ring of logical pixels, edge by edge, each
    // read from its outside inwards.
    struct Edge {
        const char *name;
        bool horizontal;
        int line; // logical coordinate of the ring on this edge
        // 1 where the cell's inside lies towards larger coordinates, -1 where it lies towards
        // smaller ones.
        int inward;
    };
    const Edge edges[] = {{"top", true, cell.top(), 1},
                          {"bottom", true, cell.bottom(), -1},
                          {"left", false, cell.left(), 1},
                          {"right", false, cell.right(), -1}};
    // At a fractional dpr a logical pixel cannot cover a whole number of device pixels, so lengths
    // may be off by one; at a whole dpr they must be exact.
    const int tolerance = std::abs(dpr - std::round(dpr)) < 1e-9 ? 0 : 1;
    for (const Edge &e : edges) {
        const QString where = QStringLiteral("%1 cell %2,%3, %4 edge")
                                  .arg(g->parent() ? g->parent()->objectName() : QString())
                                  .arg(g->col())
                                  .arg(g->row())
                                  .arg(QLatin1String(e.name));
        // Along the edge, in the middle of the ring's device pixels, leaving out the
        // corners.
        const double across = (e.line + 0.5) * dpr;
        // Leaves out one logical pixel at each end: a cell from 10 to 20 at dpr 2 is read from 22
        // to 39, without the corners at 20, 21 and 40, 41.
        const int from = int(std::ceil(((e.horizontal ? cell.left() : cell.top()) + 1) * dpr));
        const int to = int(std::floor((e.horizontal ? cell.right() : cell.bottom()) * dpr)) - 1;
        // Swaps the axes for vertical edges, so one scan serves all four.
        auto pixel = [&](int along, int at) {
            return e.horizontal ? image.pixelColor(along, at) : image.pixelColor(at, along);
        };
        int dots = 0, gaps = 0, run = 0, longest = 0;
        bool inDot = false;
        QList<QColor> neighbours;
        for (int along = from; along <= to; ++along) {
            const bool isBlack = pixel(along, int(across)) == black;
            // A change of colour closes the current run. A dot right at the start has no gap
            // before it, so black, white, black, white, black counts as 3 dots and 2 gaps.
            if (isBlack != inDot) {
                if (inDot) {
                    ++dots;
                    longest = std::max(longest, run);
                } else if (along != from) {
                    ++gaps;
                }
                run = 0;
                inDot = isBlack;
            }
            ++run;
            if (!isBlack)
                neighbours << pixel(along, int(across));
        }
        // The loop closes a run only when the colour changes, so a dot reaching the end is counted
        // here. A gap reaching the end is not counted.
        if (inDot) {
            ++dots;
            longest = std::max(longest, run);
        }
        // A solid line fails here, as 1 dot and 0 gaps.
        if (dots < 3 || gaps < 2) {
            faults << where +
                          QStringLiteral(": no dotted line (%1 dots, %2 gaps)").arg(dots).arg(gaps);
            continue;
        }
        if (longest > int(std::ceil(dpr)) + tolerance)
            faults << where + QStringLiteral(": a dot %1 device pixels long").arg(longest);
        // The width of the line: the black device pixels across the ring at a dot.
        int dotAt = from;
        // Finds a dot before the end, since at least three were counted on this same line.
        while (dotAt <= to && pixel(dotAt, int(across)) != black)
            ++dotAt;
        // Grows from the middle of the ring in both directions while the pixels are black. The
        // limit of 4 * dpr stops the count where the line runs into other black.
        int first = int(across), last = int(across);
        while (first > 0 && pixel(dotAt, first - 1) == black && int(across) - first < 4 * dpr)
            --first;
        while (pixel(dotAt, last + 1) == black && last - int(across) < 4 * dpr)
            ++last;
        const int width = last - first + 1;
        // At dpr 2 only a width of 2 passes; at dpr 1.5, with a tolerance of 1, widths 1 and 2
        // pass and 3 fails.
        if (std::abs(width - dpr) > tolerance + 1e-9)
            faults << where + QStringLiteral(": %1 device pixels wide, not %2").arg(width).arg(dpr);
        // What the frame borders: the gaps between its dots and the pixels just inside it.
        const int inside = e.inward > 0 ? last + 1 + tolerance : first - 1 - tolerance;
        for (int along = from; along <= to; ++along)
            neighbours << pixel(along, inside);
        for (const QColor &c : std::as_const(neighbours))
            if (contrastRatio(black, c) < kFocusContrast) {
                faults << where + QStringLiteral(": black beside %1 is %2:1")
                                      .arg(name(c))
                                      .arg(contrastRatio(black, c), 0, 'f', 2);
                // One fault per edge is enough, as the same colour would otherwise repeat along
                // it.
                break;
            }
    }
    return faults;
}
