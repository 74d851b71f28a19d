#pragma once
// A drawing surface handed to paint handlers: a brush for fills, a pen for outlines,
// drawing on the painter of the control that is being painted.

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

    // Fills the rectangle from (left, top) up to but excluding (right, bottom) with the
    // brush and outlines it one pixel wide with the pen.
    void Rectangle(int left, int top, int right, int bottom);
    // Draws text with its top-left corner at (x, y), clipped to clip.
    void TextRect(const QRect &clip, int x, int y, const QString &text);

private:
    QPainter *m_painter;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
};
