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

#include <optional>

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

    // How large the window is drawn, in thousandths: 1000 as designed. Setting it lays a
    // window built from a layout out afresh, from the stored layout, with every font,
    // position and size at that zoom; what the controls hold stays.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    // The client area at a zoom, as the stored layout gives it, without laying anything out.
    QSize clientSizeAt(int zoom) const;

    // The zoom the user asks for (kept from one start to the next): the window is drawn at
    // it where its frame fits the screen, else at the largest zoom that fits. The user's
    // steps make the window's font a whole pixel larger or smaller: never past what the
    // screen holds with the whole frame, never below the design. A shown window grows and
    // shrinks about its centre and stays on the screen where the program places windows.
    // Each returns whether the window changed.
    int wantedZoom() const { return m_wantedZoom; }
    void setWantedZoom(int zoom);
    bool zoomIn();
    bool zoomOut();
    bool zoomReset();

    // Whether the window is sized and placed for its screen (HACKING.md, "The window's size
    // and place"). Its size is chosen before it is first shown, from the screen's free area
    // and the best frame known then, at the largest zoom up to the wanted one at which the
    // whole frame fits, never smaller than its design at one device pixel per pixel. Where
    // the program places windows (everywhere but under Wayland), the frame is centred then,
    // once: by the frame the X window manager tells, by none where no X window manager runs,
    // by the frame Windows gives, else by the frame assumed; a window manager that does not
    // offer to tell its frame (kwin) places the window itself. Corrected once at most, when
    // the real frame is first stated: fitted again, smaller, where that frame does not fit,
    // and centred again where it puts a window the program placed more than a pixel off the
    // centre; not at all once the user has pressed a key or a button in the window, touched
    // it or zoomed. After that the window manager and the user decide where it stands. A
    // Position other than poDesigned has the window placed so too, without fitting its size.
    bool keepsInsideScreen() const { return m_keepsInsideScreen; }
    void setKeepsInsideScreen(bool on);

protected:
    // Reads the layout from a file or resource, then maps it (designScale), orders the
    // tab chain and runs OnCreate. Raises EFormError for a layout that does not load.
    void initFromLayout(const QString &path);
    // The factors by which the stored layout is scaled onto the screen at a zoom. By
    // default the layout is scaled by the zoom alone.
    virtual TScaleFactor designScale(int zoom) const { return zoomFactor(zoom); }
    // A zoom as a scale factor for all three: across, down and the text.
    static TScaleFactor zoomFactor(int zoom)
    {
        return {zoom, Plat::kZoomDesigned, zoom, Plat::kZoomDesigned, zoom, Plat::kZoomDesigned};
    }
    // A font at a zoom: its family and style, and a size of whole pixels, as the toolkit lays
    // text out in whole pixels whatever size is asked.
    static QFont zoomedFont(const QFont &f, int zoom);
    void setVisible(bool visible) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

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
    int designFontPixels() const;
    // The frame the window has on the screen, as the window system states it; the one known
    // or assumed before it was shown where it states none.
    QMargins currentFrame() const;
    // Takes the largest zoom up to the wanted one at which the frame fits the screen.
    void fitScreen(const QMargins &margins);
    // Where the frame's corner goes, centred on the screen's free area.
    QPoint centredFrame(const QMargins &margins) const;
    // Puts the frame's corner there, by the client area's place inside the frame.
    void placeFrameAt(const QPoint &frame, const QMargins &margins);
    // Whether the program places the window (centred, and the zoom about its centre).
    bool placesItself() const;
    void correctOnce();
    // The placing ends: no correction any more, and no watching for the user's first press.
    void endPlacing();
    bool applyUserZoom(int zoom, bool onlyWhereItFits = true);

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
    bool m_leaveMaximised = false;

    int m_zoom = Plat::kZoomDesigned;
    QList<DesignedComponent> m_design;
    QSize m_designClientSize;
    QFont m_designFont;
    // The client size at zoom 1000, the smallest the window may be in device pixels.
    QSize m_designedSize;
    bool m_keepsInsideScreen = false;
    int m_wantedZoom = Plat::kZoomDesigned;
    // Placed once before the window is first shown, with the frame known or assumed then;
    // compared once with the real frame when the window system states it, and corrected
    // where that frame does not fit or puts the window off the centre (correctOnce), unless
    // the user has acted in the window by then; then left alone.
    enum class Placing { NotYet, AwaitingFrame, Done };
    Placing m_placing = Placing::NotYet;
    QMargins m_assumedFrame;
    bool m_frameKnown = false;
    bool m_systemPlaces = false;
    // The frame as the program last placed it, about whose centre a zoom grows, and where
    // the frame's corner went then.
    std::optional<QRect> m_zoomAnchor;
    QPoint m_zoomPlace;
};

namespace Plat
{

// Registers the layer's own controls with the class registry (formstream.h), so that a
// layout can create them: TPanel, TLabel, TEdit, TButton, TProgressBar. Called before the
// first layout is read, with the program's own classes beside them.
void registerPlatformClasses();

} // namespace Plat
