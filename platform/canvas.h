#pragma once
// A drawing surface handed to paint handlers: a brush for fills, a pen for outlines,
// drawing on the painter of the control that is being painted.
//
// Everything is drawn as filled rectangles of whole logical pixels, lines included: a
// line one pixel wide is a rectangle one pixel wide. At a device pixel ratio of 2 or 3
// such a rectangle covers whole device pixels; at 1.25 or 1.5 every edge is rounded to
// a device pixel the same way for all of them, so rectangles that share an edge meet
// without a gap or an overlap, and a line is never thinner than one device pixel.

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>

class TCanvas
{
public:
    explicit TCanvas(QPainter *painter) : m_painter(painter) {}

    void SetBrushColor(const QColor &c) { m_brush = c; }
    void SetPenColor(const QColor &c) { m_pen = c; }
    QColor PenColor() const { return m_pen; }
    // Width of outlines and lines, in logical pixels.
    int PenWidth() const { return m_penWidth; }
    void SetPenWidth(int w) { m_penWidth = qMax(1, w); }

    // Fills the rectangle from (left, top) up to but excluding (right, bottom) with the
    // brush and outlines it with the pen, the outline lying inside the rectangle.
    void Rectangle(int left, int top, int right, int bottom);
    // The pen's colour over the rectangle from (left, top) up to but excluding
    // (right, bottom): a horizontal or vertical line as wide as that rectangle.
    void FillLine(int left, int top, int right, int bottom);
    // Draws text with its top-left corner at (x, y), clipped to clip.
    void TextRect(const QRect &clip, int x, int y, const QString &text);

private:
    QPainter *m_painter;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    int m_penWidth = 1;
};
