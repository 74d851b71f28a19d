// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's window icon: the drawing packaging/de.plussieren.Plussieren.svg. An X11
// window at one device pixel per pixel hands its window manager an icon that has no sizes
// of its own, as a drawing has none, in four sizes only; those four were drawn from the
// drawing by Qt's SVG icon engine when the program was built (adder/drawicon.cpp), so the
// program starts without loading the engine. Everywhere else (a higher scale; Wayland,
// where Qt may draw the icon in a title bar of its own) the icon is the drawing itself,
// which the engine draws at whatever size is asked. On Windows, whose Qt is built without
// the engine, the window always gets the four pixmaps.

#include <QIcon>

// The sizes, in pixels square and in this order, in which Qt's X11 window gives a window
// manager an icon without sizes of its own.
inline constexpr int kIconPixmapSizes[] = {16, 32, 64, 128};

// The drawing, as a resource of the program.
inline constexpr char kIconDrawing[] = ":/de.plussieren.Plussieren.svg";
// The four pixmaps drawn when the program was built, one after the other, each row by row
// with four bytes a pixel: red, green, blue and alpha, the colours premultiplied by alpha.
inline constexpr char kIconPixmaps[] = ":/de.plussieren.Plussieren.pixmaps";

// The drawing, drawn by Qt's icon engine for it.
QIcon drawingIcon();
// The four pixmaps drawn when the program was built, in the order of kIconPixmapSizes; a
// null icon where the build could not draw them.
QIcon pixmapIcon();
// The icon for the program's windows on a platform (Qt's name for it) whose screens have
// at most that device-pixel ratio; windowIcon() for this one.
QIcon windowIconFor(const QString &platform, qreal devicePixelRatio);
QIcon windowIcon();
