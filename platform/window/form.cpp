// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "formstream.h"
#include "logging.h"
#include "screenarea.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

TForm::TForm(QWidget *AOwner) : TControl<QWidget>(AOwner)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void TForm::SetClientWidth(int w)
{
    setClientSize(QSize(w, height()));
}

void TForm::SetClientHeight(int h)
{
    setClientSize(QSize(width(), h));
}

void TForm::setClientSize(const QSize &size)
{
    if (hasFixedFrame())
        setFixedSize(size);
    else
        resize(size);
}

void TForm::SetColor(Plat::TColor c)
{
    m_color = c;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Plat::toQColor(c, this));
    setPalette(pal);
}

void TForm::SetBorderStyle(Plat::TFormBorderStyle s)
{
    m_borderStyle = s;
    applyFrame();
}

void TForm::applyFrame()
{
    if (hasFixedFrame()) {
        // A fixed frame: the window keeps its size. A dialog's frame asks for a title and a
        // close button alone; a window manager or a title bar may offer more (changeEvent).
        setFixedSize(size());
        if (m_borderStyle == Plat::bsDialog)
            setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TForm::scaleBy(const TScaleFactor &s)
{
    if (s.isIdentity())
        return;
    // The client area first, so that aligned components span the scaled width. Then
    // every component the form loaded, whichever control it is placed in; each scales
    // its place within its parent.
    setClientSize(QSize(s.x(ClientWidth()), s.y(ClientHeight())));
    scaleComponents(s);
}

void TForm::scaleComponents(const TScaleFactor &s)
{
    for (QObject *component : Plat::ownedComponents(this)) {
        auto *w = qobject_cast<QWidget *>(component);
        auto *scalable = dynamic_cast<TScalable *>(component);
        if (w && scalable && !w->isWindow())
            scalable->changeScale(s);
    }
}

namespace
{

int tabPosition(const QWidget *w)
{
    const QVariant v = w->property("TabOrder");
    return v.isValid() ? v.toInt() : -1;
}

// The controls inside container that take the focus by Tab, in tab order: its children
// by their tab positions (those without one keep the order they were placed in, after
// the others), each followed by the controls inside it.
void appendTabChain(const QWidget *container, QList<QWidget *> &chain)
{
    QList<QWidget *> children;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow())
            children.append(w);
    }
    std::stable_sort(children.begin(), children.end(), [](QWidget *a, QWidget *b) {
        const int ta = tabPosition(a), tb = tabPosition(b);
        return ta >= 0 && (tb < 0 || ta < tb);
    });
    for (QWidget *w : children) {
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w);
        appendTabChain(w, chain);
    }
}

} // namespace

// Qt keeps the focus order as a ring through the window and all its widgets, and orders
// only the widgets that take the focus by Tab; the window, which takes none, would stay
// wherever the order of creation left it. Yet the first control after the window is the
// one that Tab from the window and the window's first activation give the focus to. So
// for as long as the controls are ordered the window takes the focus by Tab too: the
// first control then follows the window, and the last comes before it.
void TForm::orderTabs()
{
    QList<QWidget *> chain;
    appendTabChain(this, chain);
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget *previous = this;
    for (QWidget *w : chain) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    setFocusPolicy(policy);
}

void TForm::initFromLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFormError(EFormError::Kind::Unreadable, 0,
                         QStringLiteral("Das Layout %1 lässt sich nicht lesen").arg(path));
    Plat::readForm(QString::fromUtf8(file.readAll()), this);
    recordDesign();
    scaleBy(designScale(m_zoom));
    m_designedSize = size();
    orderTabs();
    m_onCreate(this);
}

// A fixed frame offers no maximise, but a title bar that the window draws itself (Qt's
// on a Wayland desktop whose compositor draws none, such as GNOME's or weston's) has the
// button all the same, and a compositor maximises a window that cannot grow by moving
// it into a corner or by showing it as maximised. So the window leaves the maximised
// state again, and the compositor puts it back as it was. It leaves once it has painted
// itself maximised: the compositor takes the state on with that picture, and weston
// passes over a request to leave a state it has not yet taken on.
void TForm::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::WindowStateChange && hasFixedFrame() &&
        (windowState() & Qt::WindowMaximized)) {
        m_leaveMaximised = true;
        update();
    }
    QWidget::changeEvent(e);
}

bool TForm::event(QEvent *e)
{
    const bool done = TControl<QWidget>::event(e);
    if (e->type() == QEvent::Paint && m_leaveMaximised) {
        m_leaveMaximised = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                QWindow *w = windowHandle();
                if (w && (w->windowStates() & Qt::WindowMaximized))
                    w->setWindowStates(w->windowStates() & ~Qt::WindowMaximized);
            },
            Qt::QueuedConnection);
    }
    return done;
}

// A fixed frame keeps its size even where the toolkit gives it another: on Wayland, when
// the compositor hands the frame to the program after the window is shown (sway's
// "border csd"), the toolkit may fit the client area to the size the window had with no frame,
// shorter and narrower by the title bar and borders, and the compositor cuts off the rest. Put back
// after the event, as a resize from the program, which sends the compositor the size with the
// frame. Only under Wayland: an X window manager never takes the frame from the client area,
// and while it takes a window on, it may report the size the window had before the program
// sized it (Openbox, on a busy machine); the toolkit's resize then also sends the place it
// knows at that moment, the window's place inside the new frame, and the window would jump to
// the screen's corner.
void TForm::resizeEvent(QResizeEvent *e)
{
    const auto misfit = [this] {
        const QWindow *w = windowHandle();
        return !Plat::placesWindows() && hasFixedFrame() && isVisible() &&
               minimumSize() == maximumSize() && size() != minimumSize() && w &&
               !(w->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    };
    if (misfit()) {
        QMetaObject::invokeMethod(
            this,
            [this, misfit] {
                if (misfit()) {
                    qCDebug(lcPlussieren) << "the window's fixed size back from" << size();
                    resize(minimumSize());
                }
            },
            Qt::QueuedConnection);
    }
    QWidget::resizeEvent(e);
}

// What the layout set, before any scaling: a new zoom starts again from here, so that
// zooming twice rounds no more than zooming once.
void TForm::recordDesign()
{
    m_design.clear();
    m_designClientSize = size();
    m_designFont = font();
    for (QObject *component : Plat::ownedComponents(this)) {
        auto *w = qobject_cast<QWidget *>(component);
        if (!w || w->isWindow() || !dynamic_cast<TScalable *>(component))
            continue;
        m_design.append({w, w->geometry(), w->font(), w->testAttribute(Qt::WA_SetFont)});
    }
}

void TForm::setZoom(int zoom)
{
    zoom = qBound(1, zoom, Plat::kZoomLargest);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    if (!m_design.isEmpty())
        layOut();
}

QSize TForm::clientSizeAt(int zoom) const
{
    if (m_design.isEmpty())
        return size();
    const TScaleFactor s = designScale(zoom);
    return QSize(s.x(m_designClientSize.width()), s.y(m_designClientSize.height()));
}

// The fonts first, so that the components that size themselves by their text take their
// zoomed size, then every place and size from the stored layout.
void TForm::layOut()
{
    setFont(zoomedFont(m_designFont, m_zoom));
    for (const DesignedComponent &c : std::as_const(m_design)) {
        if (!c.widget)
            continue;
        if (c.ownFont)
            c.widget->setFont(zoomedFont(c.font, m_zoom));
        c.widget->setGeometry(c.geometry);
    }
    // The window takes its new size in one step, as the stored layout scaled.
    setClientSize(clientSizeAt(m_zoom));
    scaleComponents(designScale(m_zoom));
}

QFont TForm::zoomedFont(const QFont &f, int zoom)
{
    if (zoom == Plat::kZoomDesigned)
        return f;
    QFont zoomed(f);
    zoomed.setPixelSize(Plat::zoomedPixels(QFontInfo(f).pixelSize(), zoom));
    return zoomed;
}

int TForm::designFontPixels() const
{
    return QFontInfo(m_designFont).pixelSize();
}

void TForm::setKeepsInsideScreen(bool on)
{
    m_keepsInsideScreen = on;
}

void TForm::setWantedZoom(int zoom)
{
    m_wantedZoom = qBound(1, zoom, Plat::kZoomLargest);
    if (!m_keepsInsideScreen || !isVisible())
        setZoom(m_wantedZoom);
}

// The frame as the window system has it for a shown window; before that, or while it
// states none, the frame known or assumed when the window was first shown.
QMargins TForm::currentFrame() const
{
    const QWindow *w = windowHandle();
    if (w && isVisible() && m_placing != Placing::NotYet) {
        if (const std::optional<QMargins> stated = Plat::statedFrame(w))
            return *stated;
        return m_assumedFrame;
    }
    return Plat::frameBeforeShowing(w).margins;
}

void TForm::fitScreen(const QMargins &margins)
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s || m_design.isEmpty())
        return;
    const QRect room = Plat::roomIn(Plat::availableArea(s));
    const int zoom = Plat::fitZoom(
        m_wantedZoom, designFontPixels(), [this](int z) { return clientSizeAt(z); }, margins, room,
        s->devicePixelRatio(), m_designedSize);
    qCDebug(lcPlussieren) << "fitting the window: area" << Plat::availableArea(s) << "frame"
                          << margins << "wanted zoom" << m_wantedZoom << "zoom" << zoom;
    setZoom(zoom);
}

// The frame's top-left corner, centred on the screen's free area (less a pixel each side
// where it fits there).
QPoint TForm::centredFrame(const QMargins &margins) const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return pos();
    const QRect area = Plat::availableArea(s);
    const QSize frame = size().grownBy(margins);
    const QRect room = Plat::roomIn(area);
    return Plat::placeFrame(frame, Plat::frameFits(frame, room) ? room : area);
}

// The window is placed by its client area, inside the frame: the toolkit hands a position
// given with the client area's geometry to an X window manager with static gravity (the
// client area's place, ICCCM's WM_NORMAL_HINTS), and Windows takes it as the client
// area's too.
void TForm::placeFrameAt(const QPoint &frame, const QMargins &margins)
{
    qCDebug(lcPlussieren) << "placing the window's frame at" << frame << "size"
                          << size().grownBy(margins);
    m_zoomAnchor = QRect(frame, size().grownBy(margins));
    m_zoomPlace = frame;
    setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), size()));
}

bool TForm::placesItself() const
{
    return (m_keepsInsideScreen || m_position != Plat::poDesigned) && Plat::placesWindows();
}

// Where the window manager does not offer to tell its frame before the window is shown
// (kwin), it places the window itself, by the frame it draws. So a window that is to be
// placed is created without the stored layout's place, which the toolkit would otherwise
// hand the window manager as the place the program asks for; where the program places the
// window, it asks in showEvent, before the window is mapped.
void TForm::setVisible(bool visible)
{
    if (visible && m_placing == Placing::NotYet && placesItself() &&
        !testAttribute(Qt::WA_WState_Created))
        setAttribute(Qt::WA_Moved, false);
    TControl<QWidget>::setVisible(visible);
}

// Once, before the window is first mapped: the size from the best frame known then, and the
// place, centred by that frame; where the window manager does not offer to tell its frame
// before it maps the window, it places the window itself, by the frame it draws (kwin
// centres it).
void TForm::showEvent(QShowEvent *e)
{
    if (m_placing == Placing::NotYet) {
        m_placing = Placing::Done;
        QWindow *window = windowHandle();
        const Plat::TFrameGuess guess = Plat::frameBeforeShowing(window);
        m_assumedFrame = guess.margins;
        m_frameKnown = guess.known;
        m_systemPlaces = guess.systemPlaces;
        if (m_keepsInsideScreen)
            fitScreen(m_assumedFrame);
        if (placesItself()) {
            if (!m_systemPlaces)
                placeFrameAt(centredFrame(m_assumedFrame), m_assumedFrame);
            else
                qCDebug(lcPlussieren)
                    << "the window manager places the window; frame assumed" << m_assumedFrame;
            if (window) {
                m_placing = Placing::AwaitingFrame;
                // A key or a mouse button pressed in the window ends the placing: a window
                // that moves then could take the click away from what the pointer is on.
                window->installEventFilter(this);
            }
        }
    }
    QWidget::showEvent(e);
}

bool TForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == windowHandle() && m_placing == Placing::AwaitingFrame) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            qCDebug(lcPlussieren) << "the user acts: the window stays where it is";
            endPlacing();
            break;
        default:
            break;
        }
    }
    return TControl<QWidget>::eventFilter(watched, e);
}

// No correction after this: the window stands where it is until the user or the window
// manager moves it.
void TForm::endPlacing()
{
    m_placing = Placing::Done;
    if (QWindow *w = windowHandle())
        w->removeEventFilter(this);
}

// Once the window is on the screen and the window system states its frame (the window
// moves into its frame, or is painted), that frame is compared with the one the window was
// fitted and placed by. Where the frame at the size chosen is too large for the screen, the
// window is fitted again (smaller, where it keeps inside the screen) and centred by the real
// frame; where the program placed the window and the real frame puts it more than a pixel
// off the centre, it is centred once more; else, and where the window manager placed it,
// it stays. Never again after that, and not at all once the user has pressed a key or a
// button in the window, touched it or zoomed: later moves are the window manager's or the
// user's.
void TForm::correctOnce()
{
    if (m_placing != Placing::AwaitingFrame || !isVisible())
        return;
    QWindow *w = windowHandle();
    if (!w || !w->isExposed())
        return;
    const std::optional<QMargins> stated = Plat::statedFrame(w);
    // Where no window manager runs, nothing will put a frame around the window.
    if (!stated && !(m_frameKnown && m_assumedFrame.isNull()))
        return;
    const QMargins real = stated.value_or(QMargins());
    endPlacing();
    qCDebug(lcPlussieren) << "the real frame" << real << "assumed" << m_assumedFrame << "window"
                          << geometry();
    const QScreen *s = screen();
    if (!s)
        return;
    if (!Plat::frameFits(size().grownBy(real), Plat::roomIn(Plat::availableArea(s)))) {
        if (m_keepsInsideScreen)
            fitScreen(real);
        placeFrameAt(centredFrame(real), real);
        return;
    }
    if (m_systemPlaces)
        return;
    // The window manager put the client area where the program asked (all the measured ones
    // do), and its real frame around it. Not the place the toolkit holds now: while a window
    // manager takes the window on, the toolkit may hold the window's place inside the new
    // frame for a moment.
    const QPoint client = m_zoomPlace + QPoint(m_assumedFrame.left(), m_assumedFrame.top());
    const QPoint frame = client - QPoint(real.left(), real.top());
    const QPoint centred = centredFrame(real);
    if (std::abs(frame.x() - centred.x()) > 1 || std::abs(frame.y() - centred.y()) > 1) {
        placeFrameAt(centred, real);
        return;
    }
    m_zoomAnchor = QRect(frame, size().grownBy(real));
    m_zoomPlace = frame;
}

// A user's zoom: a larger one is refused where the frame would no longer fit the screen. A
// shown window keeps its centre where the program places windows, moved as little as it
// takes to stay on the screen. The centre is that of the frame as it was placed, for as long
// as the window stands where the program put it last: growing and shrinking back rounds the
// corner's place each time, and from the frame as it stands after each step it would walk a
// pixel up and to the left with every step there and back.
bool TForm::applyUserZoom(int zoom, bool onlyWhereItFits)
{
    zoom = qBound(1, zoom, Plat::kZoomLargest);
    if (zoom == m_zoom || m_design.isEmpty())
        return false;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QMargins margins = currentFrame();
    const QRect area = s ? Plat::availableArea(s) : QRect();
    const QRect room = Plat::roomIn(area);
    if (s && onlyWhereItFits && zoom > m_zoom &&
        !Plat::frameFits(clientSizeAt(zoom).grownBy(margins), room))
        return false;
    // The user's zoom ends the placing: the window stands where the user has seen it.
    if (m_placing == Placing::AwaitingFrame)
        endPlacing();
    const QRect before = geometry().marginsAdded(margins);
    m_wantedZoom = zoom;
    setZoom(zoom);
    QWindow *w = windowHandle();
    if (s && isVisible() && w && Plat::placesWindows()) {
        // About the frame as it was placed, for as long as it stands where it was put.
        const QRect anchor =
            m_zoomAnchor && before.topLeft() == m_zoomPlace ? *m_zoomAnchor : before;
        const QPoint place = Plat::growFrameAbout(anchor, size().grownBy(margins), room);
        w->setPosition(place + QPoint(margins.left(), margins.top()));
        m_zoomAnchor = anchor;
        m_zoomPlace = place;
    }
    return true;
}

bool TForm::zoomIn()
{
    return applyUserZoom(Plat::zoomStep(m_zoom, designFontPixels(), 1));
}

bool TForm::zoomOut()
{
    if (m_zoom <= Plat::kZoomDesigned)
        return false;
    return applyUserZoom(
        std::max(int(Plat::kZoomDesigned), Plat::zoomStep(m_zoom, designFontPixels(), -1)));
}

// Back to the window as designed, or as large as it can be where the design does not fit.
bool TForm::zoomReset()
{
    int zoom = Plat::kZoomDesigned;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (m_keepsInsideScreen && s && !m_design.isEmpty())
        zoom = Plat::fitZoom(
            zoom, designFontPixels(), [this](int z) { return clientSizeAt(z); }, currentFrame(),
            Plat::roomIn(Plat::availableArea(s)), s->devicePixelRatio(), m_designedSize);
    const bool changed = applyUserZoom(zoom, false);
    m_wantedZoom = Plat::kZoomDesigned;
    return changed;
}

void TForm::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    qCDebug(lcPlussieren) << "the window moved to" << e->pos() << "frame"
                          << (windowHandle() ? windowHandle()->frameMargins() : QMargins());
    correctOnce();
}

// Not while the window is being painted: it may change its size.
void TForm::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    if (m_placing == Placing::AwaitingFrame)
        QMetaObject::invokeMethod(this, &TForm::correctOnce, Qt::QueuedConnection);
}
