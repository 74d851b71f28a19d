// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "button.h"

#include "application_p.h"

#include <QKeyEvent>

TButton::TButton(QWidget *AOwner) : TControl<QPushButton>(AOwner)
{
    setAutoDefault(false);
    setDefault(false);
    resize(75, 25);
    connect(this, &QPushButton::clicked, this,
            [this] { Plat::callFromToolkit([this] { m_onClick(this); }); });
}

// Return and Enter (the one on the keypad too) click the focused button. Qt's push button
// takes them only as a default button, which this never is; so another control's Return
// still presses no button.
void TButton::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!e->isAutoRepeat())
            click();
        e->accept();
        return;
    }
    TControl<QPushButton>::keyPressEvent(e);
}
