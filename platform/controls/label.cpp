// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

TLabel::TLabel(QWidget *AOwner) : TControl<QLabel>(AOwner)
{
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    autoSize();
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    autoSize();
}

namespace
{

// Whether the text holds a combining mark, which shaping places over or under the letter
// before it, outside the mark's own outline box.
bool hasCombiningMark(const QString &text)
{
    for (const QChar c : text)
        if (c.isMark())
            return true;
    return false;
}

// The rows above the font's ascent and below its descent that the text's glyphs cover
// when drawn, such as the dots of "Ü" in some fonts. Found by drawing the text once: the
// glyphs' outline boxes overstate it where hinting pulls a glyph in by a pixel.
QMargins inkOutsideLine(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    if (text.isEmpty())
        return {};
    // Most texts keep within the line by their glyphs' outline boxes already; the boxes
    // leave out where shaping moves a combining mark, so a text with one is drawn.
    const QRect box = fm.boundingRect(text);
    if (!hasCombiningMark(text) && -box.top() <= fm.ascent() && box.bottom() < fm.descent())
        return {};
    // Antialiasing leaves a faint trace of a glyph's edge in the next row; that is not
    // part of what shows.
    constexpr int kFaint = 64;
    const int pad = fm.height();
    QImage image(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(pad, pad + fm.ascent(), text);
    }
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > kFaint) {
                top = qMin(top, y);
                bottom = y;
                break;
            }
        }
    }
    if (bottom < 0)
        return {};
    return QMargins(0, qMax(0, pad - top), 0, qMax(0, bottom + 1 - (pad + fm.height())));
}

} // namespace

// A label is as wide as its text and a line high, and taller where glyphs reach past the
// line, so that none of them is cut.
void TLabel::autoSize()
{
    const QFontMetrics fm = fontMetrics();
    const QMargins ink = inkOutsideLine(font(), text());
    setContentsMargins(ink);
    resize(fm.horizontalAdvance(text()), fm.height() + ink.top() + ink.bottom());
}

void TLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        autoSize();
}

// The text is drawn from its baseline, not into a box: a box would cut off what reaches
// above the font's ascent, which the label's height makes room for.
void TLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect r = contentsRect();
    p.drawText(QPoint(r.left(), r.top() + fontMetrics().ascent()), text());
}
