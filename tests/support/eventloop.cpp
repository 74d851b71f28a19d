// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "eventloop.h"

#include <QPainter>
#include <QTest>
#include <QTimer>

// Makes the loop's progress observable through a flag set by a zero timer and a paint counter in a
// one-pixel child. The constructor picks the child's corner once, and waitForRepaints relies on
// that result. It drains the queued work first, because that work may itself ask for repaints, and
// then marks the probe.
bool waitForQueuedWork(int timeoutMs)
{
    // The marker's context object ends with this function, and with it a marker that has
    // not run yet: nothing is left to write to `ran` afterwards.
    QObject context;
    bool ran = false;
    QTimer::singleShot(0, &context, [&ran] { ran = true; });
    return QTest::qWaitFor([&ran] { return ran; }, timeoutMs);
}

PaintProbe::PaintProbe(QWidget *window) : QWidget(window)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const QRect client = window->rect();
    for (const QPoint corner :
         {client.bottomLeft(), client.bottomRight(), client.topLeft(), client.topRight()}) {
        bool covered = false;
        // The probe is already a child here, and its default geometry at the top left would count
        // as covering that corner.
        for (const QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            covered = covered || (child != this && child->geometry().contains(corner));
        if (!covered) {
            setGeometry(QRect(corner, QSize(1, 1)));
            m_placed = true;
            break;
        }
    }
    raise();
    // A child added to a window that is already visible stays hidden until shown.
    show();
}

bool PaintProbe::waitForRepaints(int timeoutMs)
{
    if (!m_placed) {
        qWarning("PaintProbe: every corner of the window is covered by one of its children");
        return false;
    }
    if (!waitForQueuedWork(timeoutMs))
        return false;
    // Read after the queued work, so a paint made during that wait does not count as the answer to
    // update().
    const int before = m_paints;
    update();
    return QTest::qWaitFor([this, before] { return m_paints > before; }, timeoutMs);
}

void PaintProbe::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter(this).fillRect(rect(), palette().window());
}
