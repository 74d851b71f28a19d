// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object: it starts the toolkit, creates the main window and runs the
// message loop. An exception that escapes an event handler is caught here, its message
// is shown, and the loop goes on.

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    // Loads the toolkit's German texts where the system has them.
    void initialize();

    template <class T> void createForm(T *&ref)
    {
        ref = new T(nullptr);
        if (!m_mainForm)
            m_mainForm = ref;
    }
    QWidget *mainForm() const { return m_mainForm; }

    // Shows the main window as it is and runs the message loop until it closes.
    int run();

    bool notify(QObject *receiver, QEvent *event) override;

    // How a caught exception is shown; a message box unless replaced (tests replace it).
    using ExceptionReporter = std::function<void(const QString &message)>;
    void setExceptionReporter(ExceptionReporter reporter) { m_reporter = std::move(reporter); }
    void showException(std::exception_ptr e);

private:
    QPointer<QWidget> m_mainForm;
    ExceptionReporter m_reporter;
};
