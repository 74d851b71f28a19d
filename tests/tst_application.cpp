// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "application.h"
#include "support/input.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <stdexcept>

class Thrower : public QObject
{
    Q_OBJECT
public slots:
    void Fail(QObject *) { throw std::runtime_error("Absichtlicher Fehler"); }
};

// Binds the application's exception reporter to reports, and unbinds it when the returned
// guard goes, however the test function ends (a failed check included), before the list
// it writes to goes.
static auto reportInto(QStringList &reports)
{
    auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
    Q_ASSERT(app);
    app->setExceptionReporter([&reports](const QString &m) { reports << m; });
    return qScopeGuard([app] { app->setExceptionReporter(nullptr); });
}

// The application object reports what escapes a handler and the program keeps running.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void handlerExceptionIsReportedAndTheLoopGoesOn_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("button click") << "button";
        QTest::newRow("typing into a field") << "field";
        QTest::newRow("double click on a register") << "register";
    }
    void handlerExceptionIsReportedAndTheLoopGoesOn()
    {
        QFETCH(QString, where);
        QVERIFY(qobject_cast<TApplication *>(QCoreApplication::instance()));
        QStringList reports;
        const auto unbind = reportInto(reports);

        TfrmAdd f(nullptr);
        f.show();
        Thrower thrower;
        const TNotifyEvent fail = TNotifyEvent::fromName(&thrower, "Fail");
        if (where == "button") {
            f.btnClose->SetOnClick(fail);
            QTest::mouseClick(f.btnClose, Qt::LeftButton);
        } else if (where == "field") {
            f.edSum->SetOnChange(fail);
            f.edSum->setFocus();
            QTest::keyClicks(f.edSum, QStringLiteral("5"));
        } else {
            f.bpC->SetOnChange(fail);
            doubleClickCell(f.bpC->grid(), 8, 1);
            QCOMPARE(f.bpC->Value(), 1);
        }
        QCOMPARE(reports, QStringList{QStringLiteral("Absichtlicher Fehler")});
        QVERIFY(f.isVisible());
        f.btnClose->SetOnClick(TNotifyEvent::fromName(&f, "btnCloseClick"));
        f.edSum->SetOnChange(TNotifyEvent());
        f.bpC->SetOnChange(TNotifyEvent());

        // The window still works after the report.
        f.edS1->SetText(QStringLiteral("10"));
        f.edS2->SetText(QStringLiteral("7"));
        QTest::mouseClick(f.btnAdd, Qt::LeftButton);
        QCOMPARE(f.edSum->Text(), QStringLiteral("17"));
        QCOMPARE(reports.size(), 1);
    }

    // The application object shows its main window as it is: whether the window keeps its
    // frame inside the screen is the program's choice (programMain), not the layer's.
    void runShowsTheMainWindowAsItIs()
    {
        auto *app = qobject_cast<TApplication *>(QCoreApplication::instance());
        QVERIFY(app);
        QVERIFY(!app->mainForm());
        TfrmAdd *form = nullptr;
        app->createForm(form);
        QCOMPARE(app->mainForm(), form);
        for (const bool fit : {false, true}) {
            form->setKeepsInsideScreen(fit);
            bool shown = false, fitWhileShown = !fit;
            QTimer::singleShot(0, form, [&] {
                shown = form->isVisible();
                fitWhileShown = form->keepsInsideScreen();
                form->close();
            });
            QCOMPARE(app->run(), 0);
            QVERIFY(shown);
            QCOMPARE(fitWhileShown, fit);
        }
        delete form;
        // A main window that is gone is no longer the application's.
        QVERIFY(!app->mainForm());
    }

    // The addend fields' handler passes over a number that does not convert, and only
    // that: any other failure while it writes the registers is reported like any other.
    void addendFieldPassesOverConversionFailuresOnly()
    {
        QVERIFY(qobject_cast<TApplication *>(QCoreApplication::instance()));
        QStringList reports;
        const auto unbind = reportInto(reports);

        TfrmAdd f(nullptr);
        f.show();
        f.edS1->setFocus();
        QTest::keyClicks(f.edS1, QStringLiteral("x"));
        QCOMPARE(f.edS1->Text(), QStringLiteral("0x"));
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));

        Thrower thrower;
        f.bp1->SetOnChange(TNotifyEvent::fromName(&thrower, "Fail"));
        f.edS1->SetText(QStringLiteral("5"));
        QCOMPARE(f.bp1->Value(), 5);
        QCOMPARE(reports, QStringList{QStringLiteral("Absichtlicher Fehler")});
    }

    // Qt's own texts, in an edit field's context menu and a message box's buttons, are
    // German: the application loads Qt's German translation where this Qt keeps it.
    void qtTextsAreGerman_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("undo in a field's menu") << "QLineEdit" << "&Undo" << "&Rückgängig";
        QTest::newRow("copy in a field's menu") << "QLineEdit" << "&Copy" << "&Kopieren";
        QTest::newRow("a message box's cancel") << "QPlatformTheme" << "Cancel" << "Abbrechen";
    }
    void qtTextsAreGerman()
    {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(english)), german);
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    app.initialize();
    TestApplication t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_application.moc"
