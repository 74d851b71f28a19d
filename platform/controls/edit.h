// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A one-line text field. OnChange fires for every change of its text, by the user or by
// code, before the change returns. An edit that leaves the text as it was fires nothing:
// setting the text it already holds, or typing over a selection the very same text.

#include "control.h"
#include "events.h"

#include <QLineEdit>

class TEdit : public TControl<QLineEdit>
{
    Q_OBJECT
    PLAT_CONTROL_PROPERTIES
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)

public:
    explicit TEdit(QWidget *AOwner);

    QString Text() const { return text(); }
    // Writing the text the field already holds does nothing at all: QLineEdit would still
    // tell screen readers that its text was replaced.
    void SetText(const QString &t)
    {
        if (t != text())
            setText(t);
    }
    TNotifyEvent OnChange() const { return m_onChange; }
    void SetOnChange(const TNotifyEvent &handler) { m_onChange = handler; }

private:
    TNotifyEvent m_onChange;
    // The text last reported through OnChange.
    QString m_reported;
};
