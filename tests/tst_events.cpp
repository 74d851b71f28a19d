// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events.h"

#include <QTest>
#include <stdexcept>

// Checks TNotifyEvent, which finds a slot by its name on a target object and calls it with the
// sender. Target supplies a slot that records its calls, one that throws and one whose int
// parameter does not fit. The cases cover a working binding, lookups that give an empty event, a
// target deleted after binding and an exception leaving the call.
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

class TestEvents : public QObject
{
    Q_OBJECT
private slots:
    void bindsByNameAndCallsWithSender()
    {
        Target t;
        const TNotifyEvent ev = TNotifyEvent::fromName(&t, "Handler");
        QVERIFY(ev.isAssigned());
        QCOMPARE(ev.methodName(), QByteArray("Handler"));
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
    void emptiesWhenTargetGoes()
    {
        auto *t = new Target;
        const TNotifyEvent ev = TNotifyEvent::fromName(t, "Handler");
        // The event was bound while the target lived, so it has to notice the deletion by itself;
        // holding an event does not keep its target alive.
        delete t;
        QVERIFY(!ev.isAssigned());
        ev(this); // must not touch the deleted target
    }
    void exceptionReachesCaller()
    {
        Target t;
        const TNotifyEvent ev = TNotifyEvent::fromName(&t, "Thrower");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ev(this));
    }
};

QTEST_GUILESS_MAIN(TestEvents)
#include "tst_events.moc"
