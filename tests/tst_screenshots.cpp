// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/window.h"

#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QTest>
#include <memory>

// The README's screenshots are the window as it is drawn: rendered here at this scale
// (see CMakeLists.txt) in the states they show, the window matches them pixel for pixel.
// With PLUS_WRITE_SCREENSHOTS=DIR the renderings are written to DIR, under the names in
// docs/, to make new ones.
namespace
{

// Where the screenshots were drawn: the toolkit's own controls (fields, buttons, the
// progress bar) and the text look a little different with another Qt and its FreeType.
constexpr int kDrawnWithQtMinor = 4;

// Replaces a field's text as a user does; the field keeps the focus.
void retype(TEdit *ed, const QString &text)
{
    ed->setFocus();
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ed, text);
}

// What differs between two images' pixels; empty where none does. (The images' other
// attributes, such as a colour space a file names, do not count.)
QString describeDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("%1x%2 against %3x%4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    int n = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                box |= QRect(x, y, 1, 1);
            }
    if (n == 0)
        return QString();
    return QStringLiteral("%1 pixels differ, within %2,%3 %4x%5")
        .arg(n)
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

} // namespace

class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void windowLooksAsInTheReadme_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("sum");
        QTest::addColumn<bool>("digits");
        QTest::newRow("start") << "screenshot-start" << false << false;
        QTest::newRow("10 + 7") << "screenshot-10plus7" << true << false;
        QTest::newRow("10 + 7 with digits") << "screenshot-10plus7-ziffern" << true << true;
    }
    void windowLooksAsInTheReadme()
    {
        QFETCH(QString, name);
        QFETCH(bool, sum);
        QFETCH(bool, digits);
        auto f = std::make_unique<TfrmAdd>(nullptr);
        f->setDigitView(digits);
        QVERIFY(showWindow(f.get()));
        if (sum) {
            // As a user adds: the second field keeps the focus.
            retype(f->edS1, QStringLiteral("10"));
            retype(f->edS2, QStringLiteral("7"));
            f->btnAdd->click();
            QCOMPARE(f->edSum->Text(), QStringLiteral("17"));
        } else if (QWidget *focus = QApplication::focusWidget()) {
            // At start nothing shows the focus.
            focus->clearFocus();
        }
        // The field's cursor blinks; the screenshots show it off, as a field that cannot
        // be edited draws it.
        f->edS2->setReadOnly(true);
        const QPixmap pm = f->grab();
        f->edS2->setReadOnly(false);
        const int scale = qRound(pm.devicePixelRatio());
        const QString file =
            name + (scale == 1 ? QString() : QStringLiteral("-%1x").arg(scale)) + ".png";
        const QImage shown = pm.toImage().convertToFormat(QImage::Format_RGB32);
        const QString out = qEnvironmentVariable("PLUS_WRITE_SCREENSHOTS");
        if (!out.isEmpty())
            QVERIFY(shown.save(QDir(out).filePath(file)));

        const QString path = QStringLiteral(PLUS_SOURCE_DIR "/docs/") + file;
        const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable(path + " does not load"));
        if (QLibraryInfo::version().majorVersion() != 6 ||
            QLibraryInfo::version().minorVersion() != kDrawnWithQtMinor)
            QSKIP(qPrintable(QStringLiteral("the screenshots were drawn with Qt 6.%1; this is %2")
                                 .arg(kDrawnWithQtMinor)
                                 .arg(QLibraryInfo::version().toString())));
        const QString difference = describeDifference(shown, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(file + ": " + difference));
    }
};

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
