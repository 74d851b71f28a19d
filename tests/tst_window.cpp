// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/adderwindow.h"
#include "support/bitinput.h"
#include "support/changecounter.h"
#include "support/checks.h"
#include "support/input.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

namespace
{

// Replaces a field's text the way a user does: select all, then type.
void retype(TEdit *ed, const QString &text)
{
    // Sends real key events. Each character is a change of its own, so the form's handler can run,
    // and rewrite the field, between two characters of the text.
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would send no keys and leave the old contents selected, so Delete
    // removes them.
    if (text.isEmpty())
        QTest::keyClick(ed, Qt::Key_Delete);
    else
        QTest::keyClicks(ed, text);
}

// What the user sees, in one line, for readable failures.
QString expect(int bp1, int bp2, int bpC, int bpS, const QString &e1, const QString &e2,
               const QString &eSum, int prog, int cur)
{
    // Each arg() call fills the lowest markers still open, so the order of the calls has to follow
    // the numbering.
    return QStringLiteral(
               "bp1=%1 bp2=%2 bpC=%3 bpS=%4 edS1='%5' edS2='%6' edSum='%7' prog=%8 cur=%9")
        .arg(bp1)
        .arg(bp2)
        .arg(bpC)
        .arg(bpS)
        .arg(e1, e2, eSum)
        .arg(prog)
        .arg(cur);
}

QString state(const TfrmAdd &f)
{
    // Passes the live values through the same format as the expected ones, so a single string
    // comparison covers registers, fields, progress and position together.
    return expect(f.bp1->Value(), f.bp2->Value(), f.bpC->Value(), f.bpS->Value(), f.edS1->Text(),
                  f.edS2->Text(), f.edSum->Text(), f.progBar->Position(), f.curBit());
}

// Real mouse clicks, so the path from the button to its handler is exercised too.
void steps(TfrmAdd &f, int n)
{
    for (int i = 0; i < n; ++i)
        QTest::mouseClick(f.btnSingleStep, Qt::LeftButton);
}

} // namespace

// Tests the adder window as a user meets it, through typing, clicks, shortcuts, menus and the
// accessibility tree. Each test builds its own window, so no addition or view setting carries
// over. Most checks compare state() with expect(), which also catches a change in a part the test
// did not touch. Typing into an addend field restarts the addition, so tests type first and step
// afterwards unless the restart is what they check.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void startState()
    {
        // Built directly and never shown, since only the initial properties are read.
        auto f = std::make_unique<TfrmAdd>(nullptr);
        QCOMPARE(f->windowTitle(), QStringLiteral("Plussieren"));
        // Nothing has been added yet: position 0, with the bar full at 9.
        QCOMPARE(state(*f), expect(0, 0, 0, 0, "0", "0", "0", 9, 0));
        QCOMPARE(f->bp1->BitCount(), 8);
        QCOMPARE(f->bp2->BitCount(), 8);
        // Carry and sum need a ninth bit: 255 + 255 = 510 does not fit in eight.
        QCOMPARE(f->bpC->BitCount(), 9);
        QCOMPARE(f->bpS->BitCount(), 9);
        QVERIFY(f->bp1->UseColor() && f->bpC->UseColor());
        QCOMPARE(f->Label1->Caption(), QStringLiteral("Summanden:"));
        QCOMPARE(f->Label2->Caption(), QString::fromUtf8("Übertrag:"));
        QCOMPARE(f->Label3->Caption(), QStringLiteral("Summe:"));
        QCOMPARE(f->Panel1->Caption(), QStringLiteral("Plussieren...."));
        QCOMPARE(f->btnSingleStep->Caption(), QStringLiteral("&Einzelschritt"));
        QCOMPARE(f->btnAdd->Caption(), QStringLiteral("&Plussieren"));
        QCOMPARE(f->btnClose->Caption(), QStringLiteral("&Beenden"));
        QCOMPARE(f->progBar->Min(), 0);
        QCOMPARE(f->progBar->Max(), 9);
        QVERIFY(!f->progBar->isTextVisible());
        QVERIFY(!f->btnSingleStep->isDefault() && !f->btnAdd->isDefault() &&
                !f->btnClose->isDefault());
        QVERIFY(!f->btnSingleStep->autoDefault());
        // The carry register has no handler; the others are bound by name.
        QVERIFY(!f->bpC->OnChange().isAssigned());
        QCOMPARE(f->bp1->OnChange().methodName(), QByteArray("bp1Change"));
        QCOMPARE(f->edS2->OnChange().methodName(), QByteArray("edS12Change"));
        // With no handler on the sum field, text typed there reaches no register; the field is
        // only written to when the sum changes.
        QVERIFY(!f->edSum->OnChange().isAssigned());
    }

    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bp1");
        QTest::addColumn<QString>("field");
        // The field is converted after each key: 3, 30, then 300, of which the register keeps the
        // low eight bits, 300 - 256 = 44. The field is then rewritten to match.
        QTest::newRow("300 wraps to 44") << "300" << 44 << "44";
        // The lone minus does not convert and stays in the field; with the 1 it becomes -1, whose
        // low eight bits are 255.
        QTest::newRow("-1 gives 255") << "-1" << 255 << "255";
        QTest::newRow("leading blanks are dropped") << "  12" << 12 << "12";
        // "$1" already converts to 1 and the field is rewritten to "1". The F then makes "1F",
        // which is not decimal, so the register stays at 1.
        QTest::newRow("hex typed from the left stops after $1") << "$1F" << 1 << "1F";
        // "0x1" converts and turns the field into "1"; the last 0 is appended to that, so the
        // result is decimal 10, not 16.
        QTest::newRow("0x10 typed: rewritten to 1 after 0x1, then 10") << "0x10" << 10 << "10";
        QTest::newRow("letters change nothing") << "abc" << 0 << "abc";
        // The 7 has been taken over before the blank makes the text invalid. The failed conversion
        // changes neither the register nor the field.
        QTest::newRow("trailing blank fails") << "7 " << 7 << "7 ";
    }
    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(int, bp1);
        QFETCH(QString, field);
        auto f = makeWindow();
        QVERIFY(f);
        retype(f->edS2, QStringLiteral("3"));
        // Two steps of 0 + 3 bring the sum to 3. The expected sum of 0 and progress of 9 therefore
        // prove that typing restarted the addition, even for text that does not convert.
        steps(*f, 2);
        retype(f->edS1, typed);
        QCOMPARE(state(*f), expect(bp1, 3, 0, 0, field, "3", "0", 9, 0));
    }

    void pastingHexConvertsInOneChange()
    {
        auto f = makeWindow();
        QVERIFY(f);
        QApplication::clipboard()->setText(QStringLiteral("$1F"));
        // Some platforms do not hand back what was just put on the clipboard; the paste would then
        // test nothing, so the case is skipped.
        if (QApplication::clipboard()->text() != QStringLiteral("$1F"))
            QSKIP("no clipboard on this platform");
        f->edS1->setFocus();
        QTest::keyClick(f->edS1, Qt::Key_A, Qt::ControlModifier);
        // The paste arrives as one change, so "$1F" is converted whole and gives 31, where typing
        // it key by key stops at 1.
        QTest::keyClick(f->edS1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(state(*f), expect(31, 0, 0, 0, "31", "0", "0", 9, 0));
    }

    void dollarTypedInFrontOfHexDigits()
    {
        auto f = makeWindow();
        QVERIFY(f);
        retype(f->edS1, QStringLiteral("1F"));
        // The 1 converted on its own; "1F" then failed and left the register at 1.
        QCOMPARE(f->bp1->Value(), 1);
        QTest::keyClick(f->edS1, Qt::Key_Home);
        // The dollar completes "$1F" in a single change, so the field converts to 31 and is
        // rewritten in decimal.
        QTest::keyClicks(f->edS1, QStringLiteral("$"));
        QCOMPARE(state(*f), expect(31, 0, 0, 0, "31", "0", "0", 9, 0));
    }

    void emptyingAFieldKeepsTheRegisters()
    {
        auto f = makeWindow();
        QVERIFY(f);
        retype(f->edS1, QStringLiteral("9"));
        retype(f->edS2, QStringLiteral("6"));
        steps(*f, 4);
        // Makes sure that there is a partial sum to lose; otherwise the zero sum expected below
        // would prove nothing.
        QVERIFY(f->bpS->Value() != 0);
        retype(f->edS1, QString());
        // Empty text does not convert, so the addend register keeps 9, yet the change still
        // restarts the addition and clears the sum.
        QCOMPARE(state(*f), expect(9, 6, 0, 0, "", "6", "0", 9, 0));
    }

    // The first field converts first; when it fails, the second is not read at all.
    void oneInvalidField_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QString>("after");
        // The 5 is valid but never reaches bp2, because the x in the first field ends the
        // conversion before the second field is read.
        QTest::newRow("invalid first field blocks the second")
            << "edS1"
            << "x"
            << "5" << expect(0, 0, 0, 0, "x", "5", "0", 9, 0);
        QTest::newRow("invalid second field still lets the first through")
            << "edS2"
            << "7"
            << "y" << expect(7, 0, 0, 0, "7", "y", "0", 9, 0);
    }
    void oneInvalidField()
    {
        QFETCH(QString, first);
        QFETCH(QString, text1);
        QFETCH(QString, text2);
        QFETCH(QString, after);
        auto f = makeWindow();
        QVERIFY(f);
        // Typed in the row's order: the field named first is typed into first.
        if (first == "edS1") {
            // The order matters for this row: typed first, the 5 would reach bp2 while the first
            // field still held its valid 0.
            retype(f->edS1, text1);
            retype(f->edS2, text2);
        } else {
            retype(f->edS2, text2);
            retype(f->edS1, text1);
        }
        QCOMPARE(state(*f), after);
    }

    void typingIntoTheSumChangesNothingUntilTheNextSumWrite()
    {
        auto f = makeWindow();
        QVERIFY(f);
        retype(f->edS1, QStringLiteral("2"));
        retype(f->edSum, QStringLiteral("99"));
        // The typed 99 stands in the field while the sum register remains 0, and the addition is
        // not restarted.
        QCOMPARE(state(*f), expect(2, 0, 0, 0, "2", "0", "99", 9, 0));
        steps(*f, 2);
        // The second step sets bit 1 of the sum, and writing the sum register replaces the typed
        // 99 with 2.
        QCOMPARE(state(*f), expect(2, 0, 0, 2, "2", "0", "2", 7, 2));
    }

    // After 1 + 0 has taken two steps: which double clicks restart the addition.
    void doubleClickAfterTwoSteps_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("after");
        // Setting bit 7 turns 1 into 129. The new text in the field counts as a change like typing
        // does, and that restarts the addition.
        QTest::newRow("first addend rewrites its field and restarts")
            << "bp1" << 7 << expect(129, 0, 0, 0, "129", "0", "0", 9, 0);
        QTest::newRow("second addend rewrites its field and restarts")
            << "bp2" << 0 << expect(1, 1, 0, 0, "1", "1", "0", 9, 0);
        // Bit 5 adds 32 to the partial sum 1. The field follows to 33, but progress and position
        // stay where two steps left them.
        QTest::newRow("sum shows in its field without restart")
            << "bpS" << 5 << expect(1, 0, 0, 33, "1", "0", "33", 7, 2);
        // Bit 6 sets the carry register to 64; it has no text field to update and leaves the
        // addition in place.
        QTest::newRow("carry changes only itself")
            << "bpC" << 6 << expect(1, 0, 64, 1, "1", "0", "1", 7, 2);
    }
    void doubleClickAfterTwoSteps()
    {
        QFETCH(QString, reg);
        QFETCH(int, bit);
        QFETCH(QString, after);
        auto f = makeWindow();
        QVERIFY(f);
        retype(f->edS1, QStringLiteral("1"));
        steps(*f, 2);
        // Pins down the starting point, so that a wrong result below can be put down to the double
        // click.
        QCOMPARE(state(*f), expect(1, 0, 0, 1, "1", "0", "1", 7, 2));
        // The register is looked up by its object name, so the names in the table must match those
        // the form gives its panels.
        doubleClickBit(f->findChild<TBitPanel *>(reg), bit);
        QCOMPARE(state(*f), after);
    }

    void doubleClickMatchingAnOutOfStepFieldDoesNotRestart()
    {
        auto f = makeWindow();
        QVERIFY(f);
        retype(f->edS1, QStringLiteral("x"));
        retype(f->edS2, QStringLiteral("4"));
        // The invalid first field kept the 4 from being read, so the field shows 4 while the
        // register still holds 0.
        QCOMPARE(f->bp2->Value(), 0);
        // An empty first field does not convert either, so this change does not bring bp2 into
        // step with its field.
        retype(f->edS1, QString());
        steps(*f, 3);
        // Bit 2 makes the register 4. The field already reads "4", so writing it changes no text,
        // no change handler runs and the three steps are kept.
        doubleClickBit(f->bp2, 2);
        QCOMPARE(f->bp2->Value(), 4);
        QCOMPARE(f->edS2->Text(), QStringLiteral("4"));
        QCOMPARE(f->curBit(), 3);
        QCOMPARE(f->progBar->Position(), 6);
    }

    void runToTheEnd_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("10 + 7") << 10 << 7;
        QTest::newRow("255 + 255") << 255 << 255;
        QTest::newRow("200 + 100") << 200 << 100;
        QTest::newRow("0 + 0") << 0 << 0;
    }
    void runToTheEnd()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        auto f = makeWindow();
        QVERIFY(f);
        retype(f->edS1, QString::number(a));
        retype(f->edS2, QString::number(b));
        QTest::mouseClick(f->btnAdd, Qt::LeftButton);
        const QString sum = QString::number(a + b);
        QCOMPARE(f->edSum->Text(), sum);
        // For 200 + 100 this is 300 ^ 172 = 384: carries enter bits 7 and 8.
        QCOMPARE(f->bpC->Value(), (a + b) ^ a ^ b);
        QCOMPARE(f->progBar->Position(), 0);
        // Complete: further clicks change nothing.
        steps(*f, 1);
        QTest::mouseClick(f->btnAdd, Qt::LeftButton);
        QCOMPARE(f->edSum->Text(), sum);
    }

    void acceleratorsClickTheButtons()
    {
        auto f = makeWindow();
        QVERIFY(f);
        // Qt shortcuts work only in the active window, so the keys must wait until the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        retype(f->edS1, QStringLiteral("3"));
        QTest::keyClick(f.get(), Qt::Key_E, Qt::AltModifier);
        // A shortcut may press the button only once the event loop has run, so the result is
        // polled for. The letters are those marked with & in the captions.
        QTRY_COMPARE(f->curBit(), 1);
        QTest::keyClick(f.get(), Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(f->curBit(), 9);
        QCOMPARE(f->edSum->Text(), QStringLiteral("3"));
        QTest::keyClick(f.get(), Qt::Key_B, Qt::AltModifier);
        QTRY_VERIFY(!f->isVisible());
    }

    // Return and Enter press the button that has the focus, as Space does; in a field
    // they press none, since no button is the default.
    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Key and modifiers are kept as int, a type the test table handles without registration,
        // and are cast back when the key is sent.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("curBit");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Return on Einzelschritt")
            << "btnSingleStep" << int(Qt::Key_Return) << int(Qt::NoModifier) << 1 << true;
        // The keypad's Enter is a different key code from Return and arrives with the keypad
        // modifier, so it needs a row of its own.
        QTest::newRow("Enter on the keypad on Einzelschritt")
            << "btnSingleStep" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << true;
        QTest::newRow("Space on Einzelschritt")
            << "btnSingleStep" << int(Qt::Key_Space) << int(Qt::NoModifier) << 1 << true;
        QTest::newRow("Return on Plussieren")
            << "btnAdd" << int(Qt::Key_Return) << int(Qt::NoModifier) << 9 << true;
        // Closing takes no step: the position stays 0 and only the visibility changes.
        QTest::newRow("Return on Beenden")
            << "btnClose" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << false;
        // With Ctrl held the key must not count as a press, so the position stays at 0.
        QTest::newRow("Ctrl+Return on Einzelschritt presses nothing")
            << "btnSingleStep" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0 << true;
        QTest::newRow("Return in the first field presses nothing")
            << "edS1" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << true;
        QTest::newRow("Return in a register presses nothing")
            << "bp1" << int(Qt::Key_Return) << int(Qt::NoModifier) << 0 << true;
    }
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, curBit);
        QFETCH(bool, visible);
        auto f = makeWindow();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        retype(f->edS1, QStringLiteral("3"));
        // A register panel takes no focus itself; its inner grid does, so the key has to go there.
        QWidget *target = focus == "bp1" ? f->bp1->grid() : f->findChild<QWidget *>(focus);
        QVERIFY(target);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Compared at once rather than polled: the press must have taken effect by the time the
        // key event returns.
        QCOMPARE(f->curBit(), curBit);
        QCOMPARE(f->isVisible(), visible);
        // Catches a Return that toggles a bit in the focused register or alters the addend field.
        QCOMPARE(f->bp1->Value(), 3);
    }

    // "Ziffern", in the context menu of any register, switches the view of all four; the
    // window tells when the user switched it, not when code did.
    void ziffernEntrySwitchesAllFourRegisters()
    {
        auto f = makeWindow();
        QVERIFY(f);
        // Records each emission with its argument, so both the number of user switches and the
        // last value can be checked.
        QSignalSpy chosen(f.get(), &TfrmAdd::digitViewChosen);
        const QList<TBitPanel *> registers{f->bp1, f->bp2, f->bpC, f->bpS};
        auto views = [&] {
            QList<bool> out;
            for (TBitPanel *bp : registers)
                out << bp->digitView();
            return out;
        };
        QCOMPARE(views(), QList<bool>(4, false));
        bool on = false;
        // Every register takes a turn as the source, so the view flips four times, on, off, on,
        // off, and ends where it started.
        for (TBitPanel *from : registers) {
            from->popupContextMenu(from->mapToGlobal(QPoint(0, 0)), false);
            QMenu *menu = from->contextMenu();
            QTRY_VERIFY(menu->isVisible());
            const QList<QAction *> entries = menu->actions();
            QCOMPARE(entries.size(), 3);
            QVERIFY(entries[0]->text().startsWith(QStringLiteral("Bit ")));
            QAction *digits = entries[2];
            QCOMPARE(digits->text(), QStringLiteral("&Ziffern"));
            QVERIFY(digits->isCheckable());
            // The check mark must show the shared state, even though the previous switch was made
            // from another register's menu.
            QCOMPARE(digits->isChecked(), on);
            // The accessible children follow the order of the actions, so index 2 is the same
            // entry; its name comes without the & marker.
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(menu)->child(2);
            QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Ziffern"));
            QCOMPARE(item->state().checked, on);
            clickMenuEntry(menu, digits);
            // The menu must be gone before the next register opens its own.
            QTRY_VERIFY(!menu->isVisible());
            on = !on;
            PLUS_VERIFY_OP(from, views(), ==, QList<bool>(4, on));
            // Exactly one signal per choice, although each choice switches four registers.
            PLUS_VERIFY_OP(from, chosen.size(), ==, registers.indexOf(from) + 1);
            PLUS_VERIFY_OP(from, chosen.last().first().toBool(), ==, on);
        }
        // Four switches have left the view off, so this call is a real change, and the unchanged
        // count of 4 below shows that it sends no signal.
        f->setDigitView(true);
        QCOMPARE(views(), QList<bool>(4, true));
        QVERIFY(f->digitView());
        QCOMPARE(chosen.size(), 4);
        QCOMPARE(f->bp1->Value(), 0);
    }

    // A carry set between two steps from the keyboard alone: Tab to the fields, type,
    // Alt+E twice, Shift+Tab back to the carry register, arrows to the next bit to add,
    // Shift+F10 and Return on "Bit 2 umschalten", Alt+P. The sum takes in the carry.
    void carrySetByKeysBetweenSteps()
    {
        auto f = makeWindow();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            // An open popup receives the keys before the focused widget does, so it is preferred
            // as the target.
            QWidget *to = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
            QVERIFY(to);
            QTest::keyClick(to, Qt::Key(key), modifiers);
        };
        auto type = [](const QString &text) {
            QTest::keyClicks(QApplication::focusWidget(), text);
        };
        f->bp1->grid()->setFocus();
        QTRY_VERIFY(f->bp1->grid()->hasFocus());
        // Four Tabs lead from bp1 over bp2, bpC and bpS to the first field.
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->edS1);
        // The field still holds its old text, so it is selected first; otherwise 10 would be added
        // to it.
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("10"));
        press(Qt::Key_Tab);
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("5"));
        press(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(f->curBit(), 1);
        press(Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(f->curBit(), 2);
        // 10 + 5 carries nothing into bit 2.
        QCOMPARE(f->bpC->GetBit(2), false);
        // The Alt shortcuts left the focus in the second field, so three steps back go over the
        // first field and the sum to the carry register.
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f->bpC->grid());
        // End goes to the rightmost bit, bit 0; two steps to the left reach bit 2, the next one to
        // be added.
        press(Qt::Key_End);
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        press(Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(f->bpC->contextMenu() && f->bpC->contextMenu()->isVisible());
        // The menu opens with the entry for the current bit already active, so Return alone is
        // enough to choose it.
        QCOMPARE(f->bpC->contextMenu()->activeAction()->text(),
                 QStringLiteral("Bit 2 &umschalten"));
        press(Qt::Key_Return);
        QTRY_VERIFY(!f->bpC->contextMenu()->isVisible());
        QCOMPARE(f->bpC->GetBit(2), true);
        // Switching a carry bit must not restart the addition, or the two steps taken would be
        // lost.
        QCOMPARE(f->curBit(), 2);
        press(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(f->curBit(), 9);
        // The carry into bit 2 is worth 4, so the result is 19 instead of 15.
        QCOMPARE(f->edSum->Text(), QString::number(10 + 5 + (1 << 2)));
    }

    void tabOrderFollowsTheLayout()
    {
        auto f = makeWindow();
        QVERIFY(f);
        const QList<QWidget *> chain{
            f->bp1->grid(), f->bp2->grid(), f->bpC->grid(),   f->bpS->grid(), f->edS1,
            f->edS2,        f->edSum,       f->btnSingleStep, f->btnAdd,      f->btnClose};
        // The next widget that takes the Tab key, skipping those that take no focus.
        auto nextTabStop = [](QWidget *w) {
            // Moves on before testing, so that the search cannot stop at the widget it starts
            // from.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        // By name, so that a failure shows where the order leaves the expected one.
        QStringList expected, tabbed;
        for (QWidget *w : chain)
            expected << describeObject(w);
        // Collects as many stops as are expected and no more, because Qt's focus chain is a ring
        // without an end.
        for (QWidget *w = chain.first(); tabbed.size() < chain.size(); w = nextTabStop(w))
            tabbed << describeObject(w);
        QCOMPARE(tabbed, expected);
        // The panel hands the focus to its grid; if it took focus as well, each register would be
        // two tab stops.
        QCOMPARE(f->bp1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(f->progBar->focusPolicy(), Qt::NoFocus);
    }

    // A fixed-size dialog frame: a title with the window menu and a close button, no
    // minimise or maximise, no resizing; yet a normal top-level window, which the task
    // bar lists and the window manager decorates.
    void frameIsAFixedDialogFrame()
    {
        auto f = makeWindow();
        QVERIFY(f);
        const Qt::WindowFlags flags = f->windowFlags();
        // The low bits hold the window type. Qt::Window, not Qt::Dialog, is what makes it an
        // ordinary top-level window.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        // The customise hint switches off the default decorations, so title, menu and close button
        // each have to be asked for by name.
        for (Qt::WindowType wanted : {Qt::CustomizeWindowHint, Qt::WindowTitleHint,
                                      Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint})
            QVERIFY2(flags.testFlag(wanted), qPrintable(QString::number(wanted, 16)));
        for (Qt::WindowType unwanted : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                        Qt::WindowFullscreenButtonHint, Qt::FramelessWindowHint,
                                        Qt::X11BypassWindowManagerHint, Qt::WindowStaysOnTopHint,
                                        Qt::WindowDoesNotAcceptFocus})
            QVERIFY2(!flags.testFlag(unwanted), qPrintable(QString::number(unwanted, 16)));
        QVERIFY(f->isWindow());
        QVERIFY(!f->parentWidget());
        // Minimum and maximum both equal to the current size leave no room for resizing.
        QCOMPARE(f->minimumSize(), f->size());
        QCOMPARE(f->maximumSize(), f->size());
    }

    // A maximise request (a title bar that offers the button anyway, a double click on it)
    // leaves the fixed window as it was: not maximised, same size, same place.
    void maximiseRequestLeavesTheFixedWindow()
    {
        auto f = makeWindow();
        QVERIFY(f);
        const QRect before = f->geometry();
        // Sent to the underlying window handle, past the widget's own functions, much as a request
        // from the window manager would come.
        f->windowHandle()->setWindowStates(Qt::WindowMaximized);
        // The platform may grant the state first and have it taken back afterwards, so the end
        // state is awaited.
        QTRY_VERIFY(!(f->windowHandle()->windowStates() & Qt::WindowMaximized));
        QVERIFY(!(f->windowState() & Qt::WindowMaximized));
        QTRY_COMPARE(f->geometry(), before);
    }

    // What a screen reader reads: every field's text and name, every register's bits, and
    // the new sum after the addition.
    void screenReaderReadsTheWindow()
    {
        auto f = makeWindow();
        QVERIFY(f);
        auto read = [](QWidget *w, QAccessible::Text t) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            // A widget without an accessible interface yields a marker text, so the comparison
            // fails readably instead of following a null pointer.
            return iface ? iface->text(t) : QStringLiteral("<none>");
        };
        QCOMPARE(read(f->edS1, QAccessible::Name), QStringLiteral("Summand 1"));
        QCOMPARE(read(f->edS2, QAccessible::Name), QStringLiteral("Summand 2"));
        QCOMPARE(read(f->edSum, QAccessible::Name), QStringLiteral("Summe"));
        QCOMPARE(read(f->bpC, QAccessible::Name), QString::fromUtf8("Übertrag, binär"));
        // The accessible name is the caption without its & marker.
        QCOMPARE(read(f->btnSingleStep, QAccessible::Name), QStringLiteral("Einzelschritt"));
        QCOMPARE(read(f->progBar, QAccessible::Name), QStringLiteral("Verbleibende Schritte"));

        retype(f->edS1, QStringLiteral("10"));
        retype(f->edS2, QStringLiteral("7"));
        QTest::mouseClick(f->btnAdd, Qt::LeftButton);
        QCOMPARE(read(f->edSum, QAccessible::Value), QStringLiteral("17"));

        // The sum register's bits, most significant first, as a table of one row.
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(f->bpS->grid());
        QVERIFY(grid && grid->tableInterface());
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Summe, binär"));
        QAccessibleTableInterface *table = grid->tableInterface();
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->columnCount(), 9);
        QString bits;
        for (int c = 0; c < 9; ++c)
            bits += table->cellAt(0, c)->text(QAccessible::Value);
        // Nine cells spell 17 as 16 + 1; column c shows bit 8 - c.
        QCOMPARE(bits, QStringLiteral("000010001"));
        // Column 4 is bit 8 - 4 = 4, worth 2^4 = 16.
        QCOMPARE(table->cellAt(0, 4)->text(QAccessible::Name),
                 QStringLiteral("Bit 4, Wertigkeit 16"));
    }

    void closeEndsWithoutPrompt()
    {
        auto f = makeWindow();
        QVERIFY(f);
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
        // Checked straight after the click, without waiting: the window is already hidden and no
        // question box has taken its place.
        QVERIFY(!f->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
