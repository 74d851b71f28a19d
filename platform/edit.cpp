/*
 * Forwards each text change, typed or set by code, to m_onChange.
 */
#include "edit.h"

TEdit::TEdit(QWidget *AOwner) : TControl<QLineEdit>(AOwner)
{
    resize(121, 21);
    connect(this, &QLineEdit::textChanged, this, [this] {
        callFromToolkit([this] { m_onChange(this); });
    });
}
