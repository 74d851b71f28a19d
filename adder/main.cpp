#include "UAdd.h"
#include "application.h"
#include "displaycheck.h"
#include "startup.h"

#include <QIcon>

TfrmAdd *frmAdd = nullptr;

int main(int argc, char **argv)
{
    // Without a display Qt would end the program here; it says why instead.
    holdPlatformMessages();
    TApplication app(argc, argv);
    releasePlatformMessages();
    app.setWindowIcon(QIcon(QStringLiteral(":/de.plussieren.Plussieren.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("de.plussieren.Plussieren"));
    app.initialize();
    // The toolkit has taken its own options; the rest are the program's.
    const TStartOptions options = parseStartOptions(app.arguments().mid(1));
    if (options.action != TStartOptions::Action::Run)
        return reportStartOptions(options);
    try {
        app.createForm(frmAdd);
        applyStartOptions(*frmAdd, options, settingsPath());
    } catch (...) {
        // Without its window the program has nothing to show but the reason.
        app.showException(std::current_exception());
        return 1;
    }
    const int rc = app.run();
    delete frmAdd;
    return rc;
}
