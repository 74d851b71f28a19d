#include "form.h"

#include "formstream.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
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

void TForm::ScaleBy(int num, int den)
{
    if (num == den)
        return;
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        auto *scalable = dynamic_cast<TScalable *>(child);
        if (w && scalable && !w->isWindow())
            scalable->ChangeScale(num, den);
    }
    SetClientWidth(Scale(ClientWidth(), num, den));
    SetClientHeight(Scale(ClientHeight(), num, den));
}

void TForm::orderTabs()
{
    QList<QWidget *> components;
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && w->property("TabOrder").isValid())
            components.append(w);
    }
    std::stable_sort(components.begin(), components.end(), [](QWidget *a, QWidget *b) {
        return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
    });
    // A component that takes no focus itself passes it to the controls inside it.
    QList<QWidget *> chain;
    for (QWidget *w : components) {
        if (w->focusPolicy() & Qt::TabFocus) {
            chain.append(w);
            continue;
        }
        for (QWidget *inner : w->findChildren<QWidget *>())
            if (inner->focusPolicy() & Qt::TabFocus)
                chain.append(inner);
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm::InitFromLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFormError(0, QStringLiteral("Das Layout %1 lässt sich nicht lesen").arg(path));
    ReadForm(QString::fromUtf8(file.readAll()), this);
    int num = 1, den = 1;
    DesignScale(num, den);
    ScaleBy(num, den);
    orderTabs();
    m_onCreate(this);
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
