// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ownership.h"

#include <QList>
#include <QPointer>

namespace
{

// Hidden child of an owner that frees the owner's components, newest first, when the
// owner goes. It is created before any of them is parented to the owner, so it is also
// destroyed before the owner's widget children.
class TOwnedComponents : public QObject
{
public:
    explicit TOwnedComponents(QObject *owner) : QObject(owner)
    {
        setObjectName(QString::fromLatin1(kName));
    }
    static constexpr const char *kName = "plat_owned_components";
    ~TOwnedComponents() override
    {
        while (!m_components.isEmpty()) {
            QPointer<QObject> c = m_components.takeLast();
            delete c.data();
        }
    }
    void add(QObject *c) { m_components.append(c); }
    QList<QObject *> components() const
    {
        QList<QObject *> out;
        for (const QPointer<QObject> &c : m_components)
            if (c)
                out.append(c.data());
        return out;
    }

private:
    QList<QPointer<QObject>> m_components;
};

TOwnedComponents *findList(const QObject *owner)
{
    for (QObject *child : owner->children())
        if (child->objectName() == QLatin1String(TOwnedComponents::kName))
            if (auto *list = dynamic_cast<TOwnedComponents *>(child))
                return list;
    return nullptr;
}

} // namespace

void Plat::adoptComponent(QObject *owner, QObject *component)
{
    auto *list = findList(owner);
    if (!list)
        list = new TOwnedComponents(owner);
    list->add(component);
}

QList<QObject *> Plat::ownedComponents(const QObject *owner)
{
    auto *list = findList(owner);
    return list ? list->components() : QList<QObject *>();
}
