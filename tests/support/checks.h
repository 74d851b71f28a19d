// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Checks whose failure says what failed: the widget, by its object name, and both sides
// of a comparison; and text searches that print the text they searched. QtTest's own
// QCOMPARE_GE and friends print the values but not which widget of a loop they belong
// to.
//
//   PLUS_VERIFY_OP(label, label->width(), >=, needed);
//   -> 'label->width() >= needed' returned FALSE. (Label1: 40 >= 45 does not hold)
//   PLUS_VERIFY_CONTAINS(text, "TPanel Panel1 {");
//   -> the needle and the whole text

#include <QDebug>
#include <QObject>
#include <QString>
#include <QTest>

// An object's name for messages: its object name, or for an unnamed part (a register's
// grid or labels) its owner's name and its class, such as "bp1/TLabel".
QString describeObject(const QObject *o);

// A value as qDebug() shows it, for messages: "QRect(10,10 246x62)".
template <class T> QString debugText(const T &value)
{
    QString out;
    QDebug(&out).nospace().noquote() << value;
    return out;
}

namespace checkdetail
{

inline QString who(const QObject *o)
{
    return describeObject(o);
}
inline QString who(const QString &s)
{
    return s;
}
inline QString who(const char *s)
{
    return QString::fromUtf8(s);
}

// QtTest prints the expression; the message adds whose it is and the values.
template <class W, class A, class B>
QByteArray opFailure(const W &subject, const A &actual, const char *op, const B &bound)
{
    return QStringLiteral("%1: %2 %3 %4 does not hold")
        .arg(who(subject), debugText(actual), QLatin1String(op), debugText(bound))
        .toUtf8();
}

template <class H, class N>
QByteArray containsFailure(const H &haystack, const N &needle, bool wanted)
{
    return QStringLiteral("%1 %2 in:\n%3")
        .arg(QLatin1Char('"') + debugText(needle) + QLatin1Char('"'),
             wanted ? QStringLiteral("not found") : QStringLiteral("found"), debugText(haystack))
        .toUtf8();
}

} // namespace checkdetail

// Passes when `actual op bound` holds; else fails with the subject (a QObject * or a text)
// and both values in the message. Each operand is evaluated once.
#define PLUS_VERIFY_OP(subject, actual, op, bound)                                                 \
    do {                                                                                           \
        const auto &plusActual = (actual);                                                         \
        const auto &plusBound = (bound);                                                           \
        const bool plusOk = plusActual op plusBound;                                               \
        if (!QTest::qVerify(                                                                       \
                plusOk, #actual " " #op " " #bound,                                                \
                plusOk                                                                             \
                    ? ""                                                                           \
                    : checkdetail::opFailure((subject), plusActual, #op, plusBound).constData(),   \
                __FILE__, __LINE__))                                                               \
            return;                                                                                \
    } while (false)

// Passes when the haystack (a QString or QStringList) contains the needle, or does not;
// else the message prints the haystack.
#define PLUS_VERIFY_CONTAINS_IMPL(haystack, needle, wanted, text)                                  \
    do {                                                                                           \
        const auto &plusHaystack = (haystack);                                                     \
        const auto &plusNeedle = (needle);                                                         \
        const bool plusOk = plusHaystack.contains(plusNeedle) == (wanted);                         \
        if (!QTest::qVerify(                                                                       \
                plusOk, text,                                                                      \
                plusOk                                                                             \
                    ? ""                                                                           \
                    : checkdetail::containsFailure(plusHaystack, plusNeedle, wanted).constData(),  \
                __FILE__, __LINE__))                                                               \
            return;                                                                                \
    } while (false)
#define PLUS_VERIFY_CONTAINS(haystack, needle)                                                     \
    PLUS_VERIFY_CONTAINS_IMPL(haystack, needle, true, #haystack " contains " #needle)
#define PLUS_VERIFY_NOT_CONTAINS(haystack, needle)                                                 \
    PLUS_VERIFY_CONTAINS_IMPL(haystack, needle, false, #haystack " lacks " #needle)
