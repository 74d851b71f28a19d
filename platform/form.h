// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A top-level window built from a stored layout. Loading the layout creates the window's
// components, maps the design's pixels onto the screen, sets the tab order and then runs
// OnCreate.

#include "control.h"
#include "events.h"
#include "windowfit.h"

#include <QPointer>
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
    void scaleBy(int num, int den) { scaleBy(TScaleFactor{num, den, num, den}); }
    void scaleBy(const TScaleFactor &s);

    // How much smaller than designed the window is drawn, in thousandths: 1000 as
    // designed. Setting it lays a window built from a layout out afresh, from the stored
    // layout, with every font, position and size at that zoom; what the controls hold
    // stays.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);

    // Whether the window keeps its frame, title bar included, inside the screen's free
    // area: where the frame would leave it, the window is drawn at the largest zoom that
    // fits, never smaller than its design at one device pixel per pixel, and placed
    // inside; where it fits, nothing changes. Checked when the window is first shown and
    // again whenever its frame changes (a window manager adds it after the window
    // appears).
    bool fitsScreen() const { return m_fitScreen; }
    // How often the window is placed again where a window manager has put it back where it
    // stood before the program placed it, and its frame leaves the screen there.
    static constexpr int kMaxPlacedAgain = 8;
    void setFitsScreen(bool on);

protected:
    // Reads the layout from a file or resource, then maps it (designScale), orders the
    // tab chain and runs OnCreate. Raises EFormError for a layout that does not load.
    void initFromLayout(const QString &path);
    // The factors by which the stored layout is scaled onto the screen at the form's
    // zoom; the fonts are already zoomed when it is asked. By default the layout is
    // scaled by the zoom alone.
    virtual TScaleFactor designScale() const { return zoomFactor(); }
    // The zoom as a scale factor for all three: across, down and the text.
    TScaleFactor zoomFactor() const
    {
        return {m_zoom, Plat::kZoomDesigned, m_zoom, Plat::kZoomDesigned,
                m_zoom, Plat::kZoomDesigned};
    }
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void applyFrame();
    bool hasFixedFrame() const
    {
        return m_borderStyle == Plat::bsDialog || m_borderStyle == Plat::bsSingle;
    }
    void setClientSize(const QSize &size);
    void scaleComponents(const TScaleFactor &s);
    void orderTabs();
    void recordDesign();
    void layOut();
    QFont zoomedFont(const QFont &f) const;
    // Fits the window to its screen; true where it placed the window (it did not fit).
    bool fitScreen();
    bool placeAgainIfPutBack();
    void checkFrame();

    // A component as the layout placed it, before any scaling.
    struct DesignedComponent {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        bool ownFont = false;
    };

    Plat::TColor m_color = Plat::clBtnFace;
    Plat::TFormBorderStyle m_borderStyle = Plat::bsSizeable;
    Plat::TPosition m_position = Plat::poDesigned;
    int m_pixelsPerInch = 96;
    int m_textHeight = 16;
    TNotifyEvent m_onCreate;
    bool m_positioned = false;
    bool m_leaveMaximised = false;

    int m_zoom = Plat::kZoomDesigned;
    QList<DesignedComponent> m_design;
    QSize m_designClientSize;
    QFont m_designFont;
    // The client size at zoom 1000, the smallest the window may be in device pixels.
    QSize m_designedSize;
    bool m_fitScreen = false;
    // The frame margins the window was last fitted with; a change makes it fit again.
    QMargins m_fittedMargins;
    bool m_fitted = false;
    bool m_watchingActivation = false;
    // Where the window stood each time the program placed it elsewhere (client area), and
    // how often a window manager has since put it back there.
    QList<QPoint> m_placesLeft;
    int m_placedAgain = 0;
    bool m_placeAgainPending = false;
};
