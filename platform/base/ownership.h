// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The ownership of components: an owner frees the components it owns when it goes, apart
// from which widget each is placed in. Every control is owned so (TControl), and a layout
// is read into and written from the components its root owns.

#include <QList>
#include <QObject>

namespace Plat
{

// Makes owner free component when owner is destroyed, unless the component is gone by
// then. The component's parent is independent of this.
void adoptComponent(QObject *owner, QObject *component);
// The components owner will free, in the order they were created.
QList<QObject *> ownedComponents(const QObject *owner);

} // namespace Plat
