// One whole session of the adder window, start to close, for a run under a memory
// checker: type 10 and 7, add, close. Exits non-zero when the window does not add up.

#include "UAdd.h"

#include <QApplication>
#include <QTest>
#include <cstdio>

namespace
{

void retype(TEdit *ed, const QString &text)
{
    QTest::mouseClick(ed, Qt::LeftButton);
    QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ed, text);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    {
        TfrmAdd form(nullptr);
        form.show();
        form.activateWindow();
        QApplication::processEvents();
        retype(form.edS1, QStringLiteral("10"));
        retype(form.edS2, QStringLiteral("7"));
        QTest::mouseClick(form.btnAdd, Qt::LeftButton);
        QApplication::processEvents();
        if (form.edSum->Text() != QStringLiteral("17")) {
            std::fprintf(stderr, "sum field shows '%s', not 17\n", qPrintable(form.edSum->Text()));
            ++failures;
        }
        QTest::mouseClick(form.btnClose, Qt::LeftButton);
        QApplication::processEvents();
        if (form.isVisible()) {
            std::fprintf(stderr, "the window is still open after Beenden\n");
            ++failures;
        }
    }
    return failures;
}
