// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A line of static text that sizes itself to its text.

#include "control.h"

#include <QLabel>

class TLabel : public TControl<QLabel>
{
    Q_OBJECT
    PLAT_CONTROL_PROPERTIES
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)

public:
    explicit TLabel(QWidget *AOwner);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    // A label keeps the size of its text, in the font it has now.
    void changeScale(const TScaleFactor &s) override
    {
        autoSize();
        move(s.x(Left()), s.y(Top()));
    }

protected:
    void changeEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void autoSize();
};
