// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon with Qt SVG's renderer, the way Qt's SVG icon engine draws it
// for a window at one device pixel per pixel, in the sizes of kIconPixmapSizes, into one
// file that the program carries as a resource (see windowicon.h for its layout). The
// renderer is the library the engine draws with, so the build needs the library only, not
// the engine's plugin (the test tst_windowicon compares the two where the plugin is
// installed). With a third file name it also writes the icon of the Windows program, an
// .ico file with a PNG picture in each of the sizes Windows shows (Explorer, the Start
// menu, the task bar).
// Usage: drawicon DRAWING OUTPUT [ICO]

#include "windowicon.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

namespace
{

// The sizes of the .exe's icon, in pixels square.
constexpr int kIcoSizes[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};

// The drawing at a size, as the icon engine draws it: scaled to fit the square with its
// proportions kept, onto transparent pixels. A null image where it cannot be drawn.
QImage drawn(QSvgRenderer &renderer, int size)
{
    QSize fitted = renderer.defaultSize();
    if (fitted.isEmpty())
        return {};
    fitted.scale(QSize(size, size), Qt::KeepAspectRatio);
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

template <typename T> void appendLittleEndian(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// An .ico file: a six-byte header, one sixteen-byte entry for each picture, then the
// pictures; since Windows Vista a picture may be a whole PNG file.
QByteArray icoFile(QSvgRenderer &renderer)
{
    QList<QByteArray> pictures;
    for (int size : kIcoSizes) {
        const QImage image = drawn(renderer, size);
        if (image.size() != QSize(size, size))
            return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return {};
        pictures.append(png);
    }
    QByteArray out;
    appendLittleEndian<quint16>(out, 0); // reserved
    appendLittleEndian<quint16>(out, 1); // an icon, not a cursor
    appendLittleEndian<quint16>(out, quint16(pictures.size()));
    quint32 offset = 6 + 16 * quint32(pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const int size = kIcoSizes[i];
        // A width or height of 256 is written as 0.
        out.append(char(size & 0xff));
        out.append(char(size & 0xff));
        out.append(char(0));                  // no palette
        out.append(char(0));                  // reserved
        appendLittleEndian<quint16>(out, 1);  // colour planes
        appendLittleEndian<quint16>(out, 32); // bits per pixel
        appendLittleEndian<quint32>(out, quint32(pictures[i].size()));
        appendLittleEndian<quint32>(out, offset);
        offset += quint32(pictures[i].size());
    }
    for (const QByteArray &png : pictures)
        out.append(png);
    return out;
}

bool writeFile(const char *name, const QByteArray &data)
{
    QFile out(QString::fromLocal8Bit(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size()) {
        std::fprintf(stderr, "drawicon: cannot write %s\n", name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: drawicon DRAWING OUTPUT [ICO]\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "drawicon: %s is no drawing Qt SVG can draw\n", argv[1]);
        return 1;
    }
    QByteArray pixels;
    for (int size : kIconPixmapSizes) {
        const QImage image = drawn(renderer, size);
        if (image.size() != QSize(size, size)) {
            std::fprintf(stderr, "drawicon: %s is not square; it cannot be drawn at %d pixels\n",
                         argv[1], size);
            return 1;
        }
        const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        for (int y = 0; y < size; ++y)
            pixels.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), size * 4);
    }
    if (!writeFile(argv[2], pixels))
        return 1;
    if (argc == 4) {
        const QByteArray ico = icoFile(renderer);
        if (ico.isEmpty()) {
            std::fprintf(stderr, "drawicon: %s could not be drawn for the .ico\n", argv[1]);
            return 1;
        }
        if (!writeFile(argv[3], ico))
            return 1;
    }
    return 0;
}
