// The program exactly as adder/main.cpp starts it, plus a probe that reports the first
// completed paint of the main window and then ends the program.

#include "UAdd.h"
#include "application.h"
#include "probe.h"

TfrmAdd *frmAdd = nullptr;

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    app.initialize();
    app.createForm(frmAdd);
    new FirstPaintProbe(frmAdd);
    const int rc = app.run();
    delete frmAdd;
    printPeakMemory();
    return rc;
}
