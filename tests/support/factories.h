#pragma once
// Fresh objects for each test case: a register on its own, a register placed on a host
// as on a form, and the adder window on screen.

#include <QWidget>
#include <memory>

class TBitPanel;
class TfrmAdd;

// A register of `bits` bits with no parent, so it has never been laid out.
std::unique_ptr<TBitPanel> makePanel(int bits = 8);

// A register placed at (10, 10) on a 600 x 200 host widget, as it is on a form; placing
// it lays it out. The host owns the panel.
struct PlacedPanel {
    std::unique_ptr<QWidget> host;
    TBitPanel *panel = nullptr;
};
PlacedPanel placePanel(int bits, bool color = true);

// The adder window, shown and active.
std::unique_ptr<TfrmAdd> makeWindow();
