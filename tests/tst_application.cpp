#include "UAdd.h"
#include "application.h"

#include <QTest>
#include <stdexcept>

class Thrower : public QObject
{
    Q_OBJECT
public slots:
    void Fail(QObject *) { throw std::runtime_error("Absichtlicher Fehler"); }
};

// The application object catches what escapes a handler, reports it and keeps running.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void handlerExceptionIsReportedAndTheLoopGoesOn()
    {
        auto *app = static_cast<TApplication *>(QCoreApplication::instance());
        QStringList reports;
        app->SetExceptionReporter([&](const QString &m) { reports << m; });

        TfrmAdd f(nullptr);
        f.show();
        Thrower thrower;
        f.btnClose->SetOnClick(TNotifyEvent::fromName(&thrower, "Fail"));
        QTest::mouseClick(f.btnClose, Qt::LeftButton);
        QCOMPARE(reports, QStringList{QStringLiteral("Absichtlicher Fehler")});
        QVERIFY(f.isVisible());

        // The window still works after the report.
        f.edS1->SetText(QStringLiteral("10"));
        f.edS2->SetText(QStringLiteral("7"));
        QTest::mouseClick(f.btnAdd, Qt::LeftButton);
        QCOMPARE(f.edSum->Text(), QStringLiteral("17"));

        // Also from a queued event, outside any handler of ours.
        QMetaObject::invokeMethod(
            &f, [] { throw std::logic_error("spät"); }, Qt::QueuedConnection);
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(reports.last(), QString::fromUtf8("spät"));
        app->SetExceptionReporter(nullptr);
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    app.Initialize();
    TestApplication t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_application.moc"
