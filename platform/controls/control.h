// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The common ground of the component layer's controls: an owner that frees the control
// with itself, a parent that is set apart from the owner, and the published geometry,
// tab position and font that every control stores in a layout.

#include "ownership.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QWidget>

// Enumerations shared by the controls, published for layout storage.
namespace Plat
{
Q_NAMESPACE

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TColor { clDefault, clBtnFace, clWindow, clWindowText, clRed, clGreen, clSilver, clWhite };
Q_ENUM_NS(TColor)

enum TPosition { poDesigned, poDesktopCenter, poScreenCenter };
Q_ENUM_NS(TPosition)

enum TFormBorderStyle { bsSizeable, bsDialog, bsSingle, bsNone };
Q_ENUM_NS(TFormBorderStyle)

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)

// The colour a TColor stands for on this desktop.
QColor toQColor(TColor color, const QWidget *context = nullptr);

} // namespace Plat

// How a form maps the stored layout onto the screen: horizontal positions and sizes are
// multiplied by xNum / xDen, vertical ones by yNum / yDen, each rounded to the nearest
// pixel. Sizes that follow the text rather than the layout, such as a grid's row height,
// are multiplied by textNum / textDen: 1 as designed, less where the window is drawn
// smaller to fit the screen (the form scales the fonts themselves).
struct TScaleFactor {
    int xNum = 1;
    int xDen = 1;
    int yNum = 1;
    int yDen = 1;
    int textNum = 1;
    int textDen = 1;

    bool isIdentity() const { return xNum == xDen && yNum == yDen && textNum == textDen; }
    int x(int v) const { return scale(v, xNum, xDen); }
    int y(int v) const { return scale(v, yNum, yDen); }
    int text(int v) const { return scale(v, textNum, textDen); }
    static int scale(int v, int num, int den) { return (v * num + den / 2) / den; }
};

// What a form asks of the components it loaded when it maps the stored layout onto the
// screen: each scales its position and size.
class TScalable
{
public:
    virtual ~TScalable() = default;
    virtual void changeScale(const TScaleFactor &s) = 0;
};

// Base of every control: Base is the Qt widget it is built on.
template <class Base> class TControl : public Base, public TScalable
{
public:
    // A control is created without a parent; whoever places it calls placeIn.
    explicit TControl(QWidget *AOwner) : Base(nullptr)
    {
        if (AOwner)
            Plat::adoptComponent(AOwner, this);
    }

    // Makes parent the control's parent widget and shows the control in it, as a placed
    // control is shown with its parent. Ownership stays with the owner.
    void placeIn(QWidget *parent)
    {
        this->setParent(parent);
        if (parent)
            this->show();
    }

    int Left() const { return this->x(); }
    void SetLeft(int v) { this->move(v, this->y()); }
    int Top() const { return this->y(); }
    void SetTop(int v) { this->move(this->x(), v); }
    int Width() const { return this->width(); }
    void SetWidth(int v) { this->resize(v, this->height()); }
    int Height() const { return this->height(); }
    void SetHeight(int v) { this->resize(this->width(), v); }

    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int v) { m_tabOrder = v; }

    QFont Font() const { return this->font(); }
    void SetFont(const QFont &f) { this->setFont(f); }
    void changeScale(const TScaleFactor &s) override
    {
        this->setGeometry(s.x(Left()), s.y(Top()), s.x(Width()), s.y(Height()));
    }

private:
    int m_tabOrder = -1;
};

// Declares the published properties every control has, in their stored order.
#define PLAT_CONTROL_PROPERTIES                                                                    \
    Q_PROPERTY(int Left READ Left WRITE SetLeft)                                                   \
    Q_PROPERTY(int Top READ Top WRITE SetTop)                                                      \
    Q_PROPERTY(int Width READ Width WRITE SetWidth)                                                \
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
