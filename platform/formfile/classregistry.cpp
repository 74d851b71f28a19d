// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formstream.h"

#include <QHash>

namespace
{

// Maps class names to factory functions in one table built on first use, so registration works
// even during static initialisation; registering a name again replaces its factory, and an unknown
// name yields null.
QHash<QByteArray, TClassRegistry::Factory> &factories()
{
    static QHash<QByteArray, TClassRegistry::Factory> map;
    return map;
}

} // namespace

void TClassRegistry::registerClass(const QByteArray &className, Factory factory)
{
    if (className.isEmpty() || !factory)
        return;
    factories().insert(className, factory);
}

QWidget *TClassRegistry::create(const QByteArray &className, QWidget *owner)
{
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)(owner);
}
