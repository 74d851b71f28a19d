// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A progress bar with a range and a position, drawn as one continuous bar with no
// percentage text. (Smooth is stored with the layout; the styles here draw a continuous
// bar whatever it says.)

#include "control.h"

#include <QProgressBar>
#include <functional>

class TProgressBar : public TControl<QProgressBar>
{
    Q_OBJECT
    PLAT_CONTROL_PROPERTIES
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool Smooth READ Smooth WRITE SetSmooth)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)

public:
    explicit TProgressBar(QWidget *AOwner);

    int Min() const { return minimum(); }
    void SetMin(int v);
    int Max() const { return maximum(); }
    void SetMax(int v);
    int Position() const { return value(); }
    // Positions outside the range are brought into it. The bar is redrawn with the rest
    // of the window when control returns to the event loop.
    void SetPosition(int v);
    bool Smooth() const { return m_smooth; }
    void SetSmooth(bool on);

    // What the position means in words, e.g. "8 von 9 Schritten übrig", for screen
    // readers: it is the bar's accessible description, kept up to date with the position.
    void setPositionText(std::function<QString(int position)> text);
    // What a screen reader is told when the position has changed, e.g. "noch 8 Schritte":
    // a polite announcement, made once when control returns to the event loop, however
    // often the position moved in the meantime, with the position it ended at, and none
    // when it ended where the last announcement left it. Only where Qt makes
    // announcements (HACKING.md, "Version facts"); elsewhere the description alone tells
    // it.
    void setPositionAnnouncement(std::function<QString(int position)> text);

private:
    void describePosition();
    void scheduleAnnouncement();

    bool m_smooth = false;
    std::function<QString(int position)> m_positionText;
    std::function<QString(int position)> m_positionAnnouncement;
    int m_announcedPosition = 0;
    bool m_announcementPending = false;
};
