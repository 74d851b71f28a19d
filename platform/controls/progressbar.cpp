// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progressbar.h"

#include <QAccessible>
#include <QTimer>

TProgressBar::TProgressBar(QWidget *AOwner) : TControl<QProgressBar>(AOwner)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    resize(150, 16);
}

// QProgressBar repaints at once when its value changes visibly, and a repaint paints
// everything else that waits to be painted in the window as well. A handler that moves
// the bar several times, as a whole addition does, would so paint the registers and
// fields once per move. With updates held back for the change, the bar is merely marked
// for the next paint, which draws its final position together with the rest.
void TProgressBar::SetPosition(int v)
{
    v = qBound(minimum(), v, maximum());
    if (v == value() || !updatesEnabled()) {
        setValue(v);
    } else {
        setUpdatesEnabled(false);
        setValue(v);
        setUpdatesEnabled(true); // marks the bar for repainting
    }
    describePosition();
    scheduleAnnouncement();
}

void TProgressBar::setPositionText(std::function<QString(int position)> text)
{
    m_positionText = std::move(text);
    describePosition();
}

// Orca speaks a change of a progress bar as a percentage of its range, computed from the
// value Qt's AT-SPI bridge passes on, and the bridge has no way to hand it a text instead
// (no value text, no object attributes; HACKING.md, "Version facts"). So the words go into the
// description, which every AT-SPI client can read with the bar and which Orca adds after
// the bar's name and value when it presents the bar as an object (mouse review, say). It
// changes silently: Orca speaks a changed description only for the object in focus, and
// the bar never takes the focus.
void TProgressBar::describePosition()
{
    if (!m_positionText)
        return;
    const QString text = m_positionText(value());
    if (text != accessibleDescription())
        setAccessibleDescription(text);
}

void TProgressBar::setPositionAnnouncement(std::function<QString(int position)> text)
{
    m_positionAnnouncement = std::move(text);
    m_announcedPosition = value();
}

// One handler may move the bar several times: the last step of an addition moves it twice,
// a whole addition nine times. A screen reader hears where it ended, once, after the
// handler: the announcement waits for the event loop, and moves before then only change
// what it will say.
void TProgressBar::scheduleAnnouncement()
{
    if (!m_positionAnnouncement || m_announcementPending || value() == m_announcedPosition)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    m_announcementPending = true;
    QTimer::singleShot(0, this, [this] {
        m_announcementPending = false;
        if (value() == m_announcedPosition)
            return;
        m_announcedPosition = value();
        if (!QAccessible::isActive())
            return;
        QAccessibleAnnouncementEvent event(this, m_positionAnnouncement(value()));
        event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
        QAccessible::updateAccessibility(&event);
    });
#endif
}

void TProgressBar::SetMin(int v)
{
    const int pos = value();
    setMinimum(v);
    SetPosition(pos);
}

void TProgressBar::SetMax(int v)
{
    const int pos = value();
    setMaximum(v);
    SetPosition(pos);
}

void TProgressBar::SetSmooth(bool on)
{
    // The styles Qt offers on this desktop draw one continuous bar in either case; the
    // flag is kept because the layout stores it.
    m_smooth = on;
}
