// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon with Qt's SVG icon engine, as the program would draw it at one
// device pixel per pixel, in the sizes of kIconPixmapSizes, into one file that the program
// carries as a resource (see windowicon.h for its layout). Without the engine it writes
// an empty file, and the program then draws the icon with the engine at run time.
// Usage: drawicon DRAWING OUTPUT

#include "windowicon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>

int main(int argc, char **argv)
{
    // Drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: drawicon DRAWING OUTPUT\n");
        return 2;
    }
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    QByteArray pixels;
    for (int size : kIconPixmapSizes) {
        // A ratio of 1 asks the engine for the pixmap itself, as the program's X11 window does.
        const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
        if (image.size() != QSize(size, size) ||
            image.format() != QImage::Format_ARGB32_Premultiplied) {
            std::fprintf(stderr,
                         "drawicon: Qt's SVG icon engine did not draw %s at %d pixels; "
                         "the program will draw its icon at run time\n",
                         argv[1], size);
            pixels.clear();
            break;
        }
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        for (int y = 0; y < size; ++y)
            pixels.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), size * 4);
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(pixels) != pixels.size()) {
        std::fprintf(stderr, "drawicon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
