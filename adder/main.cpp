#include "UAdd.h"
#include "application.h"

TfrmAdd *frmAdd = nullptr;

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    app.Initialize();
    app.CreateForm(frmAdd);
    const int rc = app.Run();
    delete frmAdd;
    return rc;
}
