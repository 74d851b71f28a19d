// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A panel: a raised, button-coloured area that holds other controls and shows a centred
// caption beneath them. Aligned to the top, it spans the full width of its parent; other
// alignments are kept but not carried out.

#include "control.h"

#include <QFrame>
#include <QString>

class TPanel : public TControl<QWidget>
{
    Q_OBJECT
    PLAT_CONTROL_PROPERTIES
    Q_PROPERTY(Plat::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)

public:
    explicit TPanel(QWidget *AOwner);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    Plat::TAlign Align() const { return m_align; }
    void SetAlign(Plat::TAlign align);
    // An aligned panel keeps its alignment when the layout is scaled.
    void changeScale(const TScaleFactor &s) override;

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

    // Runs once, when the control's window is first made ready to be shown; a derived
    // panel lays itself out there.
    virtual void windowCreated() {}
    // Runs after every change of size, for a derived panel to follow it. The plain panel
    // does nothing here: no layout binds an OnResize handler, so the layer has none.
    virtual void resized() {}

private:
    void applyAlign();

    QString m_caption;
    Plat::TAlign m_align = Plat::alNone;
    QWidget *m_alignedTo = nullptr;
    bool m_windowCreated = false;
};
