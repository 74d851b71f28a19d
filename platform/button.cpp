/*
 * Sets up a push button whose click runs m_onClick, stopping exceptions before they reach the
 * toolkit.
 */
#include "button.h"

#include "application_p.h"

TButton::TButton(QWidget *AOwner) : TControl<QPushButton>(AOwner)
{
    setAutoDefault(false);
    setDefault(false);
    resize(75, 25);
    connect(this, &QPushButton::clicked, this,
            [this] { Plat::callFromToolkit([this] { m_onClick(this); }); });
}
