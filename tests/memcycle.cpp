// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// One whole session of the adder window, start to close, for a run under a memory
// checker: type 10 and 7, add, close. Exits non-zero when the window does not add up.

#include "UAdd.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace
{

void retype(TEdit *ed, const QString &text)
{
    QTest::mouseClick(ed, Qt::LeftButton);
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ed, text);
}

int runSession(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    TfrmAdd form(nullptr);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    retype(form.edS1, QStringLiteral("10"));
    retype(form.edS2, QStringLiteral("7"));
    QTest::mouseClick(form.btnAdd, Qt::LeftButton);
    QApplication::processEvents();
    if (form.edSum->Text() != QStringLiteral("17")) {
        std::fprintf(stderr, "sum field shows '%s', not 17\n", qPrintable(form.edSum->Text()));
        ++failures;
    }
    QTest::mouseClick(form.btnClose, Qt::LeftButton);
    QApplication::processEvents();
    if (form.isVisible()) {
        std::fprintf(stderr, "the window is still open after Beenden\n");
        ++failures;
    }
    return failures;
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

int main(int argc, char **argv)
{
    int failures = runSession(argc, argv);

    // Painting large areas hands rows to QThreadPool's worker threads. Destroying the
    // application waits for them and deletes their QThread objects, but the threads
    // themselves are detached and still finish on their own: each drops the last
    // reference to its thread data in its thread-local clean-up, after QThread::wait()
    // has returned. A process that exits in that moment leaves the 152-byte thread data
    // to the memory checker as lost. So the session ends only when this is the last
    // thread left.
    QDeadlineTimer deadline(30000);
    while (threadCount() > 1 && !deadline.hasExpired())
        QThread::msleep(1);
    if (threadCount() > 1) {
        std::fprintf(stderr, "%d threads still running 30 s after the application ended\n",
                     threadCount() - 1);
        ++failures;
    }
    return failures;
}
