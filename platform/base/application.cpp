// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "application_p.h"
#include "logging.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

void TApplication::initialize()
{
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}

int TApplication::run()
{
    if (m_mainForm)
        m_mainForm->show();
    return exec();
}

void Plat::reportHandlerException(std::exception_ptr e)
{
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance())) {
        app->showException(e);
        return;
    }
    // Without the application object (a test host, say) the message goes to the log.
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        qCWarning(lcPlussieren, "Fehler in einem Ereignis: %s", ex.what());
    } catch (...) {
        qCWarning(lcPlussieren, "Unbekannter Fehler in einem Ereignis");
    }
}

// The last line of defence: the project's handlers report their exceptions where the
// toolkit calls them, so none should arrive here.
bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException(std::current_exception());
        return false;
    }
}

void TApplication::showException(std::exception_ptr e)
{
    QString message;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        message = QString::fromUtf8(ex.what());
    } catch (...) {
        message = QStringLiteral("Unbekannter Fehler");
    }
    if (m_reporter) {
        m_reporter(message);
        return;
    }
    QMessageBox::critical(activeWindow(), applicationDisplayName(), message);
}
