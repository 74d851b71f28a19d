// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up: a minimal Qt Widgets window of a given client size with one
// label, one line edit and one push button. Usage: baseline [width height [same-fonts]];
// without a size it takes the adder window's size on a 96 dpi screen. With "same-fonts"
// the window asks for the fonts the adder window's layout names ("MS Sans Serif" at 13
// and 17 pixels, which fontconfig has to substitute), and the label shows the larger one,
// so that the cost of those font look-ups is on both sides.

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
constexpr int kLayoutFontPixels = 13;
constexpr int kLayoutTitlePixels = 17;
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
    if (argc >= 4 && QByteArray(argv[3]) == "same-fonts") {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(kLayoutFontPixels);
        window->setFont(font);
    }
    auto *label = new QLabel(QStringLiteral("Summanden:"), window);
    label->setGeometry(30, 70, 160, 24);
    if (argc >= 4 && QByteArray(argv[3]) == "same-fonts") {
        QFont big = window->font();
        big.setPixelSize(kLayoutTitlePixels);
        label->setFont(big);
    }
    auto *edit = new QLineEdit(QStringLiteral("0"), window);
    edit->setGeometry(30, 95, 150, 30);
    auto *button = new QPushButton(QStringLiteral("&Einzelschritt"), window);
    button->setGeometry(25, 455, 160, 31);
    new FirstPaintProbe(window);
    window->show();
    const int rc = app.exec();
    delete window;
    printPeakMemory();
    return rc;
}
