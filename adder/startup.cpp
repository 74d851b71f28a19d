// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "UAdd.h"
#include "application.h"
#include "displaycheck.h"
#include "windowicon.h"
#include "windowsprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

TfrmAdd *frmAdd = nullptr;

namespace
{

const QString kDigitViewKey = QStringLiteral("Ansicht/Ziffern");
const QString kZoomKey = QStringLiteral("Ansicht/Zoom");
// A file the program writes holds a line or two; anything much larger is not one of its.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

} // namespace

int programMain(int &argc, char **argv, const std::function<void(TfrmAdd &)> &beforeShow)
{
    // Help, the version and a wrong option are answered before the toolkit starts, so they
    // need no display: someone reading the help over SSH gets it, and a mistyped option is
    // not reported as a missing desktop.
    const TStartOptions early = parseStartOptions(programArguments(argc, argv));
    if (early.action != TStartOptions::Action::Run)
        return reportStartOptions(early);
    // From here on the installers see the program running (on Windows).
    markRunning();
    // Without a display Qt would end the program here; it says why instead.
    beginDisplayCheck();
    TApplication app(argc, argv);
    endDisplayCheck();
    app.setWindowIcon(windowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("de.plussieren.Plussieren"));
    app.initialize();
    registerProgramFonts(QCoreApplication::applicationDirPath());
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
    // The window keeps its frame on the screen: a classroom's projector may be smaller
    // than the window's design at the display's scale.
    frmAdd->setKeepsInsideScreen(true);
    if (beforeShow)
        beforeShow(*frmAdd);
    const int rc = app.run();
    delete frmAdd;
    frmAdd = nullptr;
    return rc;
}

TStartOptions parseStartOptions(const QStringList &arguments)
{
    TStartOptions options;
    for (const QString &arg : arguments) {
        std::optional<bool> view;
        if (arg == QLatin1String("--ziffern") || arg == QLatin1String("--digits")) {
            view = true;
        } else if (arg == QLatin1String("--ohne-ziffern") || arg == QLatin1String("--no-digits")) {
            view = false;
        } else if (arg == QLatin1String("--hilfe") || arg == QLatin1String("--help") ||
                   arg == QLatin1String("-h")) {
            if (options.action == TStartOptions::Action::Run)
                options.action = TStartOptions::Action::Help;
            continue;
        } else if (arg == QLatin1String("--version")) {
            if (options.action == TStartOptions::Action::Run)
                options.action = TStartOptions::Action::Version;
            continue;
        } else {
            return {TStartOptions::Action::Fail, std::nullopt, arg, false};
        }
        if (options.digitView && *options.digitView != *view)
            return {TStartOptions::Action::Fail, std::nullopt, arg, true};
        options.digitView = view;
    }
    return options;
}

// The toolkit's options, as its application classes and platform plugins take them from
// the command line: each with one dash or two, some followed by a value.
QStringList programArguments(int argc, const char *const *argv)
{
    static const QStringList withValue = {
        // the application classes
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowtitle"),
        QStringLiteral("qwindowicon"), QStringLiteral("session"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("qmljsdebugger"),
        // the X11 platform plugin, and the X11 names of the window's geometry, title and icon
        QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("visual"),
        QStringLiteral("geometry"), QStringLiteral("title"), QStringLiteral("icon")};
    static const QStringList flags = {QStringLiteral("reverse"),     QStringLiteral("widgetcount"),
                                      QStringLiteral("qdevel"),      QStringLiteral("qdebug"),
                                      QStringLiteral("testability"), QStringLiteral("nograb"),
                                      QStringLiteral("dograb")};
    static const QStringList joinedValue = {QStringLiteral("style="), QStringLiteral("stylesheet="),
                                            QStringLiteral("qmljsdebugger=")};
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QStringView name(arg);
        if (name.startsWith(QLatin1String("--")))
            name = name.mid(2);
        else if (name.startsWith(u'-'))
            name = name.mid(1);
        else {
            arguments << arg;
            continue;
        }
        const auto joined = [name](const QString &prefix) { return name.startsWith(prefix); };
        if (withValue.contains(name))
            ++i; // its value, where one follows
        else if (!flags.contains(name) &&
                 std::none_of(joinedValue.begin(), joinedValue.end(), joined))
            arguments << arg;
    }
    return arguments;
}

QString usageText()
{
    return QString::fromUtf8(
        "Aufruf: plussieren [--ziffern | --ohne-ziffern]\n"
        "        plussieren --hilfe | --version\n"
        "  --ziffern       jede Bitzelle zeigt ihre Ziffer (1 oder 0) auf ihrem Farbfeld\n"
        "  --ohne-ziffern  die Bitzellen zeigen nur ihre Farbe (rot = 1, grün = 0)\n"
        "  --hilfe         zeigt diesen Text\n"
        "  --version       zeigt die Version\n"
        "Ohne Angabe gilt die Ansicht, die zuletzt im Kontextmenü eines Registers gewählt\n"
        "wurde (Eintrag „Ziffern“).\n"
        "\n"
        "Usage: plussieren [--digits | --no-digits]\n"
        "       plussieren --help | --version\n"
        "  --digits     each bit cell shows its digit (1 or 0) on its coloured box\n"
        "  --no-digits  the bit cells show their colour only (red = 1, green = 0)\n"
        "  --help       shows this text\n"
        "  --version    shows the version\n"
        "Without an option, the view last chosen in a register's context menu applies\n"
        "(entry \"Ziffern\").\n");
}

QString versionText()
{
    return QStringLiteral("plussieren " PLUS_VERSION "\n"
                          "Copyright (C) 2026 Das Plussieren-Team\n"
                          "Lizenz/License: GPL-3.0-or-later "
                          "<https://www.gnu.org/licenses/gpl-3.0.html>\n");
}

int reportStartOptions(const TStartOptions &options)
{
    if (options.action != TStartOptions::Action::Fail) {
        const QString text =
            options.action == TStartOptions::Action::Help ? usageText() : versionText();
        writeText(TStandardStream::Output, text);
        return 0;
    }
    const char *text = options.contradicts
                           ? "plussieren: „%1“ widerspricht einer Angabe davor.\n"
                             "plussieren: '%1' contradicts an option before it.\n\n"
                           : "plussieren: „%1“ ist keine Angabe, die Plussieren kennt.\n"
                             "plussieren: '%1' is not an option the program knows.\n\n";
    const QString fault = QString::fromUtf8(text).arg(options.fault);
    writeText(TStandardStream::Error, fault + usageText());
    return 2;
}

QString settingsPath()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("APPDATA") + QStringLiteral("/plussieren/plussieren.ini");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/plussieren/plussieren.conf");
#endif
}

QStringList registerProgramFonts(const QString &programFolder)
{
    QStringList families;
    const QDir fonts(programFolder + QStringLiteral("/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        if (id >= 0)
            families += QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    return families;
}

// Only a plain file of a plausible size is read: a folder, a device or a pipe in its place
// could not be read, or not to its end.
namespace
{

// The text kept under key; none where the file is no plain readable file of a plausible
// size or does not read.
std::optional<QString> readSetting(const QString &path, const QString &key)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable() || info.size() > kMaxSettingsBytes)
        return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    return settings.value(key).toString();
}

bool writeSetting(const QString &path, const QString &key, const QVariant &value)
{
    const QFileInfo info(path);
    // Writing reads the file first, to keep what else it holds.
    if (info.exists() && (!info.isFile() || info.size() > kMaxSettingsBytes))
        return false;
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

bool readDigitView(const QString &path)
{
    return readSetting(path, kDigitViewKey).value_or(QString()) == QLatin1String("true");
}

bool writeDigitView(const QString &path, bool on)
{
    return writeSetting(path, kDigitViewKey, on);
}

// Only plain digits: a sign, a fraction, blanks or anything after them make no zoom.
int readZoom(const QString &path)
{
    const QString text = readSetting(path, kZoomKey).value_or(QString());
    bool ok = false;
    const int zoom = text.toInt(&ok);
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!ok || !digits || zoom < Plat::kZoomDesigned || zoom > Plat::kZoomLargest)
        return Plat::kZoomDesigned;
    return zoom;
}

bool writeZoom(const QString &path, int zoom)
{
    return writeSetting(path, kZoomKey, zoom);
}

void applyStartOptions(TfrmAdd &window, const TStartOptions &options, const QString &path)
{
    window.setDigitView(options.digitView ? *options.digitView : readDigitView(path));
    QObject::connect(&window, &TfrmAdd::digitViewChosen, &window,
                     [path](bool on) { writeDigitView(path, on); });
    window.setWantedZoom(readZoom(path));
    QObject::connect(&window, &TfrmAdd::zoomChosen, &window,
                     [path](int zoom) { writeZoom(path, zoom); });
}
