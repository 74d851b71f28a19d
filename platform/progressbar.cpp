#include "progressbar.h"

TProgressBar::TProgressBar(QWidget *AOwner) : TControl<QProgressBar>(AOwner)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    resize(150, 16);
}

// QProgressBar repaints at once when its value changes visibly, and a repaint paints
// everything else that waits to be painted in the window as well. A handler that moves
// the bar several times, as a whole addition does, would so paint the registers and
// fields once per move. With updates held back for the change, the bar is merely marked
// for the next paint, which draws its final position together with the rest.
void TProgressBar::SetPosition(int v)
{
    v = qBound(minimum(), v, maximum());
    if (v == value() || !updatesEnabled()) {
        setValue(v);
        return;
    }
    setUpdatesEnabled(false);
    setValue(v);
    setUpdatesEnabled(true); // marks the bar for repainting
}

void TProgressBar::SetMin(int v)
{
    const int pos = value();
    setMinimum(v);
    SetPosition(pos);
}

void TProgressBar::SetMax(int v)
{
    const int pos = value();
    setMaximum(v);
    SetPosition(pos);
}

void TProgressBar::SetSmooth(bool on)
{
    // The styles Qt offers on this desktop draw one continuous bar in either case; the
    // flag is kept because the layout stores it.
    m_smooth = on;
}
