// The yardstick for start-up: a minimal Qt Widgets window of a given client size with one
// label, one line edit and one push button. Usage: baseline [width height]; without
// arguments it takes the adder window's size on a 96 dpi screen.

#include "probe.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace
{
constexpr int kDefaultWidth = 646;
constexpr int kDefaultHeight = 560;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int w = kDefaultWidth;
    int h = kDefaultHeight;
    if (argc >= 3) {
        w = QByteArray(argv[1]).toInt();
        h = QByteArray(argv[2]).toInt();
    }
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("Baseline"));
    window->setFixedSize(w, h);
    auto *label = new QLabel(QStringLiteral("Summanden:"), window);
    label->setGeometry(30, 70, 100, 20);
    auto *edit = new QLineEdit(QStringLiteral("0"), window);
    edit->setGeometry(30, 95, 150, 30);
    auto *button = new QPushButton(QStringLiteral("&Einzelschritt"), window);
    button->setGeometry(25, 455, 160, 31);
    new TFirstPaintProbe(window);
    window->show();
    const int rc = app.exec();
    delete window;
    printPeakMemory();
    return rc;
}
