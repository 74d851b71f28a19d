/*
 * Creates controls from their class names through a shared table of factories.
 * RegisterPlatformClasses must run before Create can find the controls it lists.
 */
#include "formstream.h"

#include "button.h"
#include "edit.h"
#include "label.h"
#include "panel.h"
#include "progressbar.h"

#include <QHash>

namespace
{

QHash<QByteArray, TClassRegistry::Factory> &factories()
{
    // Built on first use, so a registration during static initialisation finds the table ready.
    static QHash<QByteArray, TClassRegistry::Factory> map;
    return map;
}

} // namespace

void TClassRegistry::Register(const QByteArray &className, Factory factory)
{
    if (className.isEmpty() || !factory)
        return;
    // A name registered again replaces its earlier factory.
    factories().insert(className, factory);
}

QWidget *TClassRegistry::Create(const QByteArray &className, QWidget *owner)
{
    const auto it = factories().constFind(className);
    // An unknown name gives nullptr, which the caller must check.
    return it == factories().constEnd() ? nullptr : (*it)(owner);
}

void RegisterPlatformClasses()
{
    TClassRegistry::Register<TPanel>();
    TClassRegistry::Register<TLabel>();
    TClassRegistry::Register<TEdit>();
    TClassRegistry::Register<TButton>();
    TClassRegistry::Register<TProgressBar>();
}
