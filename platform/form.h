#pragma once
// A top-level window built from a stored layout. Loading the layout creates the window's
// components, maps the design's pixels onto the screen, sets the tab order and then runs
// OnCreate.

#include "control.h"
#include "events.h"

#include <QWidget>

class TForm : public TControl<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(Plat::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(Plat::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)
    Q_PROPERTY(Plat::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)
    Q_PROPERTY(int TextHeight READ TextHeight WRITE SetTextHeight)

public:
    explicit TForm(QWidget *AOwner);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &c) { setWindowTitle(c); }
    int ClientWidth() const { return width(); }
    void SetClientWidth(int w);
    int ClientHeight() const { return height(); }
    void SetClientHeight(int h);
    Plat::TColor Color() const { return m_color; }
    void SetColor(Plat::TColor c);
    Plat::TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(Plat::TFormBorderStyle s);
    Plat::TPosition Position() const { return m_position; }
    void SetPosition(Plat::TPosition p) { m_position = p; }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int v) { m_pixelsPerInch = v; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int v) { m_textHeight = v; }
    TNotifyEvent OnCreate() const { return m_onCreate; }
    void SetOnCreate(const TNotifyEvent &h) { m_onCreate = h; }

    // Maps the design's pixels onto the screen: every component the form owns, also one
    // placed inside another, scales its position and size, and the client area scales
    // with them.
    void ScaleBy(int num, int den) { ScaleBy(TScaleFactor{num, den, num, den}); }
    void ScaleBy(const TScaleFactor &s);

    void Close() { close(); }

protected:
    // Reads the layout from a file or resource, then maps it (designScale), orders the
    // tab chain and runs OnCreate. Raises EFormError for a layout that does not load.
    void initFromLayout(const QString &path);
    // The factors by which the stored layout is scaled onto the screen.
    virtual TScaleFactor designScale() const { return {}; }
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void applyFrame();
    bool hasFixedFrame() const
    {
        return m_borderStyle == Plat::bsDialog || m_borderStyle == Plat::bsSingle;
    }
    void setClientSize(const QSize &size);
    void orderTabs();

    Plat::TColor m_color = Plat::clBtnFace;
    Plat::TFormBorderStyle m_borderStyle = Plat::bsSizeable;
    Plat::TPosition m_position = Plat::poDesigned;
    int m_pixelsPerInch = 96;
    int m_textHeight = 16;
    TNotifyEvent m_onCreate;
    bool m_positioned = false;
    bool m_leaveMaximised = false;
};
