#include "UAdd.h"
#include "application.h"

#include <QIcon>

TfrmAdd *frmAdd = nullptr;

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/de.plussieren.Plussieren.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.plussieren.Plussieren"));
    app.Initialize();
    app.CreateForm(frmAdd);
    const int rc = app.Run();
    delete frmAdd;
    return rc;
}
