/*
 * Draws outlined boxes and clipped text on the painter it was given, restoring that painter's
 * state after each drawing.
 */
#include "canvas.h"

#include <QFontMetrics>

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), m_brush);
    m_painter->setPen(QPen(m_pen, 0));
    m_painter->setBrush(Qt::NoBrush);
    // The outline reaches one pixel past this QRect: from 0 to 10, the fill covers 0 to 9 and the
    // lines lie on 0 and 9.
    m_painter->drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
    m_painter->restore();
}

void TCanvas::TextRect(const QRect &clip, int x, int y, const QString &text)
{
    m_painter->save();
    m_painter->setClipRect(clip);
    const QFontMetrics fm(m_painter->font());
    m_painter->drawText(x, y + fm.ascent(), text);
    m_painter->restore();
}
