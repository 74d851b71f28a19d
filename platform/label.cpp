/*
 * Keeps a plain-text label as large as its one-line caption, measuring again after SetCaption and
 * font changes.
 */
#include "label.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget *AOwner) : TControl<QLabel>(AOwner)
{
    setTextFormat(Qt::PlainText);
    // autoSize measures the text alone, so margin and indent must stay 0.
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

void TLabel::autoSize()
{
    const QFontMetrics fm = fontMetrics();
    resize(fm.horizontalAdvance(text()), fm.height());
}

void TLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        autoSize();
}
