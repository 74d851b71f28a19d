// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "control.h"

#include "colors.h"

#include <QApplication>
#include <QPalette>

// Resolves a symbolic colour: the button and window entries follow the palette of the context
// widget, or the application's without one, while red, green, silver and white ignore both.
QColor Plat::toQColor(TColor color, const QWidget *context)
{
    const QPalette pal = context ? context->palette() : QApplication::palette();
    switch (color) {
    case clDefault:
    case clBtnFace:
        return pal.color(QPalette::Button);
    case clWindow:
        return pal.color(QPalette::Base);
    case clWindowText:
        return pal.color(QPalette::WindowText);
    case clRed:
        return Plat::kRed;
    case clGreen:
        return Plat::kGreen;
    case clSilver:
        return Plat::kSilver;
    case clWhite:
        return Plat::kWhite;
    }
    // Reached only by a value outside the enumeration, such as a cast integer, which gets the same
    // colour as clDefault.
    return pal.color(QPalette::Button);
}
