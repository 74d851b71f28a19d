// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Form-file storage, the inner part: what the writer, the lexer and the reader of
// formstream.h share. The public side, and the syntax of a layout, are in formstream.h.
//
// This file is not part of the component layer's API: only the layer's own sources
// include it, and it changes whenever they need it to.

#include "formstream.h"

#include <QMetaProperty>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

namespace Plat::FormStream
{

// Which properties a layout stores and how they are typed (formstream.cpp).

// The first property a layout stores: the first one declared in the least-derived class
// of the chain whose name starts with T, so that Qt's own properties stay out.
int firstPublished(const QMetaObject *mo);
bool isEvent(const QMetaProperty &p);
bool isFont(const QMetaProperty &p);
bool isEnum(const QMetaProperty &p);
QString className(const QObject *o);

// A piece of the input as it may appear in a message: short, on one line.
QString excerpt(QStringView s);

// The tokens of one line (formlexer.cpp).

struct TToken {
    enum Kind { Ident, Int, Str, Equals, Open, Close };
    Kind kind;
    QStringView text; // the token as written
    QString string;   // a text's value
    int number = 0;
};

// No line of the syntax has more than three tokens; more is an error before the rest of
// the line is even looked at.
constexpr int kMaxTokens = 3;
using TTokens = QVarLengthArray<TToken, kMaxTokens>;

// Splits one line into tokens; a comment ends it. Raises EFormError, naming lineNo, for
// a malformed number or text and for anything that is no token.
TTokens tokenize(QStringView s, int lineNo);

} // namespace Plat::FormStream
