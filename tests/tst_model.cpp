// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// Random user sessions on the real adder window, checked after every single event
// against a small model of what the window must show. The model is worked out from the
// window's described behaviour alone and converts texts to numbers by its own method.

#include "UAdd.h"
#include "support/adderwindow.h"
#include "support/input.h"
#include "support/timelimit.h"
#include "support/worktime.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <QTextBoundaryFinder>
#include <memory>
#include <optional>
#include <random>

namespace
{

// ---------------------------------------------------------------------------------------
// The model.

// Text to number, by normalising the digits and comparing them as strings against the
// largest allowed digit string, rather than by accumulating a value.
std::optional<uint32_t> modelNumber(const QString &text)
{
    // Just the blank character is skipped, and just at the front. A tab stays in the text and
    // fails the digit check later, as does a blank after the digits, so "\t5" and "5 " are no
    // numbers while "  -7" is.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    QString rest = text.mid(i);

    // An empty string fails here on purpose. That is what rejects a prefix or a sign with nothing
    // after it, such as "0x" or "+", as well as an empty text.
    auto onlyOf = [](const QString &s, QStringView allowed) {
        for (QChar c : s)
            if (!allowed.contains(c))
                return false;
        return !s.isEmpty();
    };
    // The last character always stays, so "000" becomes "0" and not an empty string. Without
    // leading zeros the length of a digit string says how large the number is, which both range
    // checks below rely on.
    auto dropLeadingZeros = [](QString s) {
        qsizetype z = 0;
        while (z + 1 < s.size() && s.at(z) == u'0')
            ++z;
        return s.mid(z);
    };

    // The first prefix that fits decides: from then on the text is hexadecimal or no number at
    // all, with no second try as decimal. No entry starts with another entry, so their order does
    // not matter. A sign in front keeps a prefix from being found, and "-$1" then fails the
    // decimal check on its "$".
    for (const char *prefix : {"0x", "0X", "$", "x", "X"}) {
        const QString p = QString::fromLatin1(prefix);
        if (!rest.startsWith(p))
            continue;
        const QString digits = rest.mid(p.size());
        if (!onlyOf(digits, u"0123456789abcdefABCDEF"))
            return std::nullopt;
        const QString significant = dropLeadingZeros(digits);
        // Eight hexadecimal digits fill 32 bits exactly, so toUInt cannot overflow below.
        // "x000000000001" shrinks to "1" and passes, while "0x100000000" keeps nine digits and is
        // refused.
        if (significant.size() > 8)
            return std::nullopt;
        return significant.toUInt(nullptr, 16);
    }

    bool negative = false;
    if (rest.startsWith(u'+') || rest.startsWith(u'-')) {
        negative = rest.startsWith(u'-');
        rest.remove(0, 1);
    }
    if (!onlyOf(rest, u"0123456789"))
        return std::nullopt;
    const QString significant = dropLeadingZeros(rest);
    // The negative range reaches one further than the positive one, so "-2147483648" is a number
    // and "2147483648" is not.
    const QString largest = negative ? QStringLiteral("2147483648") : QStringLiteral("2147483647");
    // A longer digit string is the larger number. Strings of equal length compare as text in the
    // same order as their values, since both are plain digits without leading zeros: "2147483648"
    // against "2147483647" is decided by the last character.
    if (significant.size() > largest.size() ||
        (significant.size() == largest.size() && significant > largest))
        return std::nullopt;
    // Held in 64 bits because 2147483648, the magnitude of the smallest number, does not fit into
    // an int32_t before it is negated. The result carries the bit pattern of the signed value: -7
    // comes back as 0xFFFFFFF9.
    const qint64 magnitude = significant.toLongLong();
    return uint32_t(int32_t(negative ? -magnitude : magnitude));
}

// The values index the arrays of registers and fields here, in Model and in Driver, so the order
// must match kWidth and the name tables, and the count must stay last.
enum TReg { R1, R2, RC, RS, kRegCount };
enum TField { F1, F2, FSum, kFieldCount };
// The carry and sum registers have a ninth bit, for the carry out of the eighth addition step.
constexpr int kWidth[kRegCount] = {8, 8, 9, 9};
const char *const kRegName[kRegCount] = {"bp1", "bp2", "bpC", "bpS"};
const char *const kFieldName[kFieldCount] = {"edS1", "edS2", "edSum"};

// Everything the window shows that the model predicts.
struct Shown {
    // Register values are held as numbers with bit 0 the least significant, already cut to the
    // register's width.
    uint32_t reg[kRegCount] = {};
    QString field[kFieldCount];
    // Counts down as step counts up: 9 at the start, 9 - step after each of the first seven steps,
    // 0 at the end.
    int progress = 0;
    int step = 0;

    // Compares the arrays element by element, so a new member of Shown is checked by
    // Driver::mismatch without further work. It must then be filled in by Driver::shown and kept
    // up to date by Model too.
    bool operator==(const Shown &) const = default;
};

QString shortText(const QString &s)
{
    constexpr int kShown = 24;
    if (s.size() <= kShown)
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    return QStringLiteral("'%1...' (%2 chars)").arg(s.left(kShown)).arg(s.size());
}

QString describe(const Shown &s)
{
    return QStringLiteral("bp1=%1 bp2=%2 bpC=%3 bpS=%4 edS1=%5 edS2=%6 edSum=%7 prog=%8 step=%9")
        .arg(s.reg[R1])
        .arg(s.reg[R2])
        .arg(s.reg[RC])
        .arg(s.reg[RS])
        .arg(shortText(s.field[F1]), shortText(s.field[F2]), shortText(s.field[FSum]))
        .arg(s.progress)
        .arg(s.step);
}

// Registers and fields feed each other here: a changed field writes its register through
// fieldChange and write, and a written register puts its number into its field through notify and
// textBecame. Two stops end the circle, the comparison in textBecame and the notifying flags. The
// order of the calls is part of the prediction, so moving one can change the final state.
struct Model {
    Shown s;
    // Set while notify runs for that register, so that the field change it causes cannot make the
    // same register report again.
    bool notifying[kRegCount] = {};
    // Each register grid's current column, 0 being the most significant bit.
    int current[kRegCount] = {};

    Model()
    {
        for (QString &f : s.field)
            f = QStringLiteral("0");
        s.progress = 9;
    }

    // Here n counts from the least significant bit, the opposite direction to the grid's columns.
    bool bit(TReg r, int n) const { return (s.reg[r] >> n) & 1; }

    // A field's text became t, by the user or by the program.
    void textBecame(TField f, const QString &t)
    {
        // Setting the text a field already has is no change, so the addition under way is kept.
        // With "5" typed into edS1, the register reports "5" back and the chain ends here.
        if (s.field[f] == t)
            return;
        s.field[f] = t;
        // A new text in edSum changes neither registers nor progress. This also lets singleStep
        // write the sum, which updates edSum, without starting the addition over.
        if (f != FSum)
            fieldChange();
    }

    void fieldChange()
    {
        // The second field is looked at just when the first holds a number. With "abc" in edS1
        // neither input register is written, whatever edS2 holds; with a number in edS1 and "abc"
        // in edS2 the first register alone is written.
        if (const auto a = modelNumber(s.field[F1])) {
            // The write can change the field itself. "$1F" gives 31, notify puts "31" into edS1,
            // and that new text runs fieldChange a second time, nested in this one; there the
            // report of R1 is held back and the chain ends.
            write(R1, *a);
            if (const auto b = modelNumber(s.field[F2]))
                write(R2, *b);
        }
        // Carry, sum and step start over even when neither text was a number. Writing the sum also
        // puts "0" into edSum, replacing what a user may have typed there.
        write(RC, 0);
        write(RS, 0);
        s.step = 0;
        s.progress = 9;
    }

    void write(TReg r, uint32_t v)
    {
        // Cuts the number to the register: the mask is 255 for eight bits and 511 for nine. So 300
        // in edS1 leaves 44 in the register, and "-1" leaves 255; notify then shows the cut number
        // in the field.
        s.reg[r] = v & ((1u << kWidth[r]) - 1);
        notify(r);
    }

    void setBit(TReg r, int n, bool on)
    {
        // Goes through write, so the register reports even when the bit already had this value,
        // and a text typed into edSum gives way to the sum at the next step.
        write(r, on ? s.reg[r] | (1u << n) : s.reg[r] & ~(1u << n));
    }

    // A register shows its value in its field; it stays quiet while its own report runs.
    void notify(TReg r)
    {
        // Without this return, a text such as "$1F" would have the register report again from
        // inside its own report.
        if (notifying[r])
            return;
        notifying[r] = true;
        // The carry register has no field, so for it the report changes nothing shown.
        const QString shown = QString::number(s.reg[r]);
        if (r == R1)
            textBecame(F1, shown);
        else if (r == R2)
            textBecame(F2, shown);
        else if (r == RS)
            textBecame(FSum, shown);
        notifying[r] = false;
    }

    // One column of the addition per call, from the least significant bit up. Once step is 9
    // neither block runs, so further clicks on a finished addition change nothing.
    void singleStep()
    {
        if (s.step < 8) {
            // All three bits are read before either result is written, so the column is worked out
            // from one state. For 165 and 60, step 2 adds 1 and 1 without a carry: sum bit 2
            // becomes 0 and carry bit 3 becomes 1.
            const bool a = bit(R1, s.step), b = bit(R2, s.step), c = bit(RC, s.step);
            setBit(RS, s.step, a ^ b ^ c);
            setBit(RC, s.step + 1, (a && b) || (a && c) || (b && c));
            ++s.step;
            s.progress = 9 - s.step;
        }
        // Not an else branch: the call that adds bit 7 raises step to 8 and goes straight on to
        // move the last carry into the sum. Step 8 is therefore never left behind, and the eighth
        // call ends at step 9 with progress 0. For 255 and 1, this is where the sum becomes 256.
        if (s.step == 8) {
            setBit(RS, 8, bit(RC, 8));
            s.step = 9;
            s.progress = 0;
        }
    }

    void runToEnd()
    {
        // Ends because singleStep goes from 7 to 9. After some single steps it does just the
        // remaining ones, and on a finished addition none.
        while (s.step < 8)
            singleStep();
    }

    void pressCell(TReg r, int col, int row)
    {
        // Row 1 is the value row. A press on the header row leaves the current column where it
        // was.
        if (row == 1)
            current[r] = col;
    }

    void doubleClickCell(TReg r, int col, int row)
    {
        // The press comes first because it may move the current column, and the bit toggled below
        // belongs to that column and not to the clicked one. A double click on the header thus
        // toggles the bit of the column chosen before.
        pressCell(r, col, row);
        // Columns run from the most significant bit: column 0 is bit 7 in an 8-bit register and
        // bit 8 in a 9-bit one.
        const int n = kWidth[r] - 1 - current[r];
        s.reg[r] ^= 1u << n;
        // For the two input registers the report changes their field, which clears carry and sum
        // and starts the addition over. A toggled carry bit changes nothing else, and a toggled
        // sum bit changes just edSum.
        notify(r);
    }
};

// ---------------------------------------------------------------------------------------
// What a user edit does to a line edit's text, worked out from its state before the edit.

struct EditState {
    QString text;
    int cursor = 0;
    int selStart = 0;
    int selLength = 0;
    int maxLength = 0;
};

// Must be called before the event is sent. Afterwards the line edit's cursor and selection are
// already those of the new text, and the prediction would start from the wrong state.
EditState editState(const QLineEdit *ed)
{
    EditState st;
    st.text = ed->text();
    st.cursor = ed->cursorPosition();
    st.selLength = ed->hasSelectedText() ? ed->selectionLength() : 0;
    // Without a selection the start is the cursor, so that removing selLength characters at
    // selStart, here none, stays within the text.
    st.selStart = st.selLength ? ed->selectionStart() : st.cursor;
    st.maxLength = ed->maxLength();
    return st;
}

QString afterInsert(const EditState &st, const QString &s)
{
    QString t = st.text;
    t.remove(st.selStart, st.selLength);
    const int at = st.selLength ? st.selStart : st.cursor;
    // The room is measured after the selection is gone. With a limit of 10, a text of 8 and 3 of
    // them selected, 10 - 5 = 5 characters fit and the rest of s is dropped. In a full field
    // without a selection nothing is inserted.
    t.insert(at, s.left(qMax<qsizetype>(0, st.maxLength - t.size())));
    return t;
}

QString afterBackspace(const EditState &st)
{
    QString t = st.text;
    if (st.selLength)
        t.remove(st.selStart, st.selLength);
    else if (st.cursor > 0) {
        // The two halves of a surrogate pair go together.
        const bool pair = st.cursor > 1 && t.at(st.cursor - 1).isLowSurrogate() &&
                          t.at(st.cursor - 2).isHighSurrogate();
        t.remove(st.cursor - (pair ? 2 : 1), pair ? 2 : 1);
    }
    return t;
}

QString afterDelete(const EditState &st)
{
    QString t = st.text;
    if (st.selLength)
        t.remove(st.selStart, st.selLength);
    else if (st.cursor < t.size()) {
        // Delete takes the whole character as the user sees it.
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, t);
        // Delete and Backspace differ here: for a letter followed by a combining accent, Delete in
        // front of the letter takes both, while Backspace behind the accent takes the accent
        // alone.
        graphemes.setPosition(st.cursor);
        const qsizetype next = graphemes.toNextBoundary();
        // A negative position means there is no further boundary; then everything after the cursor
        // goes.
        t.remove(st.cursor, (next < 0 ? t.size() : next) - st.cursor);
    }
    return t;
}

// Whether a line edit takes a key's text as typed input: printable text, a surrogate
// pair or a formatting character; control characters are not typed.
bool typesText(const QString &s)
{
    if (s.isEmpty())
        return false;
    const QChar c = s.at(0);
    // The three cases in turn: letters, digits, signs and blanks; the zero-width joiner and its
    // like, which are not printable; and characters such as emoji, whose first half is not
    // printable on its own. Tab, newline and escape meet none of them.
    return c.isPrint() || c.category() == QChar::Other_Format ||
           (c.isHighSurrogate() && s.size() > 1 && s.at(1).isLowSurrogate());
}

// Wraps a text for the action log: control characters and non-ASCII as escapes.
QString visible(const QString &s)
{
    constexpr int kShown = 24;
    QString out;
    for (QChar c : s.left(kShown)) {
        if (c.unicode() >= 32 && c.unicode() < 127)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    if (s.size() > kShown)
        out += QStringLiteral("...(%1 chars)").arg(s.size());
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// ---------------------------------------------------------------------------------------
// The driver: user events on the real window, the same actions on the model, and a log.

constexpr int kClickWaitMs = 2000;

// The actions so far, readable, each marked with the number of the action it belongs to.
struct Log {
    QStringList lines;
    // Stays -1 in tests that do not number their actions, and the lines then carry no mark.
    int action = -1;
    Log &operator<<(const QString &line)
    {
        lines << (action >= 0 ? QStringLiteral("[action %1] ").arg(action) : QString()) + line;
        return *this;
    }
};

// Each action sends its event to the real window, logs it and then makes the same change in the
// model; mismatch compares the two afterwards. For an edit, the field's state is taken before the
// event, so the prediction uses the window's own cursor and selection, which the model does not
// keep.
class Driver
{
public:
    Driver() : m_form(makeWindow())
    {
        if (!m_form)
            return;
        m_reg[R1] = m_form->bp1;
        m_reg[R2] = m_form->bp2;
        m_reg[RC] = m_form->bpC;
        m_reg[RS] = m_form->bpS;
        m_field[F1] = m_form->edS1;
        m_field[F2] = m_form->edS2;
        m_field[FSum] = m_form->edSum;
    }

    // False when the window did not come on screen; then nothing else may be called.
    bool onScreen() const { return m_form != nullptr; }
    TfrmAdd &form() { return *m_form; }
    TEdit *field(TField f) const { return m_field[f]; }
    Model &model() { return m_model; }
    void setAction(int n) { m_log.action = n; }

    Shown shown() const
    {
        Shown s;
        for (int r = 0; r < kRegCount; ++r)
            s.reg[r] = uint32_t(m_reg[r]->Value());
        for (int f = 0; f < kFieldCount; ++f)
            s.field[f] = m_field[f]->text();
        s.progress = m_form->progBar->Position();
        s.step = m_form->curBit();
        return s;
    }

    // Empty when window and model agree, else both states.
    QString mismatch() const
    {
        const Shown w = shown();
        if (w == m_model.s)
            return QString();
        return QStringLiteral("window: %1\nmodel:  %2").arg(describe(w), describe(m_model.s));
    }

    QString report(const QString &what) const
    {
        const QStringList &lines = m_log.lines;
        // The newest line has the index size - 1, which matches the numbering of the list below.
        QString out = what + QStringLiteral("\nafter event %1 of:\n").arg(lines.size() - 1);
        for (qsizetype i = 0; i < lines.size(); ++i)
            out += QStringLiteral("  %1: %2\n").arg(i).arg(lines.at(i));
        return out;
    }

    // The user clicks into a field at a horizontal position given as a fraction of its width.
    void clickField(TField f, double where)
    {
        TEdit *ed = m_field[f];
        // Keeps the click inside the field, off its outermost pixels: a fraction of 0 gives x = 1,
        // and one close to 1 gives at most width - 2.
        const QPoint pos(qBound(1, int(ed->width() * where), ed->width() - 2), ed->height() / 2);
        // The model is told nothing, since a click moves just the cursor and the next edit reads
        // that from the field.
        QTest::mouseClick(ed, Qt::LeftButton, Qt::NoModifier, pos);
        m_log << QStringLiteral("click into %1 at x=%2").arg(kFieldName[f]).arg(pos.x());
    }

    void type(TField f, const QString &s)
    {
        TEdit *ed = m_field[f];
        const EditState st = editState(ed);
        // Tab and newline go out as their real keys. typesText refuses both, so the model expects
        // the text to stay as it is.
        if (s == QStringLiteral("\t"))
            QTest::keyClick(ed, Qt::Key_Tab);
        else if (s == QStringLiteral("\n"))
            QTest::keyClick(ed, Qt::Key_Return);
        else if (s.size() == 1 && s.at(0).unicode() > 32 && s.at(0).unicode() < 127)
            QTest::keyClick(ed, s.at(0).toLatin1());
        else if (s == QStringLiteral(" "))
            QTest::keyClick(ed, Qt::Key_Space);
        else
            QTest::sendKeyEvent(QTest::Click, ed, Qt::Key_unknown, s, Qt::NoModifier);
        m_log << QStringLiteral("type %1 in %2 %3").arg(visible(s), kFieldName[f], where(st));
        if (typesText(s))
            m_model.textBecame(f, afterInsert(st, s));
    }

    // For keys other than Backspace and Delete the model is left alone: Home, End and the arrows
    // may move the cursor but must not change anything shown.
    void key(TField f, Qt::Key k, const char *name)
    {
        const EditState st = editState(m_field[f]);
        QTest::keyClick(m_field[f], k);
        m_log << QStringLiteral("%1 in %2 %3").arg(QLatin1String(name), kFieldName[f], where(st));
        if (k == Qt::Key_Backspace)
            m_model.textBecame(f, afterBackspace(st));
        else if (k == Qt::Key_Delete)
            m_model.textBecame(f, afterDelete(st));
    }

    void selectAll(TField f)
    {
        QTest::keyClick(m_field[f], Qt::Key_A, Qt::ControlModifier);
        m_log << QStringLiteral("Ctrl+A in %1").arg(kFieldName[f]);
    }

    void paste(TField f, const QString &clip)
    {
        QApplication::clipboard()->setText(clip);
        const EditState st = editState(m_field[f]);
        QTest::keyClick(m_field[f], Qt::Key_V, Qt::ControlModifier);
        m_log << QStringLiteral("paste %1 in %2 %3").arg(visible(clip), kFieldName[f], where(st));
        // An empty clip over a selection is expected to remove the selected text; without a
        // selection nothing is expected to change.
        if (!clip.isEmpty() || st.selLength)
            m_model.textBecame(f, afterInsert(st, clip));
    }

    // Press, release, double click, release: what a real double click delivers.
    void doubleClick(TReg r, int col, int row)
    {
        doubleClickCell(m_reg[r]->grid(), col, row);
        m_log << QStringLiteral("double click %1 %2 column %3")
                     .arg(kRegName[r], row ? "value" : "header")
                     .arg(col);
        m_model.doubleClickCell(r, col, row);
    }

    void clickCell(TReg r, int col, int row)
    {
        TStringGrid *g = m_reg[r]->grid();
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, g->cellRect(col, row).center());
        m_log << QStringLiteral("click %1 %2 column %3")
                     .arg(kRegName[r], row ? "value" : "header")
                     .arg(col);
        m_model.pressCell(r, col, row);
    }

    void clickStep()
    {
        QTest::mouseClick(m_form->btnSingleStep, Qt::LeftButton);
        m_log << QStringLiteral("click Einzelschritt");
        m_model.singleStep();
    }

    void clickAdd()
    {
        QTest::mouseClick(m_form->btnAdd, Qt::LeftButton);
        m_log << QStringLiteral("click Plussieren");
        m_model.runToEnd();
    }

    // Alt plus the button's letter; the button animates its click, so wait for it to come
    // up again, which it does as it reports the click.
    bool accelerator(bool add)
    {
        TButton *b = add ? m_form->btnAdd : m_form->btnSingleStep;
        QTest::keyClick(m_form.get(), add ? Qt::Key_P : Qt::Key_E, Qt::AltModifier);
        m_log << QString::fromLatin1(add ? "Alt+P" : "Alt+E");
        // Read straight after the key, while the animated click still holds the button down. This
        // tells a key that did not reach its button from a click that had the wrong effect.
        const bool pressed = b->isDown();
        // Whether it came up is not this step's question: the model's comparison that
        // follows finds a click that was never reported.
        (void)QTest::qWaitFor([b] { return !b->isDown(); }, kClickWaitMs);
        if (add)
            m_model.runToEnd();
        else
            m_model.singleStep();
        return pressed;
    }

    void tab()
    {
        // The key goes to the widget with the focus, as from a real keyboard, or to the window
        // when nothing has it. The model expects no change from a moved focus.
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : m_form.get();
        QTest::keyClick(w, Qt::Key_Tab);
        m_log << QStringLiteral("Tab from %1")
                     .arg(w->objectName().isEmpty()
                              ? QString::fromLatin1(w->metaObject()->className())
                              : w->objectName());
    }

private:
    static QString where(const EditState &st)
    {
        return QStringLiteral("%1 at %2 (selection %3+%4)")
            .arg(visible(st.text))
            .arg(st.cursor)
            .arg(st.selStart)
            .arg(st.selLength);
    }

    // Owns the window. The pointers below refer to parts of it and are valid just as long as it
    // lives; they stay null when the window did not come on screen.
    std::unique_ptr<TfrmAdd> m_form;
    TBitPanel *m_reg[kRegCount] = {};
    TEdit *m_field[kFieldCount] = {};
    Model m_model;
    Log m_log;
};

bool clipboardWorks()
{
    // Reads back what it wrote, because some platforms offer no clipboard that keeps text. This
    // overwrites whatever the clipboard held.
    const QString probe = QStringLiteral("$1F probe");
    QApplication::clipboard()->setText(probe);
    return QApplication::clipboard()->text() == probe;
}

constexpr int kSequences = 200;
constexpr int kActionsPerSequence = 50;

// Characters a random user types: digits most often, then signs, prefixes, hex letters,
// blanks and a few letters that never belong in a number.
QString randomChar(std::mt19937 &rng)
{
    static const QString digits = QStringLiteral("0123456789");
    static const QString others = QStringLiteral("+-$xXabcdefABCDEF gGzQ");
    // The two sets are equally likely, so a given digit comes up about twice as often as a given
    // character of the other set.
    const QString &from = std::uniform_int_distribution<int>(0, 1)(rng) ? digits : others;
    return from.at(std::uniform_int_distribution<int>(0, int(from.size()) - 1)(rng));
}

QString randomClip(std::mt19937 &rng)
{
    QString s;
    // The length may be 0, so pasting an empty clip is among the cases.
    const int n = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int i = 0; i < n; ++i)
        s += randomChar(rng);
    // One clip in five gets a prefix whatever follows, which also yields texts that are no
    // numbers, such as "0x" alone or "0x-3".
    if (std::uniform_int_distribution<int>(0, 4)(rng) == 0)
        s = QStringLiteral("0x") + s;
    return s;
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private:
    bool m_clipboard = false;
    int m_events = 0;

private slots:
    void initTestCase() { m_clipboard = clipboardWorks(); }

    void modelNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // Signed, though modelNumber returns an unsigned value: "$FFFFFFFF" is listed as -1. In
        // the rows that are no numbers the value is not looked at.
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("blanks then minus") << "  -7" << true << -7;
        QTest::newRow("most negative") << "-2147483648" << true << int(0x80000000u);
        QTest::newRow("one past the largest") << "2147483648" << false << 0;
        QTest::newRow("many leading zeros") << "0000000000002147483647" << true << 2147483647;
        QTest::newRow("hex top bit set") << "$FFFFFFFF" << true << -1;
        QTest::newRow("hex nine digits") << "0x100000000" << false << 0;
        QTest::newRow("hex with leading zeros") << "x000000000001" << true << 1;
        QTest::newRow("sign before hex") << "-$1" << false << 0;
        QTest::newRow("prefix alone") << "0x" << false << 0;
        QTest::newRow("sign alone") << "+" << false << 0;
        QTest::newRow("trailing blank") << "5 " << false << 0;
        QTest::newRow("tab in front") << "\t5" << false << 0;
        QTest::newRow("fullwidth digits") << QString::fromUtf8("１２") << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }
    // The model's own conversion, so that a model slip is not mistaken for a window fault.
    void modelNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        const auto got = modelNumber(text);
        QCOMPARE(got.has_value(), ok);
        if (ok)
            QCOMPARE(int32_t(*got), value);
    }

    void randomSessions_data()
    {
        QTest::addColumn<uint>("seed");
        for (uint seed = 1; seed <= kSequences; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomSessions()
    {
        QFETCH(uint, seed);
        // The seed fixes the session, so a failing row can be run again by itself. The
        // distributions are left to the standard library, so another library may turn the same
        // seed into other actions.
        std::mt19937 rng(seed);
        auto roll = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        Driver d;
        QVERIFY(d.onScreen());
        QVERIFY(QTest::qWaitForWindowActive(&d.form()));
        // The untouched window must already match a fresh model; otherwise the first event would
        // be blamed for a difference it did not cause.
        QVERIFY2(d.mismatch().isEmpty(), qPrintable(d.mismatch()));

        int action = 0;
        // Empty when the window shows what the model says, else the whole story.
        auto failure = [&] {
            // Counts one checked event, so it must be called once after each event. An action made
            // of two events calls it twice.
            ++m_events;
            const QString m = d.mismatch();
            if (m.isEmpty())
                return m;
            // The test log cuts long failure messages short, so the story goes out whole
            // as a warning first.
            const QString story =
                QStringLiteral("seed %1, action %2: ").arg(seed).arg(action) + d.report(m);
            qWarning().noquote() << story;
            return story;
        };

        for (action = 0; action < kActionsPerSequence; ++action) {
            d.setAction(action);
            const int r = roll(1000);
            // Out of 100 actions, about 45 choose edS1 (9 of 20), 40 choose edS2 (8 of 11 of the
            // other 55) and 15 choose edSum.
            const TField f = TField(roll(20) < 9 ? F1 : roll(11) < 8 ? F2 : FSum);
            const TReg reg = TReg(roll(kRegCount));
            const int col = roll(kWidth[reg]);
            // The limits are in thousandths: 300 for typing, 50 for a click into a field, 80 for
            // cursor keys and so on. A new action must take its share from another, and changing a
            // limit gives each seed a different session.
            if (r < 300) {
                // Typing goes on at the cursor while the field keeps the focus; otherwise a click
                // at a random place comes first, so characters also land in the middle of a text.
                if (QApplication::focusWidget() != d.field(f)) {
                    d.clickField(f, roll(100) / 100.0);
                    QVERIFY2(failure().isEmpty(),
                             "the window differs from the model, see the warning");
                }
                d.type(f, randomChar(rng));
            } else if (r < 350) {
                d.clickField(f, roll(100) / 100.0);
            } else if (r < 430) {
                static const std::pair<Qt::Key, const char *> moves[] = {{Qt::Key_Home, "Home"},
                                                                         {Qt::Key_End, "End"},
                                                                         {Qt::Key_Left, "Left"},
                                                                         {Qt::Key_Right, "Right"}};
                const auto &[k, name] = moves[roll(4)];
                d.key(f, k, name);
            } else if (r < 500) {
                d.selectAll(f);
                QVERIFY2(failure().isEmpty(), "the window differs from the model, see the warning");
                d.type(f, randomChar(rng));
            } else if (r < 550) {
                // Nothing was sent, so there is nothing to check. The clip's random numbers are
                // not drawn either, so a seed gives a different session where the clipboard does
                // not work.
                if (!m_clipboard)
                    continue;
                if (roll(2))
                    d.selectAll(f);
                d.paste(f, randomClip(rng));
            } else if (r < 620) {
                d.key(f, Qt::Key_Backspace, "Backspace");
            } else if (r < 670) {
                d.key(f, Qt::Key_Delete, "Delete");
            } else if (r < 760) {
                d.doubleClick(reg, col, 1);
            } else if (r < 800) {
                // The header row, which toggles the bit of the column chosen by earlier clicks on
                // the value row.
                d.doubleClick(reg, col, 0);
            } else if (r < 850) {
                d.clickCell(reg, col, roll(4) ? 1 : 0);
            } else if (r < 940) {
                d.clickStep();
            } else if (r < 965) {
                d.clickAdd();
            } else if (r < 968) {
                // Three in a thousand, about 30 in the 10000 actions of all seeds, each of which
                // waits for the button to come up.
                QVERIFY2(d.accelerator(roll(2)), "the accelerator did not press its button");
            } else {
                d.tab();
            }
            QVERIFY2(failure().isEmpty(), "the window differs from the model, see the warning");
        }
    }

    void cleanupTestCase()
    {
        qInfo("%d events checked against the model in the random sessions", m_events);
    }

    void hugePaste_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("field");
        constexpr int kMegabyte = 1 << 20;
        std::mt19937 rng(7);
        QString junk;
        junk.reserve(kMegabyte);
        for (int i = 0; i < kMegabyte; ++i) {
            // Mostly ASCII, some Latin-1, CJK and control characters; no lone surrogates.
            const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
            const int lo = pick < 6 ? 32 : pick < 8 ? 0xA0 : pick < 9 ? 0x4E00 : 1;
            // The highest range ends at 0x9FFF, below the surrogates, which start at 0xD800. Each
            // QChar is thus a whole character, and cutting the text at the field's limit cannot
            // split one.
            const int hi = pick < 6 ? 126 : pick < 8 ? 0xFF : pick < 9 ? 0x9FFF : 31;
            junk += QChar(char16_t(std::uniform_int_distribution<int>(lo, hi)(rng)));
        }
        // Nothing but digits, so modelNumber can refuse it by its length alone and the register
        // must keep its value.
        const QString oneAndZeros = QStringLiteral("1") + QString(1000000, u'0');
        QTest::newRow("random junk into edS1") << junk << int(F1);
        QTest::newRow("1 and a million zeros into edS1") << oneAndZeros << int(F1);
        QTest::newRow("1 and a million zeros into edS2") << oneAndZeros << int(F2);
        QTest::newRow("1 and a million zeros into edSum") << oneAndZeros << int(FSum);
        QTest::newRow("a million blanks then 5 into edS1")
            << QString(1000000, u' ') + QStringLiteral("5") << int(F1);
    }
    // A field keeps at most its maximum length, and the paste must not take long.
    void hugePaste()
    {
        QFETCH(QString, clip);
        QFETCH(int, field);
        if (!m_clipboard)
            QSKIP("the clipboard does not keep text on this platform");
        Driver d;
        QVERIFY(d.onScreen());
        d.type(F1, QStringLiteral("9"));
        d.type(F2, QStringLiteral("3"));
        // Leaves the addition one step in, so that the paste has something to undo: a new text in
        // edS1 or edS2 must start it over, while one in edSum must not.
        d.clickStep();
        QVERIFY2(d.mismatch().isEmpty(), qPrintable(d.report(d.mismatch())));
        const TField f = TField(field);
        d.selectAll(f);
        // In processor time, which a busy machine does not stretch: a paste of a million
        // characters takes some tens of milliseconds.
        CpuTimer timer;
        timer.start();
        // The time measured also includes the log entry and the model's own work on the text.
        d.paste(f, clip);
        const qint64 ms = timer.elapsed();
        qInfo("pasting %lld characters took %lld ms of processor time", qlonglong(clip.size()), ms);
        QVERIFY2(ms < timeLimitMs(1000),
                 qPrintable(QStringLiteral("the paste took %1 ms of processor time").arg(ms)));
        QVERIFY2(d.mismatch().isEmpty(), qPrintable(d.report(d.mismatch())));
        // Checked against the field itself and not through the model. It holds because the whole
        // text was selected, so nothing of the old one takes up room.
        QCOMPARE(d.field(f)->text().size(), qMin(clip.size(), qsizetype(d.field(f)->maxLength())));
        // The window still works afterwards.
        d.key(f, Qt::Key_End, "End");
        d.key(f, Qt::Key_Backspace, "Backspace");
        d.clickAdd();
        QVERIFY2(d.mismatch().isEmpty(), qPrintable(d.report(d.mismatch())));
    }

    void strangeInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("tab typed") << "\t" << false;
        QTest::newRow("newline typed") << "\n" << false;
        QTest::newRow("control-A character typed") << "\x01" << false;
        QTest::newRow("escape typed") << "\x1b" << false;
        QTest::newRow("tab pasted") << "1\t2" << true;
        QTest::newRow("newline pasted") << "3\n4" << true;
        QTest::newRow("control-A character pasted") << "\x01" << true;
        QTest::newRow("Arabic-Indic digits typed") << QString::fromUtf8("١") << false;
        QTest::newRow("Arabic-Indic digits pasted") << QString::fromUtf8("١٢") << true;
        QTest::newRow("fullwidth digits typed") << QString::fromUtf8("１") << false;
        QTest::newRow("fullwidth digits pasted") << QString::fromUtf8("１２") << true;
        QTest::newRow("emoji typed") << QString::fromUtf8("😀") << false;
        QTest::newRow("emoji pasted") << QString::fromUtf8("1😀2") << true;
        QTest::newRow("zero-width joiner typed") << QString::fromUtf8("\u200d") << false;
        QTest::newRow("non-breaking space pasted") << QString::fromUtf8("\u00a012") << true;
    }
    // Into every field, at the end and after select-all: no crash, and the model's state.
    void strangeInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        if (pasted && !m_clipboard)
            QSKIP("the clipboard does not keep text on this platform");
        Driver d;
        QVERIFY(d.onScreen());
        // One window serves all six rounds, so each begins with the texts and registers the round
        // before left behind.
        for (TField f : {F1, F2, FSum}) {
            for (bool replace : {false, true}) {
                d.clickField(f, 0.5);
                d.type(f, QStringLiteral("1"));
                // Puts an addition under way, so that a strange text in edS1 or edS2 has a step to
                // reset. In the rounds for edSum it also replaces the typed text with the sum.
                d.clickStep();
                d.key(f, Qt::Key_End, "End");
                if (replace)
                    d.selectAll(f);
                if (pasted)
                    d.paste(f, text);
                else
                    d.type(f, text);
                QVERIFY2(d.mismatch().isEmpty(), qPrintable(d.report(d.mismatch())));
                // The text, whatever it holds, can be taken apart again.
                d.key(f, Qt::Key_Home, "Home");
                d.key(f, Qt::Key_Delete, "Delete");
                d.key(f, Qt::Key_End, "End");
                d.key(f, Qt::Key_Backspace, "Backspace");
                QVERIFY2(d.mismatch().isEmpty(), qPrintable(d.report(d.mismatch())));
            }
        }
    }

    void manyAlternatingEdits_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed over a selection") << true;
        QTest::newRow("set by the program") << false;
    }
    void manyAlternatingEdits()
    {
        QFETCH(bool, typed);
        constexpr int kEdits = 10000;
        constexpr int kCheckEvery = 250;
        Driver d;
        QVERIFY(d.onScreen());
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kEdits; ++i) {
            // The two texts alternate because setting the same one again would be no change. The
            // last edit, number 9999, is odd, which is why edS1 must end as "2".
            const QString t = i % 2 ? QStringLiteral("2") : QStringLiteral("1");
            if (typed) {
                d.selectAll(F1);
                d.type(F1, t);
            } else {
                d.field(F1)->SetText(t);
                // No event passes through the driver here, so the model has to be told by hand.
                d.model().textBecame(F1, t);
            }
            if (i % 3 == 0)
                d.clickStep();
            // The column 7 - i % 8 holds bit i % 8. As i goes up by 7 each time, the bits come in
            // the order 0, 7, 6, 5 and so on, and all eight get their turn.
            if (i % 7 == 0)
                d.doubleClick(R2, 7 - i % 8, 1);
            // Compares at edits 0, 250, 500 up to 9750, which is 40 times; the check after the
            // loop covers the rest.
            if (i % kCheckEvery == 0) {
                QVERIFY2(d.mismatch().isEmpty(),
                         qPrintable(QStringLiteral("edit %1: %2").arg(i).arg(d.mismatch())));
            }
        }
        d.clickAdd();
        QVERIFY2(d.mismatch().isEmpty(), qPrintable(d.mismatch()));
        QCOMPARE(d.form().edS1->Text(), QStringLiteral("2"));
        qInfo("%d alternating edits in %lld ms", kEdits, timer.elapsed());
    }
};

QTEST_MAIN(TestModel)
#include "tst_model.moc"
