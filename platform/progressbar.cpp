#include "progressbar.h"

TProgressBar::TProgressBar(QWidget *AOwner) : TControl<QProgressBar>(AOwner)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    resize(150, 16);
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
