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
    try {
        app.CreateForm(frmAdd);
    } catch (...) {
        // Without its window the program has nothing to show but the reason.
        app.ShowException(std::current_exception());
        return 1;
    }
    const int rc = app.Run();
    delete frmAdd;
    return rc;
}
