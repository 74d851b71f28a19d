#pragma once
// The adder window on screen, as the window tests and the benchmarks start from it.
//
//   auto f = makeWindow();
//   QVERIFY(f);
//
//   TfrmAdd f(nullptr);
//   f.setZoom(zoom);          // what has to be set before the window is shown
//   QVERIFY(showWindow(&f));

#include <memory>

class QWidget;
class TfrmAdd;

// Shows a window and asks for it to be the active one, then waits until the window
// system has exposed it, so that it is drawn and takes input. False when that did not
// happen within QTest's usual wait.
[[nodiscard]] bool showWindow(QWidget *window);

// A new adder window, shown as showWindow shows it; null when it was not exposed.
std::unique_ptr<TfrmAdd> makeWindow();
