// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events.h"

#include <QTest>
#include <stdexcept>

class Target : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    QObject *lastSender = nullptr;
public slots:
    void Handler(QObject *Sender)
    {
        ++calls;
        lastSender = Sender;
    }
    void Thrower(QObject *) { throw std::runtime_error("from handler"); }
    void WrongSignature(int) {}
};

// The two ways to bind a handler: by its name, as a layout does, or directly, as code does.
TNotifyEvent bind(Target *t, bool byName, bool thrower = false)
{
    if (byName)
        return TNotifyEvent::fromName(t, thrower ? "Thrower" : "Handler");
    return TNotifyEvent(t, thrower ? &Target::Thrower : &Target::Handler);
}

void addBindings()
{
    QTest::addColumn<bool>("byName");
    QTest::newRow("by name") << true;
    QTest::newRow("directly") << false;
}

class TestEvents : public QObject
{
    Q_OBJECT
private slots:
    // Only an event bound by name knows the name, which a layout stores.
    void callsWithSender_data() { addBindings(); }
    void callsWithSender()
    {
        QFETCH(bool, byName);
        Target t;
        const TNotifyEvent ev = bind(&t, byName);
        QVERIFY(ev.isAssigned());
        QCOMPARE(ev.methodName(), byName ? QByteArray("Handler") : QByteArray());
        QCOMPARE(ev.target(), &t);
        ev(this);
        QCOMPARE(t.calls, 1);
        QCOMPARE(t.lastSender, this);
    }
    void unknownOrMismatchedNamesGiveEmpty()
    {
        Target t;
        QVERIFY(!TNotifyEvent::fromName(&t, "Missing").isAssigned());
        QVERIFY(!TNotifyEvent::fromName(&t, "WrongSignature").isAssigned());
        QVERIFY(!TNotifyEvent::fromName(nullptr, "Handler").isAssigned());
        TNotifyEvent empty;
        empty(this); // does nothing
        QVERIFY(empty.methodName().isEmpty());
    }
    void emptiesWhenTargetGoes_data() { addBindings(); }
    void emptiesWhenTargetGoes()
    {
        QFETCH(bool, byName);
        auto *t = new Target;
        const TNotifyEvent ev = bind(t, byName);
        QVERIFY(ev.isAssigned());
        delete t;
        QVERIFY(!ev.isAssigned());
        QVERIFY(!ev.target());
        ev(this); // must not touch the deleted target
    }
    void exceptionReachesCaller_data() { addBindings(); }
    void exceptionReachesCaller()
    {
        QFETCH(bool, byName);
        Target t;
        const TNotifyEvent ev = bind(&t, byName, true);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ev(this));
    }
};

QTEST_GUILESS_MAIN(TestEvents)
#include "tst_events.moc"
