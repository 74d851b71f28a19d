// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displaycheck.h"

#include <QDir>
#include <QLibraryInfo>
#include <QList>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace
{

// One message Qt sent while the application object was made, with copies of the texts
// that its context only points to.
struct THeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<THeldMessage> *held = nullptr;

// Inside a message handler Qt passes nothing to a handler again; there the messages are
// written as Qt would write them to the terminal.
void passOn(const QList<THeldMessage> &messages, bool insideHandler)
{
    for (const THeldMessage &m : messages) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        if (insideHandler)
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, context, m.text)));
        else
            qt_message_output(m.type, context, m.text);
    }
}

void holdingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        held->append({type, context.file, context.function, context.category, context.line, text});
        return;
    }
    // Qt found no platform plugin that opens a display and would abort now. What it said
    // on the way (which plugin could not connect to what) still helps; its last word,
    // the advice to reinstall, does not, and is replaced by the program's own.
    passOn(*held, true);
    std::fputs(qPrintable(noDisplayMessage()), stderr);
    std::fflush(stderr);
    // Qt is half started: nothing may run its destructors now.
    std::_Exit(kExitNoDisplay);
}

QString environment(const char *name)
{
    return qEnvironmentVariable(name);
}

// Whether Qt can find its Wayland platform plugin (package qt6-wayland), looked for where
// Qt looks for platform plugins.
bool waylandPluginInstalled()
{
    QStringList dirs;
    if (!environment("QT_QPA_PLATFORM_PLUGIN_PATH").isEmpty())
        dirs << environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString &path :
         environment("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        dirs << path + QStringLiteral("/platforms");
    dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString &dir : dirs) {
        if (!QDir(dir).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

} // namespace

void holdPlatformMessages()
{
    held = new QList<THeldMessage>;
    previousHandler = qInstallMessageHandler(holdingHandler);
}

void releasePlatformMessages()
{
    qInstallMessageHandler(previousHandler);
    passOn(*held, false);
    delete held;
    held = nullptr;
}

QString noDisplayMessage()
{
    const QString x11 = environment("DISPLAY");
    const QString wayland = environment("WAYLAND_DISPLAY");
    const bool waylandSession = !wayland.isEmpty() ||
                                environment("XDG_SESSION_TYPE") == QLatin1String("wayland") ||
                                environment("QT_QPA_PLATFORM").startsWith(QLatin1String("wayland"));
    const bool withoutPlugin = waylandSession && !waylandPluginInstalled();

    QString de = QStringLiteral("Plussieren braucht eine grafische Arbeitsumgebung (eine "
                                "Desktop-Sitzung mit X11 oder Wayland) und findet keine.\n");
    QString en = QStringLiteral("Plussieren needs a graphical desktop session (X11 or Wayland) "
                                "and finds none.\n");
    if (x11.isEmpty() && wayland.isEmpty() && !waylandSession) {
        de += QStringLiteral("Weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt: Dieses Terminal "
                             "gehört zu keiner Desktop-Sitzung (etwa über SSH).\n");
        en += QStringLiteral("Neither DISPLAY nor WAYLAND_DISPLAY is set: this terminal belongs "
                             "to no desktop session (it may be a login over SSH).\n");
    }
    if (withoutPlugin) {
        de += QStringLiteral("Plussieren kann diese Wayland-Sitzung nur mit dem Paket "
                             "qt6-wayland nutzen, und das fehlt: sudo apt install qt6-wayland\n");
        en += QStringLiteral("Plussieren can use this Wayland session only with the package "
                             "qt6-wayland, which is not installed: sudo apt install qt6-wayland\n");
    } else if (waylandSession) {
        // Without WAYLAND_DISPLAY a Wayland client tries wayland-0.
        const QString name = wayland.isEmpty() ? QStringLiteral("wayland-0") : wayland;
        de += QStringLiteral("Die Wayland-Anzeige %1 antwortet nicht.\n").arg(name);
        en += QStringLiteral("The Wayland display %1 does not answer.\n").arg(name);
    }
    if (!x11.isEmpty()) {
        de += QStringLiteral("Die X-Anzeige %1 antwortet nicht.\n").arg(x11);
        en += QStringLiteral("The X display %1 does not answer.\n").arg(x11);
    }
    de += QStringLiteral("Bitte Plussieren in einer Desktop-Sitzung starten: aus dem Menü "
                         "(Bildung) oder in einem Terminal des Desktops.\n");
    en += QStringLiteral("Please start Plussieren in a desktop session: from the menu "
                         "(Education) or in a terminal of the desktop.\n");
    return de + QLatin1Char('\n') + en;
}
