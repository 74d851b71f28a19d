// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowicon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

QIcon drawingIcon()
{
    return QIcon(QString::fromLatin1(kIconDrawing));
}

QIcon pixmapIcon()
{
    const QResource pixmaps(QString::fromLatin1(kIconPixmaps));
    qsizetype expected = 0;
    for (int size : kIconPixmapSizes)
        expected += qsizetype(size) * size * 4;
    // The resource is stored uncompressed, so its data is the pixels themselves.
    if (!pixmaps.isValid() || pixmaps.compressionAlgorithm() != QResource::NoCompression ||
        pixmaps.size() != expected)
        return QIcon();
    QIcon icon;
    const uchar *data = pixmaps.data();
    for (int size : kIconPixmapSizes) {
        const QImage image(data, size, size, size * 4, QImage::Format_RGBA8888_Premultiplied);
        // The engine's own pixmaps hold this format; converting to it changes no value.
        icon.addPixmap(
            QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
        data += qsizetype(size) * size * 4;
    }
    return icon;
}

// Qt's X11 window asks an icon for its sizes; one made of pixmaps has theirs, the same
// four a drawing is asked for. Nothing else asks the window icon for a pixmap there at
// one device pixel per pixel. The Windows build's Qt has no SVG icon engine at all, so
// there the pixmaps are the only icon the window can have.
QIcon windowIconFor(const QString &platform, qreal devicePixelRatio)
{
    if ((platform == QLatin1String("xcb") && !(devicePixelRatio > 1.0)) ||
        platform == QLatin1String("windows")) {
        const QIcon pixmaps = pixmapIcon();
        if (!pixmaps.isNull())
            return pixmaps;
    }
    return drawingIcon();
}

QIcon windowIcon()
{
    return windowIconFor(QGuiApplication::platformName(), qGuiApp->devicePixelRatio());
}
