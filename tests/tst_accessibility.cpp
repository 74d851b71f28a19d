// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// What a bit panel offers a screen reader, as Qt holds it: the grid as a table with header
// cells and value cells that are check boxes, the cells' names, texts, check states and
// actions, the change and focus events, and the cell tooltips; the fields' events, the
// progress bar's description and, where Qt makes them, its announcements, alone and in
// the window. What reaches a screen reader over AT-SPI is tested from the outside in
// tests/a11y; these tests cover the cases that would take that route too long to reach:
// every width and bit pattern, the exact events of each change, and what happens without
// a listener.

#include "UAdd.h"
#include "UBitPanel.h"
#include "edit.h"
#include "progressbar.h"
#include "stringgrid.h"
#include "support/changecounter.h"
#include "support/checks.h"
#include "support/eventloop.h"
#include "support/factories.h"
#include "support/input.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <memory>

#ifdef PLUS_HAVE_QPA_ACCESSIBILITY
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

namespace
{

QAccessibleInterface *gridInterface(const TBitPanel &p)
{
    return QAccessible::queryAccessibleInterface(p.grid());
}

QAccessibleInterface *valueCell(const TBitPanel &p, int col)
{
    return gridInterface(p)->tableInterface()->cellAt(0, col);
}

// A cell's text as Qt's AT-SPI bridge reads it: through the text interface, the only
// place the bridge looks for the text of a table cell.
QString cellText(QAccessibleInterface *cell)
{
    QAccessibleTextInterface *text = cell->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

// The texts of the value row, left to right, as one string of digits.
QString values(const TBitPanel &p)
{
    QString out;
    for (int c = 0; c < p.grid()->ColCount(); ++c)
        out += cellText(valueCell(p, c));
    return out;
}

// The check states of the value row, left to right: 1 for checked.
QString checks(const TBitPanel &p)
{
    QString out;
    for (int c = 0; c < p.grid()->ColCount(); ++c)
        out += valueCell(p, c)->state().checked ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// What an update handler saw of one event; the event itself lives only while it is sent.
struct SeenEvent {
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString removed;  // text events
    QString inserted; // text events
    bool checkedChanged = false;
    bool checked = false;
    QString message; // announcements
    bool polite = false;
};
QList<SeenEvent> g_seen;

void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    SeenEvent seen;
    seen.type = event->type();
    seen.role = iface ? iface->role() : QAccessible::NoRole;
    seen.name = iface ? iface->text(QAccessible::Name) : QString();
    if (event->type() == QAccessible::TextUpdated) {
        auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        seen.removed = update->textRemoved();
        seen.inserted = update->textInserted();
    } else if (event->type() == QAccessible::StateChanged) {
        seen.checkedChanged =
            static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
        seen.checked = iface && iface->state().checked;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        auto *announcement = static_cast<QAccessibleAnnouncementEvent *>(event);
        seen.message = announcement->message();
        seen.polite = announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite;
    }
#endif
    g_seen.append(seen);
}

QList<SeenEvent> seenOfType(QAccessible::Event type)
{
    QList<SeenEvent> out;
    for (const SeenEvent &e : std::as_const(g_seen))
        if (e.type == type)
            out.append(e);
    return out;
}

// The messages announced so far, each marked "(polite)" or "(assertive)"; none on a Qt
// without announcements.
QStringList announcements()
{
    QStringList out;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    for (const SeenEvent &e : seenOfType(QAccessible::Announcement))
        out << e.message +
                   (e.polite ? QStringLiteral(" (polite)") : QStringLiteral(" (assertive)"));
#endif
    return out;
}

constexpr bool kHaveAnnouncements = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// What a screen reader is to hear announced: the messages given where Qt makes
// announcements, none elsewhere.
QStringList ifAnnounced(const QStringList &messages)
{
    return kHaveAnnouncements ? messages : QStringList();
}

// Switches accessibility on or off as a screen reader would; false where that is not
// possible.
bool setAccessibilityActive(bool on)
{
#ifdef PLUS_HAVE_QPA_ACCESSIBILITY
    QPlatformAccessibility *platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!platform)
        return false;
    platform->setActive(on);
    return QAccessible::isActive() == on;
#else
    Q_UNUSED(on);
    return false;
#endif
}

constexpr char kNoEvents[] = "accessibility cannot be switched on without qt6-base-private-dev";

void sendToolTip(TStringGrid *grid, int col, int row)
{
    const QPoint pos = grid->cellRect(col, row).center();
    QHelpEvent help(QEvent::ToolTip, pos, grid->mapToGlobal(pos));
    QApplication::sendEvent(grid, &help);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

    // Shows a register in an active window, takes away the focus that showing gave its
    // grid, lets what the focus left queued run (the grid announces its current cell from
    // the event loop), and clears the events seen so far: the start of the focus tests.
    static bool showWithoutFocus(TBitPanel *p)
    {
        p->show();
        p->activateWindow();
        if (!QTest::qWaitForWindowActive(p))
            return false;
        p->grid()->clearFocus();
        if (!QTest::qWaitFor([p] { return !p->grid()->hasFocus(); }))
            return false;
        if (!waitForQueuedWork())
            return false;
        g_seen.clear();
        return true;
    }

private slots:
    void initTestCase()
    {
        QAccessible::installUpdateHandler(recordEvent);
        // Qt switches accessibility on when a screen reader asks for it; the platform
        // interface does that here.
#ifdef PLUS_HAVE_QPA_ACCESSIBILITY
        QVERIFY(setAccessibilityActive(true));
        QVERIFY(QAccessible::isActive());
#endif
    }

    void init() { g_seen.clear(); }

    void gridIsTable_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("8 bits") << 8;
        QTest::newRow("13 bits") << 13;
        QTest::newRow("32 bits") << 32;
    }
    void gridIsTable()
    {
        QFETCH(int, bits);
        auto p = makePanel(bits);
        QAccessibleInterface *grid = gridInterface(*p);
        QVERIFY(grid);
        QCOMPARE(grid->role(), QAccessible::Table);
        QAccessibleTableInterface *table = grid->tableInterface();
        QVERIFY(table);
        // The header row is not a data row.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->columnCount(), bits);
        QCOMPARE(grid->childCount(), 2 * bits);
        QVERIFY(!table->cellAt(1, 0));
        QVERIFY(!table->cellAt(0, bits));
    }

    void headerCells_data()
    {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("by weight")
            << false << QStringList{"128", "64", "32", "16", "8", "4", "2", "1"};
        QTest::newRow("by number")
            << true << QStringList{"07", "06", "05", "04", "03", "02", "01", "00"};
    }
    void headerCells()
    {
        QFETCH(bool, numbers);
        QFETCH(QStringList, headers);
        auto p = makePanel(8);
        p->SetUseNumbers(numbers);
        QAccessibleInterface *grid = gridInterface(*p);
        QAccessibleTableInterface *table = grid->tableInterface();
        for (int c = 0; c < headers.size(); ++c) {
            const QString column = QStringLiteral("column %1").arg(c);
            QAccessibleTableCellInterface *cell = table->cellAt(0, c)->tableCellInterface();
            QVERIFY2(cell, qPrintable(column));
            const QList<QAccessibleInterface *> head = cell->columnHeaderCells();
            PLUS_VERIFY_OP(column, head.size(), ==, 1);
            PLUS_VERIFY_OP(column, head.first()->role(), ==, QAccessible::ColumnHeader);
            PLUS_VERIFY_OP(column, head.first()->text(QAccessible::Name), ==, headers[c]);
            QVERIFY2(!head.first()->tableCellInterface(), qPrintable(column));
            QVERIFY2(head.first() == grid->child(c), qPrintable(column));
            PLUS_VERIFY_OP(column, table->columnDescription(c), ==, headers[c]);
            QVERIFY2(cell->rowHeaderCells().isEmpty(), qPrintable(column));
        }
    }

    void valueCellNames_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("name");
        // The names of all cells of the window's 8- and 9-bit registers are read through
        // AT-SPI in tests/a11y; here the ends of a register, where its cells sit in the
        // table, and the widths the window does not have.
        QTest::newRow("bit 0 is the rightmost") << 8 << 7 << "Bit 0, Wertigkeit 1";
        QTest::newRow("bit 7 is the leftmost") << 8 << 0 << "Bit 7, Wertigkeit 128";
        QTest::newRow("bit 31 has its unsigned weight")
            << 32 << 0 << "Bit 31, Wertigkeit 2147483648";
        QTest::newRow("bit 15 of 16") << 16 << 0 << "Bit 15, Wertigkeit 32768";
    }
    void valueCellNames()
    {
        QFETCH(int, bits);
        QFETCH(int, col);
        QFETCH(QString, name);
        auto p = makePanel(bits);
        p->show(); // lays the grid out, so that every cell is on screen
        QAccessibleInterface *grid = gridInterface(*p);
        QAccessibleInterface *cell = grid->tableInterface()->cellAt(0, col);
        QVERIFY(cell);
        // A check box, so that screen readers speak its name and its state wherever it is.
        QCOMPARE(cell->role(), QAccessible::CheckBox);
        QCOMPARE(cell->text(QAccessible::Name), name);
        // The cell sits where the table says: its parent, index and position agree.
        QCOMPARE(cell->parent(), grid);
        QCOMPARE(grid->indexOfChild(cell), bits + col);
        QCOMPARE(grid->child(bits + col), cell);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), col);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 0);
        QCOMPARE(cell->tableCellInterface()->table(), grid);
        const QPoint centre = cell->rect().center();
        QCOMPARE(grid->childAt(centre.x(), centre.y()), cell);
    }

    void valuesFollowSetValue_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("digits");
        QTest::newRow("zero") << 8 << 0 << "00000000";
        QTest::newRow("one") << 8 << 1 << "00000001";
        QTest::newRow("all ones") << 8 << 255 << "11111111";
        QTest::newRow("alternating 0xA5") << 8 << 0xA5 << "10100101";
        QTest::newRow("top bit only") << 8 << 128 << "10000000";
        QTest::newRow("9 bits, 300") << 9 << 300 << "100101100";
        QTest::newRow("32 bits, -2") << 32 << -2 << QString(31, QLatin1Char('1')) + "0";
    }
    // Every value cell holds its bit as its text and as its check state.
    void valuesFollowSetValue()
    {
        QFETCH(int, bits);
        QFETCH(int, value);
        QFETCH(QString, digits);
        auto p = makePanel(bits);
        p->SetValue(value);
        QCOMPARE(values(*p), digits);
        QCOMPARE(checks(*p), digits);
        for (int c = 0; c < bits; ++c)
            QVERIFY2(valueCell(*p, c)->state().checkable,
                     qPrintable(QStringLiteral("column %1").arg(c)));
    }

    // The text is one character, read-only, with neither caret nor selection; offsets
    // outside it are brought into it.
    void cellTextInterface()
    {
        auto p = makePanel(8);
        p->SetBit(0, true);
        p->show();
        QAccessibleInterface *cell = valueCell(*p, 7);
        QAccessibleTextInterface *text = cell->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 1);
        QCOMPARE(text->text(0, -1), QStringLiteral("1"));
        QCOMPARE(text->text(0, 5), QStringLiteral("1"));
        QCOMPARE(text->text(1, 1), QString());
        QCOMPARE(text->text(-3, 1), QStringLiteral("1"));
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(text->cursorPosition(), 0);
        QCOMPARE(text->characterRect(0), cell->rect());
        QVERIFY(!text->characterRect(1).isValid());
        QCOMPARE(text->offsetAtPoint(cell->rect().center()), 0);
        QCOMPARE(text->offsetAtPoint(cell->rect().bottomRight() + QPoint(5, 5)), -1);
        QVERIFY(!cell->editableTextInterface());
        QVERIFY(!cell->valueInterface());
        // Header cells are named by their text and hold no text of their own.
        QAccessibleInterface *header = gridInterface(*p)->child(7);
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
        QVERIFY(!header->textInterface());
        QVERIFY(!header->actionInterface());
        QVERIFY(!header->state().checkable);
    }

    // A value cell reads "1" when the panel counts it as set, whatever blanks surround it.
    void valueUsesCellIsSet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("canonical set") << " 1 "
                                       << "1";
        QTest::newRow("bare one") << "1"
                                  << "1";
        QTest::newRow("one among other text") << "x1y"
                                              << "1";
        QTest::newRow("canonical clear") << " 0 "
                                         << "0";
        QTest::newRow("empty") << ""
                               << "0";
    }
    void valueUsesCellIsSet()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        auto p = makePanel(8);
        p->grid()->setCell(3, 1, text);
        QCOMPARE(cellText(valueCell(*p, 3)), value);
        QCOMPARE(valueCell(*p, 3)->state().checked, value == QLatin1String("1"));
    }

    // A changed bit tells of its new text (as a replacement, which the bridge sends as
    // text-changed delete and insert) and of its new check state, once each. A write that
    // leaves the bit as it was tells nothing, and no value event goes out: the bridge
    // passes one on only for objects with a value interface, which cells do not have.
    void setBitAnnouncesChange_data()
    {
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("state");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("name");
        QTest::newRow("setting bit 0") << 0 << 0 << true << true << "Bit 0, Wertigkeit 1";
        QTest::newRow("clearing bit 7") << 255 << 7 << false << true << "Bit 7, Wertigkeit 128";
        QTest::newRow("bit 3 already clear") << 0 << 3 << false << false << "";
        QTest::newRow("bit out of range") << 0 << 8 << true << false << "";
    }
    void setBitAnnouncesChange()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        QFETCH(int, initial);
        QFETCH(int, bit);
        QFETCH(bool, state);
        QFETCH(bool, announced);
        QFETCH(QString, name);
        auto p = makePanel(8);
        p->SetValue(initial);
        g_seen.clear();
        p->SetBit(bit, state);
        const QList<SeenEvent> texts = seenOfType(QAccessible::TextUpdated);
        const QList<SeenEvent> states = seenOfType(QAccessible::StateChanged);
        QCOMPARE(texts.size(), announced ? 1 : 0);
        QCOMPARE(states.size(), announced ? 1 : 0);
        QVERIFY(seenOfType(QAccessible::ValueChanged).isEmpty());
        QCOMPARE(g_seen.size(), texts.size() + states.size());
        if (announced) {
            const QString before = state ? QStringLiteral("0") : QStringLiteral("1");
            const QString after = state ? QStringLiteral("1") : QStringLiteral("0");
            QCOMPARE(texts.first().role, QAccessible::CheckBox);
            QCOMPARE(texts.first().name, name);
            QCOMPARE(texts.first().removed, before);
            QCOMPARE(texts.first().inserted, after);
            QCOMPARE(states.first().name, name);
            QVERIFY(states.first().checkedChanged);
            QCOMPARE(states.first().checked, state);
        }
    }

    // A register write tells only of the bits it changed.
    void setValueAnnouncesChangedBitsOnly()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        auto p = makePanel(8);
        p->SetValue(0b00001010);
        g_seen.clear();
        p->SetValue(0b00101100); // bits 5 and 2 set, bit 1 cleared, bit 3 stays
        QStringList changed;
        for (const SeenEvent &e : seenOfType(QAccessible::TextUpdated))
            changed << e.name;
        // The register writes its cells from the least significant bit up.
        QCOMPARE(changed, (QStringList{"Bit 1, Wertigkeit 2", "Bit 2, Wertigkeit 4",
                                       "Bit 5, Wertigkeit 32"}));
        QCOMPARE(seenOfType(QAccessible::StateChanged).size(), 3);
    }

    void silentWhileInactive()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        auto p = makePanel(8);
        g_seen.clear();
        QVERIFY(setAccessibilityActive(false));
        p->SetValue(0xFF);
        p->SetBit(0, false);
        QVERIFY(setAccessibilityActive(true));
        QVERIFY(g_seen.isEmpty());
        // The interface still answers when asked.
        QCOMPARE(values(*p), QStringLiteral("11111110"));
    }

    void headerChangeRenamesHeader()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        auto p = makePanel(8);
        g_seen.clear();
        p->SetUseNumbers(true);
        const QList<SeenEvent> renames = seenOfType(QAccessible::NameChanged);
        QCOMPARE(renames.size(), 8);
        QCOMPARE(renames.first().role, QAccessible::ColumnHeader);
        QCOMPARE(renames.first().name, QStringLiteral("07"));
        QCOMPARE(g_seen.size(), 8);
    }

    void focusFollowsCurrentCell_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("name");
        QTest::newRow("to the leftmost bit") << 0 << "Bit 7, Wertigkeit 128";
        QTest::newRow("to bit 4") << 3 << "Bit 4, Wertigkeit 16";
    }
    void focusFollowsCurrentCell()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        QFETCH(int, col);
        QFETCH(QString, name);
        auto p = makePanel(8);
        p->grid()->setCol(7);
        p->show();
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        p->grid()->setFocus();
        QTRY_VERIFY(p->grid()->hasFocus());
        g_seen.clear();
        p->grid()->setCol(col);
        const QList<SeenEvent> focus = seenOfType(QAccessible::Focus);
        QCOMPARE(focus.size(), 1);
        QCOMPARE(focus.first().role, QAccessible::CheckBox);
        QCOMPARE(focus.first().name, name);
        QAccessibleInterface *current = gridInterface(*p)->focusChild();
        QVERIFY(current);
        QCOMPARE(current->text(QAccessible::Name), name);
        QVERIFY(current->state().focused);
    }

    // When the grid takes the focus, Qt announces the grid itself after the grid's focus
    // handler has run; the current cell must come after that, or a screen reader ends on
    // the table and never hears the cell.
    void focusInAnnouncesCellAfterGrid()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        auto p = makePanel(8);
        p->grid()->setCol(5);
        QVERIFY(showWithoutFocus(p.get()));
        p->grid()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(seenOfType(QAccessible::Focus).size(), 2);
        // And no third: what the focus change queued has run.
        QVERIFY(waitForQueuedWork());
        const QList<SeenEvent> focus = seenOfType(QAccessible::Focus);
        QCOMPARE(focus.size(), 2);
        QCOMPARE(focus[0].role, QAccessible::Table);
        QCOMPARE(focus[1].role, QAccessible::CheckBox);
        QCOMPARE(focus[1].name, QStringLiteral("Bit 2, Wertigkeit 4"));
    }

    // A press that gives the grid the focus and moves the current cell announces the cell
    // it moved to, once, after the grid.
    void pressIntoGridAnnouncesPressedCell()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        auto p = makePanel(8);
        QVERIFY(showWithoutFocus(p.get()));
        TStringGrid *grid = p->grid();
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->cellRect(6, 1).center());
        // What the press queued (the announcement of the grid's current cell) has run.
        QVERIFY(waitForQueuedWork());
        const QList<SeenEvent> focus = seenOfType(QAccessible::Focus);
        QCOMPARE(focus.size(), 2);
        QCOMPARE(focus[0].role, QAccessible::Table);
        QCOMPARE(focus[1].name, QStringLiteral("Bit 1, Wertigkeit 2"));
    }

    void noFocusEventWithoutFocus()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        auto p = makePanel(8);
        QVERIFY(!p->grid()->hasFocus());
        p->grid()->setCol(2);
        QVERIFY(seenOfType(QAccessible::Focus).isEmpty());
        QVERIFY(!gridInterface(*p)->focusChild());
    }

    void cellsOfRemovedColumnsTurnInvalid()
    {
        auto p = makePanel(16);
        QAccessibleInterface *cell = gridInterface(*p)->tableInterface()->cellAt(0, 15);
        QVERIFY(cell->isValid());
        p->SetBitCount(8);
        QVERIFY(!cell->isValid());
        QCOMPARE(gridInterface(*p)->tableInterface()->columnCount(), 8);
        QCOMPARE(gridInterface(*p)->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
                 QStringLiteral("Bit 7, Wertigkeit 128"));
    }

    void tooltips_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("tip");
        QTest::newRow("value cell of bit 0") << 7 << 1 << "Bit 0, Wertigkeit 1";
        QTest::newRow("value cell of bit 6") << 1 << 1 << "Bit 6, Wertigkeit 64";
        QTest::newRow("header cell has none") << 3 << 0 << "";
    }
    void tooltips()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, tip);
        auto p = makePanel(8);
        p->show();
        TStringGrid *grid = p->grid();
        // Another cell's tip first, so that the cell under test has to replace or hide it.
        sendToolTip(grid, 2, 1);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Bit 5, Wertigkeit 32"));
        sendToolTip(grid, col, row);
        if (tip.isEmpty()) {
            QTRY_VERIFY(!QToolTip::isVisible());
        } else {
            QTRY_COMPARE(QToolTip::text(), tip);
            QVERIFY(QToolTip::isVisible());
        }
        // The tooltip says what the screen reader says.
        if (row == 1)
            QCOMPARE(
                gridInterface(*p)->child(row * grid->ColCount() + col)->text(QAccessible::Name),
                tip);
        QToolTip::hideText();
    }

    // The cell's action, under Qt's standard name for toggling and under its own name
    // "Umschalten", toggles a bit exactly as a double click on it does: the cell becomes
    // the current one, the bit flips and OnChange reports it once, with the panel as
    // sender. Neither has a key of its own.
    void toggleActionIsDoubleClick_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("standard toggle action") << QAccessibleActionInterface::toggleAction();
        QTest::newRow("Umschalten") << QStringLiteral("Umschalten");
        QTest::newRow("double click") << QString();
    }
    void toggleActionIsDoubleClick()
    {
        QFETCH(QString, action);
        auto p = makePanel(8);
        p->SetValue(0b00001010);
        p->show();
        ChangeCounter counter;
        p->SetOnChange(counter.event());
        QAccessibleInterface *cell = valueCell(*p, 4); // bit 3, set
        QAccessibleActionInterface *actions = cell->actionInterface();
        QVERIFY(actions);
        const QStringList names{QStringLiteral("Toggle"), QStringLiteral("Umschalten")};
        QCOMPARE(actions->actionNames(), names);
        for (const QString &name : names) {
            QVERIFY2(actions->keyBindingsForAction(name).isEmpty(), qPrintable(name));
            PLUS_VERIFY_OP(name, actions->localizedActionName(name), ==,
                           QStringLiteral("Umschalten"));
            QVERIFY2(!actions->localizedActionDescription(name).isEmpty(), qPrintable(name));
        }
        if (!action.isEmpty())
            actions->doAction(action);
        else
            doubleClickCell(p->grid(), 4, 1);
        QCOMPARE(p->grid()->col(), 4);
        QCOMPARE(p->Value(), 0b00000010);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(counter.senders, (QList<QObject *>{p.get()}));
        QVERIFY(!cell->state().checked);
        // An unknown action does nothing.
        actions->doAction(QStringLiteral("Press"));
        QCOMPARE(p->Value(), 0b00000010);
        QCOMPARE(counter.calls, 1);
    }

    // A grid whose owner gives no check state has plain table cells: their role is Cell,
    // they are not checkable, and their action has only the name the owner gave it.
    void plainGridHasTableCells()
    {
        TStringGrid grid(nullptr);
        grid.SetColCount(3);
        grid.SetRowCount(2);
        grid.SetFixedCols(0);
        grid.setCell(1, 1, QStringLiteral(" x "));
        grid.cellActionName = QStringLiteral("Bearbeiten");
        ChangeCounter clicks;
        grid.OnDblClick = clicks.event();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&grid);
        QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 1);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QVERIFY(!cell->state().checkable);
        QCOMPARE(cellText(cell), QStringLiteral("x"));
        QCOMPARE(cell->actionInterface()->actionNames(), QStringList{QStringLiteral("Bearbeiten")});
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(clicks.calls, 0);
        cell->actionInterface()->doAction(QStringLiteral("Bearbeiten"));
        QCOMPARE(clicks.calls, 1);
        QCOMPARE(grid.col(), 1);
    }

    // Writing a field with the text it holds tells a screen reader nothing; QLineEdit
    // alone would announce a replacement of the text by itself.
    void fieldRewriteIsSilent()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        TEdit edit(nullptr);
        edit.SetText(QStringLiteral("44"));
        g_seen.clear();
        edit.SetText(QStringLiteral("44"));
        QVERIFY(g_seen.isEmpty());
        edit.SetText(QStringLiteral("45"));
        QVERIFY(!seenOfType(QAccessible::TextUpdated).isEmpty() ||
                !seenOfType(QAccessible::TextInserted).isEmpty());
    }

    // The progress bar describes its position in words, and tells of a new description
    // only when the position has changed.
    void progressDescribesSteps()
    {
        TProgressBar bar(nullptr);
        bar.SetMax(9);
        bar.SetPosition(9);
        bar.setPositionText(
            [](int pos) { return QStringLiteral("%1 von 9 Schritten übrig").arg(pos); });
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&bar);
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("9 von 9 Schritten übrig"));
        g_seen.clear();
        bar.SetPosition(8);
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("8 von 9 Schritten übrig"));
        QVERIFY(iface->valueInterface());
        QCOMPARE(iface->valueInterface()->currentValue().toInt(), 8);
        if (QAccessible::isActive()) {
            QCOMPARE(seenOfType(QAccessible::DescriptionChanged).size(), 1);
            g_seen.clear();
            bar.SetPosition(8);
            QVERIFY(seenOfType(QAccessible::DescriptionChanged).isEmpty());
        }
    }

    // Where Qt makes announcements, the bar tells a screen reader its new position in
    // words, politely, once after the moves that one handler made, with the position it
    // ended at; nothing when it ended where it was. Elsewhere it announces nothing.
    void progressAnnouncesPosition_data()
    {
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<QStringList>("heard");
        const QStringList none;
        QTest::newRow("one step") << QList<int>{8} << QStringList{"8 left (polite)"};
        QTest::newRow("two moves, the last heard")
            << QList<int>{1, 0} << QStringList{"0 left (polite)"};
        QTest::newRow("nine moves, the last heard")
            << QList<int>{8, 7, 6, 5, 4, 3, 2, 1, 0} << QStringList{"0 left (polite)"};
        QTest::newRow("there and back") << QList<int>{8, 9} << none;
        QTest::newRow("no move") << QList<int>{9} << none;
        QTest::newRow("beyond the range: no move") << QList<int>{12} << none;
    }
    void progressAnnouncesPosition()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        QFETCH(QList<int>, moves);
        QFETCH(QStringList, heard);
        TProgressBar bar(nullptr);
        bar.SetMax(9);
        bar.SetPosition(9);
        bar.setPositionAnnouncement([](int pos) { return QStringLiteral("%1 left").arg(pos); });
        g_seen.clear();
        for (int position : std::as_const(moves))
            bar.SetPosition(position);
        // Nothing yet: the announcement waits until the handler has returned.
        QCOMPARE(announcements(), QStringList());
        QVERIFY(waitForQueuedWork());
        QCOMPARE(announcements(), ifAnnounced(heard));
        // Once said, it is not said again.
        g_seen.clear();
        QVERIFY(waitForQueuedWork());
        QCOMPARE(announcements(), QStringList());
    }

    // In the window, each click of "Einzelschritt" announces what it leaves, once, the
    // last one included, which makes two steps and moves the bar twice; a whole addition
    // announces its end once; an addend typed after some steps announces the restart.
    void windowAnnouncesRemainingSteps()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        TfrmAdd f(nullptr);
        f.edS1->SetText(QStringLiteral("10"));
        QVERIFY(waitForQueuedWork());
        g_seen.clear();
        QStringList expected;
        // Eight clicks: the first seven leave 8 to 2 of the nine steps, the eighth none.
        for (int click = 1; click <= 8; ++click) {
            QTest::mouseClick(f.btnSingleStep, Qt::LeftButton);
            QVERIFY(waitForQueuedWork());
            const int left = click < 8 ? TfrmAdd::kSteps - click : 0;
            expected << (left == 0 ? QStringLiteral("keine Schritte mehr (polite)")
                                   : QStringLiteral("noch %1 Schritte (polite)").arg(left));
            PLUS_VERIFY_OP(QStringLiteral("click %1").arg(click), announcements(), ==,
                           ifAnnounced(expected));
        }
        QCOMPARE(f.curBit(), TfrmAdd::kSteps);
        g_seen.clear();
        f.edS2->SetText(QStringLiteral("7"));
        QVERIFY(waitForQueuedWork());
        QCOMPARE(announcements(), ifAnnounced({"noch 9 Schritte (polite)"}));
        g_seen.clear();
        QTest::mouseClick(f.btnAdd, Qt::LeftButton);
        QVERIFY(waitForQueuedWork());
        QCOMPARE(announcements(), ifAnnounced({"keine Schritte mehr (polite)"}));
        QCOMPARE(f.edSum->Text(), QStringLiteral("17"));
    }

    void panelListsGrid()
    {
        auto p = makePanel(8);
        QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(p.get());
        QAccessibleInterface *grid = gridInterface(*p);
        QVERIFY(panel);
        QVERIFY(panel->indexOfChild(grid) >= 0);
        QCOMPARE(panel->child(panel->indexOfChild(grid)), grid);
        QCOMPARE(grid->parent(), panel);
        QCOMPARE(panel->text(QAccessible::Name), QString());
        QCOMPARE(grid->text(QAccessible::Name), QString());
    }

    void gridTakesPanelName_data()
    {
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("heard");
        QTest::newRow("panel named, grid not") << "Summand 1"
                                               << ""
                                               << "Summand 1";
        QTest::newRow("grid keeps its own name") << "Summe"
                                                 << "Bits der Summe"
                                                 << "Bits der Summe";
    }
    void gridTakesPanelName()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, gridName);
        QFETCH(QString, heard);
        auto p = makePanel(8);
        p->setAccessibleName(panelName);
        if (!gridName.isEmpty())
            p->grid()->setAccessibleName(gridName);
        QCOMPARE(QAccessible::queryAccessibleInterface(p.get())->text(QAccessible::Name),
                 panelName);
        QCOMPARE(gridInterface(*p)->text(QAccessible::Name), heard);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
