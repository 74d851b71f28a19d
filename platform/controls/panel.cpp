// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

// The panel paints all of itself, but is not marked opaque (Qt::WA_OpaquePaintEvent): Qt
// would then leave it out when it redraws the window and keep its old pixels, and a
// window whose frame changes on Wayland redraws into a new, empty buffer.
TPanel::TPanel(QWidget *AOwner) : TControl<QWidget>(AOwner)
{
    resize(185, 41);
}

void TPanel::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void TPanel::SetAlign(Plat::TAlign align)
{
    m_align = align;
    applyAlign();
}

void TPanel::changeScale(const TScaleFactor &s)
{
    TControl<QWidget>::changeScale(s);
    applyAlign();
}

void TPanel::applyAlign()
{
    QWidget *parent = parentWidget();
    if (m_alignedTo != parent) {
        if (m_alignedTo)
            m_alignedTo->removeEventFilter(this);
        m_alignedTo = parent;
        if (parent)
            parent->installEventFilter(this);
    }
    // Only alTop is carried out, the one alignment a layout of this program uses: the
    // panel spans its parent's width at its top. Every other value is stored and written
    // back, but the panel stays where its Left and Top put it.
    if (parent && m_align == Plat::alTop)
        setGeometry(0, 0, parent->width(), height());
}

bool TPanel::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::ParentChange:
        applyAlign();
        break;
    case QEvent::Polish:
        // Polishing comes once, before the first show: that is when the window is made.
        if (!m_windowCreated) {
            m_windowCreated = true;
            windowCreated();
        }
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

bool TPanel::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_alignedTo && e->type() == QEvent::Resize && m_align == Plat::alTop)
        applyAlign();
    return false;
}

void TPanel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    resized();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const QRect r = rect();
    p.fillRect(r, pal.color(QPalette::Button));
    // One-pixel raised bevel: light top and left, dark bottom and right.
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    if (!m_caption.isEmpty()) {
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}
