#include "form.h"

#include "formstream.h"

#include <QFile>
#include <QGuiApplication>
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

void TForm::ScaleBy(const TScaleFactor &s)
{
    if (s.isIdentity())
        return;
    // The client area first, so that aligned components span the scaled width. Then
    // every component the form loaded, whichever control it is placed in; each scales
    // its place within its parent.
    setClientSize(QSize(s.x(ClientWidth()), s.y(ClientHeight())));
    for (QObject *component : Plat::ownedComponents(this)) {
        auto *w = qobject_cast<QWidget *>(component);
        auto *scalable = dynamic_cast<TScalable *>(component);
        if (w && scalable && !w->isWindow())
            scalable->ChangeScale(s);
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

void TForm::orderTabs()
{
    QList<QWidget *> chain;
    appendTabChain(this, chain);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm::initFromLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFormError(0, QStringLiteral("Das Layout %1 lässt sich nicht lesen").arg(path));
    Plat::readForm(QString::fromUtf8(file.readAll()), this);
    ScaleBy(designScale());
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

// A fixed frame keeps its size even where the toolkit gives it another: Qt 6.8 on Wayland,
// when the compositor hands the frame to the program after the window is shown (sway's
// "border csd"), fits the client area to the size the window had with no frame, shorter
// and narrower by the title bar and borders, and the compositor cuts off the rest. Put
// back after the event, as a resize from the program, which sends the compositor the size
// with the frame.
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

void TForm::showEvent(QShowEvent *e)
{
    if (!m_positioned) {
        m_positioned = true;
        if (m_position != Plat::poDesigned) {
            if (QScreen *screen =
                    this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
                QRect area = screen->availableGeometry();
                QRect frame = frameGeometry();
                frame.moveCenter(area.center());
                move(frame.topLeft());
            }
        }
    }
    QWidget::showEvent(e);
}
