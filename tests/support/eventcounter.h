// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Counts the paint, resize and layout-request events that reach each watched widget, for
// the repaint tests and the repaint benchmark.

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QWidget>

// Tallies events per receiving object through a Qt event filter that looks at them before the
// widget does. Watching installs the filter, each counted event then adds to the receiver's entry
// in a shared hash, and the readers return copies of those numbers. Clearing the hash starts a new
// measurement while the filters stay installed.
struct EventCounts {
    int paint = 0;
    int resize = 0;
    int layoutRequest = 0;
};

class EventCounter : public QObject
{
public:
    void watch(const QList<QWidget *> &widgets)
    {
        for (QWidget *w : widgets) {
            w->installEventFilter(this);
            m_watched.append(w);
        }
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Paint:
            // The first event for an object creates its entry with all counts at zero.
            ++m_counts[watched].paint;
            break;
        case QEvent::Resize:
            ++m_counts[watched].resize;
            break;
        case QEvent::LayoutRequest:
            ++m_counts[watched].layoutRequest;
            break;
        default:
            break;
        }
        // False passes the event on, so the widget still paints and resizes as usual.
        return false;
    }

    void reset() { m_counts.clear(); }
    // An object without events yields zero counts, and the lookup adds no entry.
    EventCounts counts(const QObject *o) const { return m_counts.value(o); }
    int paints(const QObject *o) const { return counts(o).paint; }
    // All watched widgets together.
    EventCounts total() const
    {
        EventCounts sum;
        for (const EventCounts &c : m_counts) {
            sum.paint += c.paint;
            sum.resize += c.resize;
            sum.layoutRequest += c.layoutRequest;
        }
        return sum;
    }
    const QList<QWidget *> &watched() const { return m_watched; }

private:
    QList<QWidget *> m_watched;
    QHash<const QObject *, EventCounts> m_counts;
};
