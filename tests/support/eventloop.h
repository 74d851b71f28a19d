// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Waits that end when the event loop has done its work, for tests that count what
// happened (paints, accessibility events) and so must know that nothing more is on its
// way, without waiting a fixed time, which a busy machine may outlast.
//
//   QVERIFY(waitForQueuedWork());      // what was posted so far has run
//   PaintProbe probe(form);
//   QVERIFY(probe.waitForRepaints());  // and what was marked for repainting is painted

#include <QWidget>

// Runs the event loop until the work queued before this call has run: the events posted
// and the calls queued to run as soon as the loop gets to them (QTimer::singleShot(0, ...),
// Qt::QueuedConnection). A marker call is queued behind that work, the same way, and the
// loop runs until the marker has run. Work that the queued work queues in turn may still
// be waiting. False when the marker did not run within timeoutMs.
[[nodiscard]] bool waitForQueuedWork(int timeoutMs = 5000);

// One pixel of a window that proves the window has painted what it was asked to. Qt
// paints all of a window's widgets that are marked for repainting together, in one pass
// over the window's backing store, so once the probe, marked last, has been painted,
// everything marked before it has been painted too, however the platform times its
// repaints. The probe stands in a corner of the client area that no child of the window
// covers and paints all of itself (opaque), so that repainting it repaints nothing else;
// it takes no focus and no input.
class PaintProbe : public QWidget
{
public:
    explicit PaintProbe(QWidget *window);

    // Runs the queued work (waitForQueuedWork), then marks the probe for repainting and
    // runs the event loop until it has been painted: afterwards every repaint asked for
    // before this call, and by that queued work, has been made. False when the window
    // had no free corner or the paint did not come within timeoutMs.
    [[nodiscard]] bool waitForRepaints(int timeoutMs = 5000);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_placed = false;
    int m_paints = 0;
};
