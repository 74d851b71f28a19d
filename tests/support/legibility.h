// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What makes a register readable, measured on its pixels: luminance contrast as the WCAG
// defines it, the colours as eyes with protanopia or deuteranopia see them (Machado,
// Oliveira and Fernandes 2009, severity 1, applied to linear RGB), and the checks of the
// "Ziffern" view and of the focus frame on a rendered grid.

#include <QColor>
#include <QImage>
#include <QStringList>

class TBitPanel;
class TStringGrid;

enum class Vision { Normal, Protanopia, Deuteranopia };

// Relative luminance of a colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor &c);
// (lighter + 0.05) / (darker + 0.05), from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
// The colour as seen with the given colour vision.
QColor simulateVision(const QColor &c, Vision vision);
QImage simulateVision(const QImage &image, Vision vision);

// The least contrast a digit needs against its box: 4.5 for text with normal vision, and
// 3 (the WCAG figure for bold text of this size and for the parts of a control) for the
// simulated deficiencies.
constexpr double kTextContrast = 4.5;
constexpr double kSimulatedContrast = 3.0;
// The least contrast of the focus frame against what it borders.
constexpr double kFocusContrast = 3.0;

// What is wrong with the "Ziffern" view of a register, one line each (empty: nothing):
// `image` is its grid rendered in device pixels at `dpr`. Every value cell must show a
// digit inside its box, clear of the outline, in a colour that stands out from the box by
// kTextContrast, and by kSimulatedContrast as each deficiency sees it; the cells of one
// value must show the same digit and the two values different ones.
QStringList digitFaults(const TBitPanel *bp, const QImage &image, double dpr, Vision vision);

// What is wrong with the focus frame of a grid's current cell, rendered in `image` at
// `dpr` while the grid has the focus: it must run along all four edges of the cell, be
// one pixel (dpr device pixels) wide, dotted, and stand out by kFocusContrast from every
// colour it borders.
QStringList focusFrameFaults(const TStringGrid *g, const QImage &image, double dpr);
