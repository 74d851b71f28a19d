// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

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
#include <QFont>
#include <QPainter>
#include <QPen>

class TCanvas
{
public:
    // Text is drawn in the painter's font and pen colour until they are set here.
    explicit TCanvas(QPainter *painter)
        : m_painter(painter), m_font(painter->font()), m_fontColor(painter->pen().color())
    {
    }

    void setBrushColor(const QColor &c) { m_brush = c; }
    void setPenColor(const QColor &c) { m_pen = c; }
    QColor penColor() const { return m_pen; }
    // Width of outlines and lines, in logical pixels.
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int w) { m_penWidth = qMax(1, w); }
    // The font and colour of text.
    QFont font() const { return m_font; }
    void setFont(const QFont &f) { m_font = f; }
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &c) { m_fontColor = c; }

    // Fills the rectangle from (left, top) up to but excluding (right, bottom) with the
    // brush and outlines it with the pen, the outline lying inside the rectangle.
    void rectangle(int left, int top, int right, int bottom);
    // The pen's colour over the rectangle from (left, top) up to but excluding
    // (right, bottom): a horizontal or vertical line as wide as that rectangle.
    void fillLine(int left, int top, int right, int bottom);
    // The dotted frame of a focused cell along the rectangle's edge, inside it: every
    // other pixel black, one pixel wide. Black stands out at least 3:1 against the red,
    // green and silver of the registers and against white.
    void drawFocusRect(const QRect &r);
    // Draws text in the font and its colour with its top-left corner at (x, y), clipped to
    // clip.
    void textRect(const QRect &clip, int x, int y, const QString &text);

private:
    QPainter *m_painter;
    QFont m_font;
    QColor m_fontColor;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    int m_penWidth = 1;
};
