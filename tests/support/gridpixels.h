// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The pixel rules of the registers' grids, read from a picture of the window in device
// pixels: every grid line and box outline solid silver, as wide as the same logical width
// everywhere, meeting the frame, the header cells and the boxes without a pixel of any
// other colour between them. The picture may be the window's own rendering (grab()) or
// a screenshot from a compositor, with the window's top left corner anywhere in it.
//
//   GridPixels px(image, origin, dpr, form);
//   const QString fault = px.valueRow(form->bp1);   // empty when the rule holds

#include <QImage>
#include <QList>
#include <QPalette>
#include <QPoint>
#include <QString>

class QWidget;
class TBitPanel;
class TStringGrid;

class GridPixels
{
public:
    // image: device pixels; origin: where the window's top left corner lies in it;
    // dpr: device pixels per logical pixel; window: the window the grids belong to.
    GridPixels(const QImage &image, QPoint origin, qreal dpr, const QWidget *window);

    // Each returns what breaks the rule, or an empty string when it holds.
    // Across the value row: outline, box, outline, grid line, outline, ..., the frame's
    // two bands on each side.
    QString valueRow(const TBitPanel *bp) const;
    // Across the header row, below the weights' digits: header cells and one-pixel lines.
    QString headerRow(const TBitPanel *bp) const;
    // Down through every bit, right of its weight: header, line and outline, the box,
    // outline and line.
    QString columns(const TBitPanel *bp) const;

    // The device pixels across the middle of the value row, frame included, as runs:
    // "160,160,160x2 ... 192,192,192x3 0,128,0x26 ...".
    QString valueRowRuns(const TBitPanel *bp) const;

    struct Run {
        QRgb colour;
        int length;
    };
    static QString describe(const QList<Run> &runs);

private:
    bool integerScale() const;
    bool widthFits(int deviceWidth, int logical) const;
    int device(qreal v) const;
    QList<Run> runs(const TStringGrid *g, bool horizontal, int at) const;
    QList<Run> insideFrame(const TStringGrid *g, bool horizontal, int at, QString &fault) const;

    QImage m_image;
    QPoint m_origin;
    qreal m_dpr;
    const QWidget *m_window;
};
