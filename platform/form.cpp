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
        // A fixed frame: the window cannot be resized, minimised or maximised.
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
// frame.
void TForm::resizeEvent(QResizeEvent *e)
{
    const auto misfit = [this] {
        const QWindow *w = windowHandle();
        return hasFixedFrame() && isVisible() && minimumSize() == maximumSize() &&
               size() != minimumSize() && w &&
               !(w->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    };
    if (misfit()) {
        QMetaObject::invokeMethod(
            this,
            [this, misfit] {
                if (misfit())
                    resize(minimumSize());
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
    m_keepInsideScreen = on;
}

void TForm::setWantedZoom(int zoom)
{
    m_wantedZoom = qBound(1, zoom, Plat::kZoomLargest);
    if (!m_keepInsideScreen || !isVisible())
        setZoom(m_wantedZoom);
}

// The frame as the window system has it now, where the toolkit knows it; else the frame a
// window of this window system is assumed to get (screenarea.h).
QMargins TForm::frameOrEstimate(bool *told) const
{
    const QWindow *w = windowHandle();
    const QMargins m = w ? w->frameMargins() : QMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0 || m.isNull()) {
        if (!Plat::placesWindows())
            return Plat::estimatedFrame();
        // A window manager under X11 draws its frame in device pixels; asked, it tells the
        // frame before the window is shown.
        const std::optional<QMargins> answer =
            QGuiApplication::platformName() == QLatin1String("xcb") && w && !w->isVisible()
                ? Plat::x11FrameExtents(w)
                : std::nullopt;
        if (told)
            *told = answer.has_value();
        const QMargins estimate = answer.value_or(Plat::estimatedFrame());
        const QScreen *s = screen();
        const qreal ratio = s ? s->devicePixelRatio() : 1.0;
        const auto logical = [ratio](int v) { return int(std::ceil(v / ratio)); };
        return QMargins(logical(estimate.left()), logical(estimate.top()),
                        logical(estimate.right()), logical(estimate.bottom()));
    }
    return m;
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

void TForm::placeCentred(const QMargins &margins, bool frameTold)
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = Plat::availableArea(s);
    const QSize frame = size().grownBy(margins);
    const QRect room = Plat::roomIn(area);
    const QPoint place = Plat::placeFrame(frame, Plat::frameFits(frame, room) ? room : area);
    qCDebug(lcPlussieren) << "placing the window's frame at" << place << "size" << frame;
    // Before the window is shown, a window manager that has told its frame puts the frame
    // where it is asked to; others were seen to take that place for the client area's
    // (kwin), so they are given the client area's place inside the frame assumed.
    const QPoint client = place + QPoint(margins.left(), margins.top());
    QWindow *w = windowHandle();
    if (w && w->isVisible())
        w->setPosition(client);
    else if (frameTold)
        move(place);
    else
        setGeometry(QRect(client, size()));
}

void TForm::showEvent(QShowEvent *e)
{
    if (m_placing == Placing::NotYet) {
        m_placing = Placing::Done;
        bool told = false;
        m_assumedFrame = frameOrEstimate(&told);
        if (m_keepInsideScreen)
            fitScreen(m_assumedFrame);
        if ((m_keepInsideScreen || m_position != Plat::poDesigned) && Plat::placesWindows()) {
            placeCentred(m_assumedFrame, told);
            m_placing = Placing::AwaitingFrame;
            if (QWindow *window = windowHandle())
                connect(window, &QWindow::activeChanged, this, &TForm::correctOnce,
                        Qt::QueuedConnection);
        }
    }
    QWidget::showEvent(e);
}

// The window manager puts its frame around the window as it shows it. The first time the
// frame is known once the window is on the screen (the window moves into its frame, is
// activated, or is painted), the window is fitted and centred once more where that frame
// is not the one assumed, or where the window manager has not put the frame where it was
// asked to. Never again after that: later moves are the window manager's or the user's.
void TForm::correctOnce()
{
    if (m_placing != Placing::AwaitingFrame || !isVisible())
        return;
    const QWindow *w = windowHandle();
    if (!w)
        return;
    const QMargins real = w->frameMargins();
    // While a window manager puts its frame on, the window system may report a frame that
    // is none (an edge inside the window).
    if (real.left() < 0 || real.top() < 0 || real.right() < 0 || real.bottom() < 0)
        return;
    // No frame yet: it comes with a later event, unless the window manager has taken the
    // window on without one (it is active then). And not before the window is on the
    // screen: until it has mapped the window, a window manager is still placing it itself
    // (kwin was seen to pass over a move asked for then).
    if ((real.isNull() && !w->isActive()) || !w->isExposed())
        return;
    m_placing = Placing::Done;
    qCDebug(lcPlussieren) << "the real frame" << real << "assumed" << m_assumedFrame << "window"
                          << geometry();
    if (real != m_assumedFrame && m_keepInsideScreen)
        fitScreen(real);
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect area = Plat::availableArea(s);
    const QRect frame = geometry().marginsAdded(real);
    const QRect room = Plat::roomIn(area);
    const QPoint place =
        Plat::placeFrame(frame.size(), Plat::frameFits(frame.size(), room) ? room : area);
    if ((frame.topLeft() - place).manhattanLength() > 1)
        placeCentred(real);
}

// A user's zoom: a larger one is refused where the frame would no longer fit the screen. A shown
// window keeps its centre where the program places windows, moved as little as it takes to stay on
// the screen.
bool TForm::applyUserZoom(int zoom, bool onlyWhereItFits)
{
    zoom = qBound(1, zoom, Plat::kZoomLargest);
    if (zoom == m_zoom || m_design.isEmpty())
        return false;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QMargins margins = frameOrEstimate();
    const QRect area = s ? Plat::availableArea(s) : QRect();
    const QRect room = Plat::roomIn(area);
    if (s && onlyWhereItFits && zoom > m_zoom &&
        !Plat::frameFits(clientSizeAt(zoom).grownBy(margins), room))
        return false;
    const QRect before = geometry().marginsAdded(margins);
    m_wantedZoom = zoom;
    setZoom(zoom);
    QWindow *w = windowHandle();
    if (s && isVisible() && w && Plat::placesWindows()) {
        const QPoint place = Plat::growFrameAbout(before, size().grownBy(margins), room);
        w->setPosition(place + QPoint(margins.left(), margins.top()));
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
bool TForm::zoomToDesign()
{
    int zoom = Plat::kZoomDesigned;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (m_keepInsideScreen && s && !m_design.isEmpty())
        zoom = Plat::fitZoom(
            zoom, designFontPixels(), [this](int z) { return clientSizeAt(z); }, frameOrEstimate(),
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
