// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// TfrmAdd is the program's one window: two 8-bit addend registers, a 9-bit carry and a
// 9-bit sum register with their decimal fields, and buttons that add the addends one bit
// position at a time, as a ripple-carry adder does, or all at once.

#include "UBitPanel.h"
#include "button.h"
#include "edit.h"
#include "form.h"
#include "label.h"
#include "panel.h"
#include "progressbar.h"

class QAction;

class TfrmAdd : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TBitPanel *bp1 MEMBER bp1 STORED false)
    Q_PROPERTY(TBitPanel *bp2 MEMBER bp2 STORED false)
    Q_PROPERTY(TBitPanel *bpC MEMBER bpC STORED false)
    Q_PROPERTY(TBitPanel *bpS MEMBER bpS STORED false)
    Q_PROPERTY(TEdit *edS1 MEMBER edS1 STORED false)
    Q_PROPERTY(TEdit *edS2 MEMBER edS2 STORED false)
    Q_PROPERTY(TEdit *edSum MEMBER edSum STORED false)
    Q_PROPERTY(TPanel *Panel1 MEMBER Panel1 STORED false)
    Q_PROPERTY(TLabel *Label1 MEMBER Label1 STORED false)
    Q_PROPERTY(TButton *btnSingleStep MEMBER btnSingleStep STORED false)
    Q_PROPERTY(TButton *btnAdd MEMBER btnAdd STORED false)
    Q_PROPERTY(TButton *btnClose MEMBER btnClose STORED false)
    Q_PROPERTY(TLabel *Label2 MEMBER Label2 STORED false)
    Q_PROPERTY(TLabel *Label3 MEMBER Label3 STORED false)
    Q_PROPERTY(TProgressBar *progBar MEMBER progBar STORED false)

public:
    // Number of steps of a whole addition: eight full-adder steps and the final carry.
    static constexpr int kSteps = 9;

    explicit TfrmAdd(QWidget *AOwner);

    TBitPanel *bp1 = nullptr;
    TBitPanel *bp2 = nullptr;
    TBitPanel *bpC = nullptr;
    TBitPanel *bpS = nullptr;
    TEdit *edS1 = nullptr;
    TEdit *edS2 = nullptr;
    TEdit *edSum = nullptr;
    TPanel *Panel1 = nullptr;
    TLabel *Label1 = nullptr;
    TButton *btnSingleStep = nullptr;
    TButton *btnAdd = nullptr;
    TButton *btnClose = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TProgressBar *progBar = nullptr;

    // The "Ziffern" view of all four registers (TBitPanel::digitView), switched by the
    // checkable entry "Ziffern" of each register's context menu. Off as designed.
    bool digitView() const;
    void setDigitView(bool on);
    QAction *digitViewAction() const { return m_digitViewAction; }

    // The next bit position to add; 9 once the addition is complete.
    int curBit() const { return FCurBit; }
    void SetCurBit(int N);
    void AddBit(int N);

public slots:
    void FormCreate(QObject *Sender);
    void edS12Change(QObject *Sender);
    void bp1Change(QObject *Sender);
    void bp2Change(QObject *Sender);
    void bpSChange(QObject *Sender);
    void btnSingleStepClick(QObject *Sender);
    void btnAddClick(QObject *Sender);
    void btnCloseClick(QObject *Sender);

signals:
    // The user switched the "Ziffern" view from a context menu (not when code sets it).
    void digitViewChosen(bool on);

protected:
    TScaleFactor designScale() const override;

private:
    void nameForScreenReaders();
    void addContextMenuEntries();

    // Width of one bit column, grid line included, where the layout was designed.
    static constexpr int kDesignColumnPitch = 24;
    // The vertical factor of the mapping, the same for every font.
    static constexpr int kVerticalNum = 5;
    static constexpr int kVerticalDen = 4;

    int FCurBit = 0;
    QAction *m_digitViewAction = nullptr;
    // The registers' column pitch at zoom 1000, which a smaller zoom is measured against.
    int m_designedPitch = kDesignColumnPitch;
};
