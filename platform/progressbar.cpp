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
    // The styles Qt offers on this desktop draw one continuous bar in either case; the
    // flag is kept because the layout stores it.
    m_smooth = on;
}
