// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "edit.h"

#include "application_p.h"

TEdit::TEdit(QWidget *AOwner) : TControl<QLineEdit>(AOwner)
{
    resize(121, 21);
    // The line edit reports every edit, also one that puts back the same text.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t == m_reported)
            return;
        m_reported = t;
        Plat::callFromToolkit([this] { m_onChange(this); });
    });
}
