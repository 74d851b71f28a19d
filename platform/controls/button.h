// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A push button; "&" in the caption marks its accelerator letter (Alt plus the letter).
// It is never a default button: Return presses it only while it has the focus, as Space
// does.

#include "control.h"
#include "events.h"

#include <QPushButton>

class TButton : public TControl<QPushButton>
{
    Q_OBJECT
    PLAT_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

public:
    explicit TButton(QWidget *AOwner);

    QString Caption() const { return text(); }
    void SetCaption(const QString &c) { setText(c); }
    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent &handler) { m_onClick = handler; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    TNotifyEvent m_onClick;
};
