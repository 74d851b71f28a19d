// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include "colors.h"

#include <QFontMetrics>

void TCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    const int w = qMin(m_penWidth, qMin(right - left, bottom - top));
    m_painter->save();
    // Blended edges would let the colour beneath show through at fractional scales.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->fillRect(QRect(left, top, right - left, bottom - top), m_brush);
    // Four bands along the edges, sharing their outer edges with the fill.
    m_painter->fillRect(QRect(left, top, right - left, w), m_pen);
    m_painter->fillRect(QRect(left, bottom - w, right - left, w), m_pen);
    m_painter->fillRect(QRect(left, top, w, bottom - top), m_pen);
    m_painter->fillRect(QRect(right - w, top, w, bottom - top), m_pen);
    m_painter->restore();
}

void TCanvas::fillLine(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->fillRect(QRect(left, top, right - left, bottom - top), m_pen);
    m_painter->restore();
}

void TCanvas::textRect(const QRect &clip, int x, int y, const QString &text)
{
    m_painter->save();
    m_painter->setClipRect(clip);
    m_painter->setFont(m_font);
    m_painter->setPen(m_fontColor);
    const QFontMetrics fm(m_font);
    m_painter->drawText(x, y + fm.ascent(), text);
    m_painter->restore();
}

// Dots of whole pixels, so the frame is as wide as a pixel at every scale and lands on
// whole device pixels where the scale is whole.
void TCanvas::drawFocusRect(const QRect &r)
{
    if (r.width() < 1 || r.height() < 1)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor dot = Plat::kBlack;
    for (int x = r.left(); x <= r.right(); x += 2) {
        m_painter->fillRect(QRect(x, r.top(), 1, 1), dot);
        m_painter->fillRect(QRect(x, r.bottom(), 1, 1), dot);
    }
    // The sides leave out the pixel beside each corner, so no two dots touch.
    for (int y = r.top() + 2; y < r.bottom() - 1; y += 2) {
        m_painter->fillRect(QRect(r.left(), y, 1, 1), dot);
        m_painter->fillRect(QRect(r.right(), y, 1, 1), dot);
    }
    m_painter->restore();
}
