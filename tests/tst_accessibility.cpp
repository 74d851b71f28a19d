// What a screen reader gets from a bit panel: the grid as a table with header and value
// cells, names and values of the cells, change and focus events, and the cell tooltips.

#include "UBitPanel.h"
#include "stringgrid.h"
#include "support/factories.h"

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
    return QAccessible::queryAccessibleInterface(p.Grid());
}

// The values of the value row, left to right, as one string of digits.
QString values(const TBitPanel &p)
{
    QAccessibleTableInterface *table = gridInterface(p)->tableInterface();
    QString out;
    for (int c = 0; c < table->columnCount(); ++c)
        out += table->cellAt(0, c)->text(QAccessible::Value);
    return out;
}

// What an update handler saw of one event; the event itself lives only while it is sent.
struct SeenEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString value;
};
QList<SeenEvent> g_seen;

void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    g_seen.append({event->type(), iface ? iface->role() : QAccessible::NoRole,
                   iface ? iface->text(QAccessible::Name) : QString(),
                   iface ? iface->text(QAccessible::Value) : QString()});
}

QList<SeenEvent> seenOfType(QAccessible::Event type)
{
    QList<SeenEvent> out;
    for (const SeenEvent &e : std::as_const(g_seen))
        if (e.type == type)
            out.append(e);
    return out;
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
    const QPoint pos = grid->CellRect(col, row).center();
    QHelpEvent help(QEvent::ToolTip, pos, grid->mapToGlobal(pos));
    QApplication::sendEvent(grid, &help);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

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

    void init()
    {
        g_seen.clear();
    }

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
            QAccessibleTableCellInterface *cell = table->cellAt(0, c)->tableCellInterface();
            QVERIFY(cell);
            const QList<QAccessibleInterface *> head = cell->columnHeaderCells();
            QCOMPARE(head.size(), 1);
            QCOMPARE(head.first()->role(), QAccessible::ColumnHeader);
            QCOMPARE(head.first()->text(QAccessible::Name), headers[c]);
            QVERIFY(!head.first()->tableCellInterface());
            QCOMPARE(head.first(), grid->child(c));
            QCOMPARE(table->columnDescription(c), headers[c]);
            QVERIFY(cell->rowHeaderCells().isEmpty());
        }
    }

    void valueCellNames_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("name");
        QTest::newRow("bit 0 is the rightmost") << 8 << 7 << "Bit 0, Wertigkeit 1";
        QTest::newRow("bit 1") << 8 << 6 << "Bit 1, Wertigkeit 2";
        QTest::newRow("bit 2") << 8 << 5 << "Bit 2, Wertigkeit 4";
        QTest::newRow("bit 3") << 8 << 4 << "Bit 3, Wertigkeit 8";
        QTest::newRow("bit 4") << 8 << 3 << "Bit 4, Wertigkeit 16";
        QTest::newRow("bit 5") << 8 << 2 << "Bit 5, Wertigkeit 32";
        QTest::newRow("bit 6") << 8 << 1 << "Bit 6, Wertigkeit 64";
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
        QCOMPARE(cell->role(), QAccessible::Cell);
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
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("digits");
        QTest::newRow("zero") << 0 << "00000000";
        QTest::newRow("one") << 1 << "00000001";
        QTest::newRow("all ones") << 255 << "11111111";
        QTest::newRow("alternating 0xA5") << 0xA5 << "10100101";
        QTest::newRow("top bit only") << 128 << "10000000";
    }
    void valuesFollowSetValue()
    {
        QFETCH(int, value);
        QFETCH(QString, digits);
        auto p = makePanel(8);
        p->SetValue(value);
        QCOMPARE(values(*p), digits);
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
        p->Grid()->SetCell(3, 1, text);
        QCOMPARE(gridInterface(*p)->tableInterface()->cellAt(0, 3)->text(QAccessible::Value),
                 value);
    }

    void setBitAnnouncesValueChange_data()
    {
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("state");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("setting bit 0") << 0 << 0 << true << true << "Bit 0, Wertigkeit 1"
                                       << "1";
        QTest::newRow("clearing bit 7") << 255 << 7 << false << true << "Bit 7, Wertigkeit 128"
                                        << "0";
        QTest::newRow("bit 3 already clear") << 0 << 3 << false << false << ""
                                             << "";
        QTest::newRow("bit out of range") << 0 << 8 << true << false << ""
                                          << "";
    }
    void setBitAnnouncesValueChange()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        QFETCH(int, initial);
        QFETCH(int, bit);
        QFETCH(bool, state);
        QFETCH(bool, announced);
        QFETCH(QString, name);
        QFETCH(QString, value);
        auto p = makePanel(8);
        p->SetValue(initial);
        g_seen.clear();
        p->SetBit(bit, state);
        const QList<SeenEvent> changes = seenOfType(QAccessible::ValueChanged);
        QCOMPARE(changes.size(), announced ? 1 : 0);
        if (announced) {
            QCOMPARE(changes.first().role, QAccessible::Cell);
            QCOMPARE(changes.first().name, name);
            QCOMPARE(changes.first().value, value);
        }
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
        QVERIFY(seenOfType(QAccessible::ValueChanged).isEmpty());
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
        p->Grid()->SetCol(7);
        p->show();
        QApplication::setActiveWindow(p.get());
        p->Grid()->setFocus();
        QTRY_VERIFY(p->Grid()->hasFocus());
        g_seen.clear();
        p->Grid()->SetCol(col);
        const QList<SeenEvent> focus = seenOfType(QAccessible::Focus);
        QCOMPARE(focus.size(), 1);
        QCOMPARE(focus.first().role, QAccessible::Cell);
        QCOMPARE(focus.first().name, name);
        QAccessibleInterface *current = gridInterface(*p)->focusChild();
        QVERIFY(current);
        QCOMPARE(current->text(QAccessible::Name), name);
        QVERIFY(current->state().focused);
    }

    void noFocusEventWithoutFocus()
    {
        if (!QAccessible::isActive())
            QSKIP(kNoEvents);
        auto p = makePanel(8);
        QVERIFY(!p->Grid()->hasFocus());
        p->Grid()->SetCol(2);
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
        TStringGrid *grid = p->Grid();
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
            p->Grid()->setAccessibleName(gridName);
        QCOMPARE(QAccessible::queryAccessibleInterface(p.get())->text(QAccessible::Name),
                 panelName);
        QCOMPARE(gridInterface(*p)->text(QAccessible::Name), heard);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
