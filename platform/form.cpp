// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "formstream.h"
#include "logging.h"

#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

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
    scaleBy(designScale());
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
    zoom = qBound(1, zoom, Plat::kZoomDesigned);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    if (!m_design.isEmpty())
        layOut();
}

// The fonts first, so that the scale factors are taken from the zoomed fonts (a column of
// the registers is as wide as its text), then every place and size from the stored
// layout.
void TForm::layOut()
{
    setFont(zoomedFont(m_designFont));
    for (const DesignedComponent &c : std::as_const(m_design)) {
        if (!c.widget)
            continue;
        if (c.ownFont)
            c.widget->setFont(zoomedFont(c.font));
        c.widget->setGeometry(c.geometry);
    }
    // The window takes its new size in one step, as the stored layout scaled.
    const TScaleFactor s = designScale();
    setClientSize(QSize(s.x(m_designClientSize.width()), s.y(m_designClientSize.height())));
    scaleComponents(s);
}

// A zoomed font keeps its family and style; its size is a whole number of pixels, as the
// toolkit lays text out in whole pixels whatever size is asked.
QFont TForm::zoomedFont(const QFont &f) const
{
    if (m_zoom == Plat::kZoomDesigned)
        return f;
    QFont zoomed(f);
    zoomed.setPixelSize(Plat::zoomedPixels(QFontInfo(f).pixelSize(), m_zoom));
    return zoomed;
}

void TForm::setFitsScreen(bool on)
{
    m_fitScreen = on;
    m_fitted = false;
    if (on && isVisible())
        fitScreen();
}

namespace
{

// The frame as the window system has it now. The window's own handle asks for it afresh
// when the window manager has changed it; the widget's idea of its frame is updated only
// when the window moves, and a window manager may frame a window without moving it.
QMargins frameMargins(const QWidget *w)
{
    if (const QWindow *window = w->windowHandle())
        return window->frameMargins();
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

// Each step makes the window's font a pixel smaller at least; no font has more pixels.
constexpr int kMaxFitSteps = 64;

} // namespace

bool TForm::fitScreen()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QMargins margins = frameMargins(this);
    qCDebug(lcPlussieren) << "fitting the window: frame" << margins << "window" << geometry()
                          << "shown" << (windowHandle() && windowHandle()->isVisible());
    // While a window manager puts its frame around the window, the window system may
    // report a frame that is none (an edge inside the window); the frame it then settles
    // on comes with a later event.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return false;
    m_fittedMargins = margins;
    m_fitted = true;
    const QPoint before = geometry().topLeft();
    const QRect area = screen->availableGeometry();
    if (area.contains(geometry().marginsAdded(margins)))
        return false;
    // The screen's area and the frame are known here to the nearest pixel, and a pixel
    // may be more than one device pixel: a pixel to spare on each side keeps the frame
    // inside whichever way they were rounded.
    const QRect room = area.width() > 2 && area.height() > 2 ? area.adjusted(1, 1, -1, -1) : area;
    if (!m_design.isEmpty()) {
        const qreal ratio = screen->devicePixelRatio();
        const int fontPixels = QFontInfo(m_designFont).pixelSize();
        // The window is never drawn smaller, in device pixels, than its design at one
        // device pixel per pixel.
        auto smallerThanDesign = [&] {
            return width() * ratio < m_designedSize.width() - 0.5 ||
                   height() * ratio < m_designedSize.height() - 0.5;
        };
        for (int step = 0; step < kMaxFitSteps; ++step) {
            const int next = Plat::zoomToFit(m_zoom, size(), margins, room, fontPixels);
            if (next == m_zoom)
                break;
            const int previous = m_zoom;
            setZoom(next);
            if (smallerThanDesign()) {
                setZoom(previous);
                break;
            }
        }
    }
    const QSize frame = size().grownBy(margins);
    const QPoint place = Plat::placeFrame(frame, Plat::frameFits(frame, room) ? room : area);
    // Once the window is on the screen, its handle places its client area inside the frame
    // the window system has now; before, the widget's own place is what it will be shown
    // at. (Asked to place the frame, a window manager may take the point for the client
    // area's, as Openbox does with a window that was shown before its frame was known.)
    QWindow *window = windowHandle();
    qCDebug(lcPlussieren) << "placing the window's frame at" << place << "size" << size();
    if (place != before - QPoint(margins.left(), margins.top()) && !m_placesLeft.contains(before))
        m_placesLeft.append(before);
    if (window && window->isVisible())
        window->setPosition(place + QPoint(margins.left(), margins.top()));
    else
        move(place);
    return true;
}

void TForm::showEvent(QShowEvent *e)
{
    // A window drawn smaller to fit the screen takes its size before it is first placed, so
    // that the window system is told one place before the window appears: told two (the
    // centre of the window as designed, then the place of the smaller one), a window manager
    // under load was seen to keep the first with the second's size, half off the screen.
    bool placed = false;
    if (m_fitScreen && !m_fitted)
        placed = fitScreen();
    if (!m_positioned) {
        m_positioned = true;
        if (m_position != Plat::poDesigned && !placed) {
            if (QScreen *screen =
                    this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
                QRect area = screen->availableGeometry();
                QRect frame = frameGeometry();
                frame.moveCenter(area.center());
                move(frame.topLeft());
            }
        }
    }
    if (m_fitScreen && !m_watchingActivation) {
        if (QWindow *window = windowHandle()) {
            m_watchingActivation = true;
            connect(window, &QWindow::activeChanged, this, &TForm::checkFrame,
                    Qt::QueuedConnection);
        }
    }
    QWidget::showEvent(e);
}

// A window manager frames the window after it appears, before the window is first
// painted or activated, or with the move that follows; then the window is fitted again,
// with its whole frame. Moves that leave the frame as it was (the user dragging the window)
// change nothing.
void TForm::checkFrame()
{
    if (placeAgainIfPutBack())
        return;
    if (m_fitScreen && isVisible() && (!m_fitted || frameMargins(this) != m_fittedMargins))
        fitScreen();
}

// A window manager may put the window back where it stood before the program placed it,
// or keep it there, having read that place before the program's move (Openbox under load
// does, with the new size at the old place): where the frame then leaves the screen, the
// window is placed again, a few times at most, so that the two never take turns for ever.
// Other places (the user dragging the window) stand.
bool TForm::placeAgainIfPutBack()
{
    // Before its frame is known, the window's place is its client area's and its frame's
    // alike; a window manager puts back the one or the other.
    if (!m_fitScreen || !m_fitted || !isVisible() || m_placedAgain >= kMaxPlacedAgain ||
        !(m_placesLeft.contains(geometry().topLeft()) ||
          m_placesLeft.contains(frameGeometry().topLeft())))
        return false;
    // A frame that cannot fit the screen at all is left where the window manager keeps
    // it: Openbox keeps such a window's client area at its own place and moves it back
    // there after every move the program asks for.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect frame = geometry().marginsAdded(frameMargins(this));
    if (!screen || screen->availableGeometry().contains(frame) ||
        !Plat::frameFits(frame.size(), screen->availableGeometry()))
        return false;
    // Placed once the move that brought it there is done (a move asked for inside it is
    // lost), and once for any number of looks before then.
    if (!m_placeAgainPending) {
        m_placeAgainPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_placeAgainPending = false;
                if (m_placedAgain < kMaxPlacedAgain) {
                    ++m_placedAgain;
                    fitScreen();
                }
            },
            Qt::QueuedConnection);
    }
    return true;
}

// On X11 a window manager tells the frame it has put around the window in a property of
// the window (_NET_FRAME_EXTENTS), and may do so with no move, paint or activation to
// follow, when it keeps the window where it was asked to be. So every change of one of the
// window's properties has the frame checked again, once the toolkit has taken note of it.
// The event's first byte is its X protocol type; 28 is PropertyNotify.
bool TForm::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    constexpr quint8 kXPropertyNotify = 28;
    if (m_fitScreen && eventType == "xcb_generic_event_t" &&
        (*static_cast<const quint8 *>(message) & 0x7f) == kXPropertyNotify)
        QMetaObject::invokeMethod(this, &TForm::checkFrame, Qt::QueuedConnection);
    return TControl<QWidget>::nativeEvent(eventType, message, result);
}

void TForm::moveEvent(QMoveEvent *e)
{
    QWidget::moveEvent(e);
    qCDebug(lcPlussieren) << "the window moved to" << e->pos() << "frame" << frameMargins(this);
    checkFrame();
}

// Not while the window is being painted: it may change its size.
void TForm::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    if (m_fitScreen)
        QMetaObject::invokeMethod(this, &TForm::checkFrame, Qt::QueuedConnection);
}
