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
    m_smooth = on;
    // A continuous bar: the style's chunked look is turned off through the style sheet
    // only where blocks were asked for; Fusion draws a continuous bar already.
    update();
}
