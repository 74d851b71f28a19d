// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UBitPanel.h"
#include "button.h"
#include "edit.h"
#include "form.h"
#include "formstream.h"
#include "label.h"
#include "panel.h"
#include "progressbar.h"
#include "stringgrid.h"
#include "support/checks.h"
#include "support/paneldesign.h"
#include "support/timelimit.h"
#include "support/worktime.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

// A form as the program's own forms are: fields for components, a handler slot.
class TfrmTest : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TBitPanel *bp1 MEMBER bp1 STORED false)
    Q_PROPERTY(TLabel *Label1 MEMBER Label1 STORED false)

public:
    explicit TfrmTest(QWidget *AOwner) : TForm(AOwner) {}
    // Gives the tests a way to load from a file path. The other cases hand their text to
    // Plat::readForm directly.
    void load(const QString &path) { initFromLayout(path); }

    // Null until the reader meets a component named bp1, which it stores here through the property
    // of the same name. The type of the field also decides which class such a component may have.
    TBitPanel *bp1 = nullptr;
    TLabel *Label1 = nullptr;
    // Counts the calls of PanelChange, so that a test can tell whether loading or a later change
    // reached the handler.
    int changes = 0;

public slots:
    // Layouts name this handler as text and it is looked up by that name, so it has to stay a slot
    // with a single QObject pointer as its parameter.
    void PanelChange(QObject *) { ++changes; }
};

namespace
{

// The form gets no owner, which leaves the unique_ptr as the only one to delete it.
std::unique_ptr<TfrmTest> makeForm()
{
    return std::make_unique<TfrmTest>(nullptr);
}

// The size is set in pixels because a layout stores a font's height as the negated pixel size: 13
// here is written as Font.Height = -13.
QFont pixelFont(int pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

// A form of every kind of component, built in code as a designer would leave it.
std::unique_ptr<TfrmTest> makeBuiltForm()
{
    auto form = makeForm();
    TfrmTest *f = form.get();
    // The object name becomes the second word of the block's header in the written text, here
    // "TfrmTest frmTest {", and block() finds components by it.
    f->setObjectName(QStringLiteral("frmTest"));
    f->SetFont(pixelFont(13));
    f->SetCaption(QStringLiteral("Prüfung"));
    f->SetClientWidth(520);
    f->SetClientHeight(400);
    f->SetPosition(Plat::poScreenCenter);

    // Owner and place are separate. The constructor's argument makes the form the owner, which
    // lists the panel among the owned components, while placeIn decides the widget it sits in.
    auto *panel = new TPanel(f);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->placeIn(f);
    panel->SetHeight(50);
    // Aligned to the top, the panel takes the form's full width of 520 and the position 0, 0.
    // writerLayout expects these numbers although no line here sets them.
    panel->SetAlign(Plat::alTop);
    panel->SetCaption(QStringLiteral("Kopf"));
    // The label inside gets no font of its own and takes this one over, which the tests use to see
    // that an inherited font is not written but is back after loading.
    panel->SetFont(pixelFont(20));

    auto *inner = new TLabel(f);
    inner->setObjectName(QStringLiteral("Label2"));
    // Owned by the form but placed in the panel, so its block is written inside the panel's block.
    inner->placeIn(panel);
    inner->move(8, 8);
    inner->SetCaption(QStringLiteral("Innen"));

    f->bp1 = new TBitPanel(f);
    f->bp1->setObjectName(QStringLiteral("bp1"));
    f->bp1->placeIn(f);
    f->bp1->move(100, 60);
    // The width has to come before the value: 300 needs nine bits and would wrap to 44 in a panel
    // of eight.
    f->bp1->SetBitCount(9);
    f->bp1->SetValue(300);
    f->bp1->SetUseColor(true);
    f->bp1->SetOnChange(TNotifyEvent::fromName(f, "PanelChange"));

    // Left at its defaults and without a handler, as the counterpart to bp1 when the written event
    // lines are compared.
    auto *bp2 = new TBitPanel(f);
    bp2->setObjectName(QStringLiteral("bp2"));
    bp2->placeIn(f);
    bp2->move(100, 140);

    f->Label1 = new TLabel(f);
    f->Label1->setObjectName(QStringLiteral("Label1"));
    f->Label1->placeIn(f);
    f->Label1->move(10, 220);
    // One caption for the cases of text escaping: quotes, a backslash, a line end, a tab and a
    // control character, and beside them an "ä", which is written as it is.
    f->Label1->SetCaption(QStringLiteral("Wert \"a\\b\"\n\tä\u0001"));

    auto *edit = new TEdit(f);
    edit->setObjectName(QStringLiteral("edS1"));
    edit->placeIn(f);
    edit->setGeometry(10, 250, 100, 21);
    edit->SetTabOrder(1);
    edit->SetText(QStringLiteral("42"));

    auto *button = new TButton(f);
    button->setObjectName(QStringLiteral("btnAdd"));
    button->placeIn(f);
    button->move(10, 280);
    button->SetCaption(QStringLiteral("&Addieren"));
    button->SetTabOrder(2);
    button->SetOnClick(TNotifyEvent::fromName(f, "PanelChange"));

    auto *bar = new TProgressBar(f);
    bar->setObjectName(QStringLiteral("progBar"));
    bar->placeIn(f);
    bar->setGeometry(10, 320, 200, 20);
    bar->SetMax(9);
    bar->SetPosition(4);
    bar->SetSmooth(true);
    return form;
}

// The property lines of one component's own block, without its nested components.
QStringList block(const QString &text, const QString &name)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList out;
    // -1 means that the header has not been met, 0 that the lines belong to the component itself,
    // and more than 0 that they belong to a component nested that deep.
    int depth = -1;
    for (const QString &raw : lines) {
        const QString l = raw.trimmed();
        if (depth < 0) {
            // The blank before the name makes it match as a whole word, so asking for "bp1" does
            // not find a component called "xbp1".
            if (l.endsWith(QLatin1Char(' ') + name + QStringLiteral(" {")))
                depth = 0;
            continue;
        }
        if (l.endsWith(QLatin1Char('{'))) {
            ++depth;
        } else if (l == QLatin1String("}")) {
            // The test sees the depth before it is lowered. A brace met at depth 0 closes the
            // wanted block and ends the loop, while one met at 1 only leads back to the
            // component's own lines.
            if (depth-- == 0)
                break;
        } else if (depth == 0) {
            out << l;
        }
    }
    return out;
}

QString wrap(const QString &body)
{
    return QStringLiteral("TfrmTest frm {\n") + body + QStringLiteral("}\n");
}

} // namespace

// Checks the layout text in both directions: what writeForm writes, what readForm builds from it,
// and how it fails on text that is wrong. Where a case needs components of several kinds it starts
// from makeBuiltForm; where only one line of a layout matters it wraps a short body in a root
// block. The last cases go on to what depends on a loaded form, its scaling and its tab order.
class TestFormStream : public QObject
{
    Q_OBJECT

private slots:
    // The reader creates components by class name from the registry, so it has to be filled before
    // the first form is read. TBitPanel is registered on its own, beside the platform's classes.
    // TfrmTest needs no entry because the root object exists before reading starts.
    void initTestCase()
    {
        Plat::registerPlatformClasses();
        TClassRegistry::registerClass<TBitPanel>();
    }

    void registryCreatesByClassName()
    {
        auto form = makeForm();
        QWidget *w = TClassRegistry::create("TEdit", form.get());
        QVERIFY(qobject_cast<TEdit *>(w));
        // Creating the component is enough to make the form its owner; no separate call adds it to
        // the list.
        QCOMPARE(Plat::ownedComponents(form.get()), QList<QObject *>{w});
        // A class without an entry gives null, not an exception. The grid is a part of the bit
        // panel and no component that a layout may name.
        QVERIFY(!TClassRegistry::create("TStringGrid", form.get()));
    }

    void writeReadWriteGivesSameText()
    {
        auto built = makeBuiltForm();
        const QString first = Plat::writeForm(built.get());
        auto loaded = makeForm();
        Plat::readForm(first, loaded.get());
        // Comparing text with text covers each written property at once: whatever the reader lost
        // or changed would show as a difference in the second text.
        QCOMPARE(Plat::writeForm(loaded.get()), first);

        QCOMPARE(loaded->objectName(), QStringLiteral("frmTest"));
        QVERIFY(loaded->bp1);
        // 300 survives only if the width of 9 was applied before the value.
        QCOMPARE(loaded->bp1->Value(), 300);
        QCOMPARE(loaded->bp1->BitCount(), 9);
        QCOMPARE(loaded->Label1->Caption(), built->Label1->Caption());
        auto *inner = loaded->findChild<TLabel *>(QStringLiteral("Label2"));
        QVERIFY(inner);
        QCOMPARE(inner->parentWidget()->objectName(), QStringLiteral("Panel1"));
        // The text holds no font for this label, so the 20 pixels can only come from the panel it
        // was placed in.
        QCOMPARE(inner->font().pixelSize(), 20);
        QCOMPARE(Plat::ownedComponents(loaded.get()).size(),
                 Plat::ownedComponents(built.get()).size());
    }

    void writerLayout()
    {
        auto form = makeBuiltForm();
        const QString text = Plat::writeForm(form.get());
        QVERIFY2(text.startsWith(QStringLiteral("TfrmTest frmTest {\n  Left = ")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\n}\n")), qPrintable(text));
        PLUS_VERIFY_CONTAINS(text, QStringLiteral("\n  TPanel Panel1 {\n"));
        // Each level of nesting indents by two blanks: the label's header stands at four and its
        // properties at six.
        PLUS_VERIFY_CONTAINS(text, QStringLiteral("\n    TLabel Label2 {\n      Left = 8\n"));
        // Qt's own properties and the form's fields stay out.
        PLUS_VERIFY_NOT_CONTAINS(text, QStringLiteral("objectName"));
        PLUS_VERIFY_NOT_CONTAINS(text, QStringLiteral("bp1 ="));

        const QStringList root = block(text, QStringLiteral("frmTest"));
        PLUS_VERIFY_CONTAINS(root, QStringLiteral("Caption = \"Prüfung\""));
        PLUS_VERIFY_CONTAINS(root, QStringLiteral("Position = poScreenCenter"));
        PLUS_VERIFY_CONTAINS(root, QStringLiteral("Font.Height = -13"));
        PLUS_VERIFY_NOT_CONTAINS(root.join(QLatin1Char('\n')), QStringLiteral("OnCreate"));

        // The whole block is compared, so the order of the properties counts too. TabOrder = -1
        // stands for a panel that was given no position.
        QCOMPARE(block(text, QStringLiteral("Panel1")),
                 (QStringList{"Left = 0", "Top = 0", "Width = 520", "Height = 50", "Align = alTop",
                              "Caption = \"Kopf\"", "Font.Name = \"DejaVu Sans\"",
                              "Font.Height = -20", "TabOrder = -1"}));
        QCOMPARE(block(text, QStringLiteral("Label1")).at(4),
                 QStringLiteral("Caption = \"Wert \\\"a\\\\b\\\"\\n\\tä\\u0001\""));
        // A font is written only where the component has its own. Writing the inherited one would
        // fix it, and the label would no longer follow its panel.
        PLUS_VERIFY_NOT_CONTAINS(block(text, QStringLiteral("Label2")).join(QLatin1Char(' ')),
                                 "Font");
        QCOMPARE(
            block(text, QStringLiteral("progBar")).mid(4),
            (QStringList{"Min = 0", "Max = 9", "Position = 4", "Smooth = True", "TabOrder = -1"}));
        QCOMPARE(block(text, QStringLiteral("btnAdd")).last(),
                 QStringLiteral("OnClick = PanelChange"));
    }

    void bitPanelEventOnlyWhenBoundAndLast()
    {
        auto form = makeBuiltForm();
        const QString text = Plat::writeForm(form.get());
        const QStringList bound = block(text, QStringLiteral("bp1"));
        QCOMPARE(bound.last(), QStringLiteral("OnChange = PanelChange"));
        // Counts from the end: the event is the last line, and these are the four before it.
        // BitCount has to precede Value, since the lines are applied to a panel that starts with 8
        // bits.
        QCOMPARE(
            bound.mid(bound.size() - 5, 4),
            (QStringList{"BitCount = 9", "Value = 300", "UseColor = True", "UseNumbers = False"}));
        const QStringList unbound = block(text, QStringLiteral("bp2"));
        PLUS_VERIFY_CONTAINS(unbound, QStringLiteral("Value = 0"));
        QCOMPARE(unbound.last(), QStringLiteral("UseNumbers = False"));
        PLUS_VERIFY_NOT_CONTAINS(unbound.join(QLatin1Char(' ')), QStringLiteral("OnChange"));
    }

    void loadingNotifiesNobodyAndBindsField()
    {
        auto form = makeForm();
        // The text sets a value and names a handler in the same block, so a handler called during
        // loading would show up in the count below.
        Plat::readForm(wrap(QStringLiteral("  TBitPanel bp1 {\n    BitCount = 8\n    Value = 5\n"
                                           "    OnChange = PanelChange\n  }\n")),
                       form.get());
        QCOMPARE(form->changes, 0);
        QVERIFY(form->bp1);
        QCOMPARE(form->bp1->objectName(), QStringLiteral("bp1"));
        QCOMPARE(form->bp1->parentWidget(), form.get());
        QCOMPARE(form->bp1->Value(), 5);
        // The handler is bound after all: the next change reaches it.
        form->bp1->SetValue(6);
        QCOMPARE(form->changes, 1);
    }

    // The bit panel computes its size from its own parts, so the stored Width of 999 and Height of
    // 5 are read without error but do not last.
    void bitPanelLayoutOverridesStoredSize()
    {
        auto form = makeForm();
        Plat::readForm(wrap(QStringLiteral("  TBitPanel bp1 {\n    Width = 999\n    Height = 5\n"
                                           "    BitCount = 8\n  }\n")),
                       form.get());
        TBitPanel *p = form->bp1;
        QVERIFY(p);
        QCOMPARE(p->Width() - p->grid()->Width(),
                 PanelDesign::widthBesideGrid(p->headerLabel()->Width()));
        QCOMPARE(p->Height(), PanelDesign::panelHeight());
    }

    void readerAcceptsCommentsBlanksAndLineEnds()
    {
        auto form = makeForm();
        const QString text = QStringLiteral("\ufeff# Kopf\r\n\r\nTfrmTest frm { # Wurzel\r\n"
                                            "  \tTLabel Label1 {\r\n"
                                            "Left=-3#Kommentar\r\n"
                                            "    Caption = \"a # b \\u00e4\\u00C4\"   \r\n"
                                            "  }\r\n}\r\n# Ende");
        Plat::readForm(text, form.get());
        QVERIFY(form->Label1);
        QCOMPARE(form->Label1->Left(), -3);
        QCOMPARE(form->Label1->Caption(), QStringLiteral("a # b äÄ"));
    }

    void malformedLayouts_data()
    {
        using K = EFormError::Kind;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<K>("kind");
        // What the message must name, as written in the layout (empty: nothing in
        // particular), so that a user finds the culprit.
        QTest::addColumn<QString>("culprit");
        // Both openings leave their block unclosed, so a row has to add the closing brace itself.
        const QString label = QStringLiteral("  TLabel a {\n");
        const QString bit = QStringLiteral("  TBitPanel b {\n");
        QTest::newRow("empty file") << QString() << 1 << K::NoComponent << QString();
        QTest::newRow("only a comment") << "# nichts\n" << 1 << K::NoComponent << QString();
        QTest::newRow("wrong root class") << "TForm frm {\n}\n" << 1 << K::WrongRoot << "TForm";
        QTest::newRow("property before root") << "Left = 1\n" << 1 << K::RootFirst << QString();
        QTest::newRow("unknown class")
            << wrap("  TFoo a {\n  }\n") << 2 << K::UnknownClass << "TFoo";
        QTest::newRow("unknown property")
            << wrap(label + "    Colour = 3\n  }\n") << 3 << K::UnknownProperty << "Colour";
        QTest::newRow("Qt property is not published")
            << wrap(label + "    objectName = \"x\"\n  }\n") << 3 << K::UnknownProperty
            << "objectName";
        QTest::newRow("unknown handler")
            << wrap(bit + "    OnChange = Missing\n  }\n") << 3 << K::UnknownMethod << "Missing";
        QTest::newRow("handler as text") << wrap(bit + "    OnChange = \"PanelChange\"\n  }\n") << 3
                                         << K::BadValue << "OnChange";
        QTest::newRow("text for an int")
            << wrap(label + "    Left = \"x\"\n  }\n") << 3 << K::BadValue << "Left";
        QTest::newRow("int out of range") << wrap(label + "    Left = 99999999999\n  }\n") << 3
                                          << K::NumberOutOfRange << "99999999999";
        QTest::newRow("digits run into letters")
            << wrap(label + "    Left = 12px\n  }\n") << 3 << K::BadNumber << "12px";
        QTest::newRow("bad bool") << wrap(bit + "    UseColor = Yes\n  }\n") << 3 << K::BadValue
                                  << "Yes";
        QTest::newRow("unknown enum key") << "TfrmTest frm {\n  Position = poMiddle\n}\n"
                                          << 2 << K::BadValue << "poMiddle";
        QTest::newRow("positive font height") << "TfrmTest frm {\n  Font.Height = 12\n}\n"
                                              << 2 << K::BadValue << "Font.Height";
        // The edges of the numbers a layout holds: a font height from -1 to -1000, any
        // other number within the signed 32-bit range.
        const QString root = QStringLiteral("TfrmTest frm {\n");
        QTest::newRow("font height of 1000, positive") << root + "  Font.Height = 1000\n}\n"
                                                       << 2 << K::BadValue << "Font.Height";
        QTest::newRow("font height of -1001, one past the largest")
            << root + "  Font.Height = -1001\n}\n"
            << 2 << K::BadValue << "Font.Height";
        QTest::newRow("font height of 0") << root + "  Font.Height = 0\n}\n"
                                          << 2 << K::BadValue << "Font.Height";
        // Negating this number gives 2147483648, which an int cannot hold. It has to be refused by
        // its range before anyone negates it.
        QTest::newRow("font height of -2147483648, whose negation overflows")
            << root + "  Font.Height = -2147483648\n}\n"
            << 2 << K::BadValue << "Font.Height";
        // The number itself is judged before the property's own range, so this is
        // NumberOutOfRange, while -2147483648 is a readable number and a BadValue.
        QTest::newRow("font height of 2147483648, past the range")
            << root + "  Font.Height = 2147483648\n}\n"
            << 2 << K::NumberOutOfRange << "2147483648";
        QTest::newRow("2147483648, one past the largest int")
            << wrap(label + "    Left = 2147483648\n  }\n") << 3 << K::NumberOutOfRange
            << "2147483648";
        QTest::newRow("-2147483649, one past the smallest int")
            << wrap(label + "    Left = -2147483649\n  }\n") << 3 << K::NumberOutOfRange
            << "-2147483649";
        // In 64 bits this number wraps to exactly 0, which would pass for a valid Left if the
        // range were checked only after the last digit.
        QTest::newRow("2 to the 64th, which wraps a 64-bit number")
            << wrap(label + "    Left = 18446744073709551616\n  }\n") << 3 << K::NumberOutOfRange
            << "18446744073709551616";
        QTest::newRow("font as a whole") << "TfrmTest frm {\n  Font = 3\n}\n"
                                         << 2 << K::UnknownProperty << "Font";
        QTest::newRow("unknown font part") << "TfrmTest frm {\n  Font.Size = 3\n}\n"
                                           << 2 << K::UnknownProperty << "Font.Size";
        QTest::newRow("part of a plain property") << "TfrmTest frm {\n  Caption.Name = 3\n}\n"
                                                  << 2 << K::UnknownProperty << "Caption.Name";
        QTest::newRow("duplicate component")
            << wrap(label + "  }\n" + label + "  }\n") << 4 << K::DuplicateName << "a";
        // The form's bp1 field holds a TBitPanel, and the message has to name that expected class,
        // not the TLabel that was written.
        QTest::newRow("field of another class")
            << wrap("  TLabel bp1 {\n  }\n") << 2 << K::FieldMismatch << "TBitPanel";
        // The only closing brace ends the label, so it is the root that stays open. The error
        // carries the last line, 3, but names the root, not the label.
        QTest::newRow("missing close brace") << "TfrmTest frm {\n" + label + "}\n"
                                             << 3 << K::Unclosed << "frm";
        QTest::newRow("text after the end") << wrap(QString()) + "TLabel b {\n"
                                            << 3 << K::AfterEnd << "TLabel b {";
        QTest::newRow("brace after the end") << wrap(QString()) + "\n}\n"
                                             << 4 << K::AfterEnd << "}";
        QTest::newRow("missing value")
            << wrap(label + "    Left =\n  }\n") << 3 << K::MissingValue << "Left";
        QTest::newRow("extra token")
            << wrap(label + "    Left = 1 2\n  }\n") << 3 << K::UnexpectedText << "2";
        QTest::newRow("header without brace")
            << wrap("  TLabel a\n  }\n") << 2 << K::UnexpectedText << "TLabel a";
        QTest::newRow("stray character")
            << wrap(label + "    Left = 1;\n  }\n") << 3 << K::UnexpectedText << ";";
        QTest::newRow("dotted component name")
            << wrap("  TLabel a.b {\n  }\n") << 2 << K::BadName << "a.b";
        QTest::newRow("unterminated string")
            << wrap(label + "    Caption = \"abc\n  }\n") << 3 << K::UnterminatedText << QString();
        QTest::newRow("backslash at line end") << wrap(label + "    Caption = \"abc\\\n  }\n") << 3
                                               << K::UnterminatedText << QString();
        QTest::newRow("bad escape")
            << wrap(label + "    Caption = \"a\\qb\"\n  }\n") << 3 << K::BadEscape << "\\q";
        QTest::newRow("short unicode escape")
            << wrap(label + "    Caption = \"\\u12\"\n  }\n") << 3 << K::BadEscape << "\\u12";
        QString deep = QStringLiteral("TfrmTest frm {\n");
        for (int i = 0; i < 40; ++i)
            deep += QStringLiteral("TPanel p%1 {\n").arg(i);
        QTest::newRow("nesting too deep") << deep << 33 << K::TooDeep << QString();
    }

    void malformedLayouts()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(EFormError::Kind, kind);
        QFETCH(QString, culprit);
        auto form = makeForm();
        try {
            Plat::readForm(text, form.get());
            QFAIL("the layout loaded");
        } catch (const EFormError &e) {
            QCOMPARE(e.kind(), kind);
            QCOMPARE(e.line(), line);
            QVERIFY2(e.message().contains(culprit), qPrintable(e.message()));
        }
        // Whatever was created before the error belongs to the form and sits in it.
        for (QObject *o : Plat::ownedComponents(form.get()))
            QVERIFY(form->isAncestorOf(qobject_cast<QWidget *>(o)));
    }

    // The largest and smallest numbers a layout holds are read as they stand: a font
    // height of -1 and -1000 pixels, and a 32-bit register's value from -2147483648 (its
    // top bit alone) to 2147483647, also with leading zeros.
    void numbersAtTheirLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<int>("value");
        // The numbers are passed as text so that leading zeros reach the reader. BitCount comes
        // first because the values at the limits need all 32 bits.
        auto layout = [](const char *fontHeight, const char *value) {
            return QStringLiteral("TfrmTest frm {\n  Font.Height = %1\n"
                                  "  TBitPanel bp1 {\n    BitCount = 32\n    Value = %2\n  }\n}\n")
                .arg(QLatin1String(fontHeight), QLatin1String(value));
        };
        QTest::newRow("font height -1000, value 2147483647")
            << layout("-1000", "2147483647") << 1000 << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so the smallest int
        // cannot be given as a negated literal of that type.
        QTest::newRow("font height -1, value -2147483648")
            << layout("-1", "-2147483648") << 1 << int(-2147483647 - 1);
        QTest::newRow("leading zeros") << layout("-0001000", "0002147483647") << 1000 << 2147483647;
    }
    void numbersAtTheirLimits()
    {
        QFETCH(QString, text);
        QFETCH(int, fontPixels);
        QFETCH(int, value);
        auto form = makeForm();
        try {
            Plat::readForm(text, form.get());
        } catch (const EFormError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(form->font().pixelSize(), fontPixels);
        QVERIFY(form->bp1);
        QCOMPARE(form->bp1->Value(), value);
        // Written back as read.
        const QString written = Plat::writeForm(form.get());
        // The number is written in its plain form: a height read as -0001000 goes out as -1000.
        PLUS_VERIFY_CONTAINS(written, QStringLiteral("Font.Height = -%1").arg(fontPixels));
        PLUS_VERIFY_CONTAINS(written, QStringLiteral("Value = %1").arg(value));
    }

    void junkFailsFast_data()
    {
        constexpr int kSize = 1 << 20;
        QTest::addColumn<QString>("text");
        QString bytes;
        bytes.reserve(kSize);
        // A fixed seed gives the same characters in each run, so a failure can be repeated.
        QRandomGenerator gen(42);
        for (int i = 0; i < kSize; ++i)
            bytes += QChar(char16_t(gen.bounded(1, 256)));
        QTest::newRow("random characters") << bytes;
        // The replacement swaps four letters for three and a blank, so the length stays at 524288
        // characters and the line becomes a row of short names without an end.
        QTest::newRow("one endless line of names")
            << QString(kSize / 2, QLatin1Char('a'))
                   .replace(QLatin1String("aaaa"), QLatin1String("aaa "));
        QTest::newRow("endless text")
            << QStringLiteral("TfrmTest f {\n Caption = \"") + QString(kSize, QLatin1Char('x'));
        // The repeated line is 11 characters long, which makes about 95000 open panels and again
        // roughly a megabyte. The reader must give up at its nesting limit instead of going down
        // all the way.
        QTest::newRow("endless nesting") << QStringLiteral("TfrmTest f {\n") +
                                                QStringLiteral("TPanel p {\n").repeated(kSize / 11);
        QTest::newRow("endless blank lines") << QString(kSize, QLatin1Char('\n'));
    }

    void junkFailsFast()
    {
        QFETCH(QString, text);
        auto form = makeForm();
        // In processor time, which a busy machine does not stretch: a megabyte of junk
        // takes the reader some milliseconds.
        CpuTimer timer;
        timer.start();
        // Failing is part of the demand: none of the texts may load, so the time measured is the
        // time until the error.
        QVERIFY_THROWS_EXCEPTION(EFormError, Plat::readForm(text, form.get()));
        QVERIFY2(timer.elapsed() < timeLimitMs(1000), qPrintable(QString::number(timer.elapsed())));
    }

    // Scaling reaches every component the form loaded, also those placed inside another;
    // a bit panel keeps the size of its own layout.
    void scalingReachesNestedComponents()
    {
        auto form = makeBuiltForm();
        TfrmTest *f = form.get();
        auto *panel = f->findChild<TPanel *>(QStringLiteral("Panel1"));
        auto *inner = f->findChild<TLabel *>(QStringLiteral("Label2"));
        auto *edit = f->findChild<TEdit *>(QStringLiteral("edS1"));
        // Taken before scaling, since the panel's position is meant to change and its size is not.
        const QSize bpSize = f->bp1->size();
        // The factor is 2/1 across and 3/2 down, so a mix-up of the two directions would show in
        // the numbers below.
        f->scaleBy(TScaleFactor{2, 1, 3, 2});
        QCOMPARE(inner->pos(), QPoint(16, 12));
        QCOMPARE(panel->geometry(), QRect(0, 0, 1040, 75));
        // The height of 21 becomes 31.5 and is rounded up to 32. The top goes from 250 to 375
        // without a remainder.
        QCOMPARE(edit->geometry(), QRect(20, 375, 200, 32));
        QCOMPARE(f->bp1->pos(), QPoint(200, 90));
        QCOMPARE(f->bp1->size(), bpSize);
        QCOMPARE(f->size(), QSize(1040, 600));
    }

    // Tab order is kept per container: the controls inside a panel follow the panel's
    // place in the order, by their own positions within it. Controls with no stored
    // position (none written, or a negative one) come after those with one, in the order
    // the layout places them; so do controls of equal positions. The order is a ring that
    // starts at the window: after the last control comes the first again.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("components");
        QTest::addColumn<QStringList>("order");
        // Without a second argument the TabOrder line is left out altogether, which is a different
        // layout from one that writes a negative number.
        auto edit = [](const char *name, const char *tabOrder = nullptr) {
            QString text = QStringLiteral("  TEdit %1 {\n").arg(QLatin1String(name));
            if (tabOrder)
                text += QStringLiteral("    TabOrder = %1\n").arg(QLatin1String(tabOrder));
            return text + QStringLiteral("  }\n");
        };
        // The edit with the highest position is placed first and the inner ones are placed in
        // reverse, so an order taken from the placement would fail. The inner positions 0 and 1
        // count only within the panel and do not compete with edFirst's 0.
        QTest::newRow("a panel's controls at the panel's place")
            << edit("edLast", "2") +
                   "  TPanel Panel1 {\n    TabOrder = 1\n"
                   "    TEdit edInner2 {\n      TabOrder = 1\n    }\n"
                   "    TEdit edInner1 {\n      TabOrder = 0\n    }\n"
                   "  }\n" +
                   edit("edFirst", "0")
            << QStringList{"edFirst", "edInner1", "edInner2", "edLast"};
        QTest::newRow("no position: after the others, as placed")
            << edit("edA") + edit("edB", "1") + edit("edC") + edit("edD", "0")
            << QStringList{"edD", "edB", "edA", "edC"};
        // -5 must not sort before -1: both merely mean that there is no position, so the two keep
        // the order of their placement.
        QTest::newRow("a negative position is none")
            << edit("edA", "-1") + edit("edB", "-5") + edit("edC", "0")
            << QStringList{"edC", "edA", "edB"};
        QTest::newRow("equal positions: as placed")
            << edit("edA", "1") + edit("edB", "1") + edit("edC", "0")
            << QStringList{"edC", "edA", "edB"};
        QTest::newRow("none has a position: as placed")
            << edit("edA") + edit("edB") + edit("edC") << QStringList{"edA", "edB", "edC"};
        QTest::newRow("the largest position")
            << edit("edA", "2147483647") + edit("edB", "0") << QStringList{"edB", "edA"};
        // The panel comes after edX, which has a position, but before edY, which has none either
        // and is placed later. Inside, the same rule puts edInner3 last although it is placed
        // first.
        QTest::newRow("a panel with no position, its controls by theirs")
            << "  TPanel Panel1 {\n"
               "    TEdit edInner3 {\n    }\n"
               "    TEdit edInner2 {\n      TabOrder = 1\n    }\n"
               "    TEdit edInner1 {\n      TabOrder = 0\n    }\n"
               "  }\n" +
                   edit("edX", "0") + edit("edY")
            << QStringList{"edX", "edInner1", "edInner2", "edInner3", "edY"};
        QTest::newRow("a register with no position: its grid after the others")
            << "  TBitPanel bp1 {\n  }\n" + edit("edA", "0") << QStringList{"edA", "bp1 grid"};
    }
    void tabOrder()
    {
        QFETCH(QString, components);
        QFETCH(QStringList, order);
        // load takes a path, so the text has to go through a file. Closing it puts the whole text
        // on disk before the form reads it, and the object itself must outlive that call, because
        // its destructor removes the file.
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(wrap(components).toUtf8());
        file.close();
        auto form = makeForm();
        form->load(file.fileName());
        // A register's grid, which takes its focus, has no name of its own.
        auto name = [](const QWidget *w) {
            return w->objectName().isEmpty() && w->parentWidget()
                       ? w->parentWidget()->objectName() + QStringLiteral(" grid")
                       : w->objectName();
        };
        // From the window on, as Tab goes: the first control is the one that takes the
        // focus first.
        QStringList found;
        QWidget *w = form.get();
        // Takes one step more than there are controls, so that the last name found shows whether
        // the ring leads back to the first control.
        for (qsizetype i = 0; i <= order.size(); ++i) {
            // Steps on before testing, so the start is not counted itself, and passes over widgets
            // that Tab does not reach, such as labels and panels. The loop ends because each row
            // has at least one control that takes the Tab focus.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            found << name(w);
        }
        QCOMPARE(found, order + QStringList{order.first()});
        // The window takes no focus itself, and its first activation gives it to the first
        // control.
        QCOMPARE(form->focusPolicy(), Qt::NoFocus);
        form->show();
        form->activateWindow();
        // Focus is handed out only once the window system has activated the window, which happens
        // some time after the call, so both the activation and the focus are waited for.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(name(QApplication::focusWidget()), order.first());
    }

    // A layout stores a handler by name alone, and loading looks that name up on the form being
    // read. A handler on another form would come back bound to the wrong object, so writing stops
    // with an error.
    void eventOfAnotherObjectIsNotStored()
    {
        auto form = makeForm();
        auto other = makeForm();
        auto *bp = new TBitPanel(form.get());
        bp->placeIn(form.get());
        // The other form is of the same class and has a PanelChange too, so the name alone gives
        // nothing away: the writer has to compare the event's target with the form.
        bp->SetOnChange(TNotifyEvent::fromName(other.get(), "PanelChange"));
        try {
            Plat::writeForm(form.get());
            QFAIL("the layout was written");
        } catch (const EFormError &e) {
            QCOMPARE(e.kind(), EFormError::Kind::ForeignHandler);
        }
    }
};

QTEST_MAIN(TestFormStream)
#include "tst_formstream.moc"
