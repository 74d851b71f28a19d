// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "startup.h"
#include "support/zoomsteps.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// What the program reads when it starts: its options, and the user's kept choice of the
// "Ziffern" view, which no file in its place may turn into a crash, a hang or a lost
// window.
namespace
{

using Action = TStartOptions::Action;

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program itself, with these arguments, in this environment; it must end within the
// time.
Run runProgram(const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PLUSSIEREN_PROGRAM), arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    // A Windows program's C runtime ends each line it prints with CR LF.
    const auto text = [](const QByteArray &bytes) {
        return QString::fromLocal8Bit(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            text(p.readAllStandardOutput()), text(p.readAllStandardError())};
}

// On the headless platform, with a home of its own.
Run runProgram(const QStringList &arguments, const QString &configHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    return runProgram(arguments, env);
}

// As from a terminal outside any desktop session (a login over SSH): no DISPLAY, no
// WAYLAND_DISPLAY, no platform chosen; nothing but a search path and a home. Windows has
// no session without a desktop, and a Windows program needs its system's variables to
// start at all: there the program gets this process's environment.
Run runProgramWithoutDisplay(const QStringList &arguments, const QString &home)
{
#ifdef Q_OS_WIN
    Q_UNUSED(home);
    return runProgram(arguments, QProcessEnvironment::systemEnvironment());
#else
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    env.insert(QStringLiteral("HOME"), home);
    return runProgram(arguments, env);
#endif
}

} // namespace

Q_DECLARE_METATYPE(TStartOptions::Action)

class TestStartup : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    void parseStartOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("view"); // -1 none, 0 off, 1 on
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("contradicts");
        auto row = [](const char *name, QStringList args, Action action, int view,
                      const char *fault = "", bool contradicts = false) {
            QTest::newRow(name) << args << action << view << QString::fromUtf8(fault)
                                << contradicts;
        };
        row("none: the kept choice", {}, Action::Run, -1);
        row("--ziffern", {"--ziffern"}, Action::Run, 1);
        row("--digits", {"--digits"}, Action::Run, 1);
        row("--ohne-ziffern", {"--ohne-ziffern"}, Action::Run, 0);
        row("--no-digits", {"--no-digits"}, Action::Run, 0);
        row("the same twice", {"--ziffern", "--digits"}, Action::Run, 1);
        row("--hilfe", {"--hilfe"}, Action::Help, -1);
        row("--help", {"--help"}, Action::Help, -1);
        row("-h with a view", {"--ziffern", "-h"}, Action::Help, 1);
        row("--version", {"--version"}, Action::Version, -1);
        row("--version with a view", {"--no-digits", "--version"}, Action::Version, 0);
        row("the first of help and version: help", {"--help", "--version"}, Action::Help, -1);
        row("the first of help and version: version", {"--version", "--hilfe"}, Action::Version,
            -1);
        row("unknown after --version", {"--version", "--bunt"}, Action::Fail, -1, "--bunt");
        row("--Version", {"--Version"}, Action::Fail, -1, "--Version");
        row("both views", {"--ziffern", "--ohne-ziffern"}, Action::Fail, -1, "--ohne-ziffern",
            true);
        row("unknown", {"--bunt"}, Action::Fail, -1, "--bunt");
        row("a value", {"--ziffern=ja"}, Action::Fail, -1, "--ziffern=ja");
        row("one dash", {"-ziffern"}, Action::Fail, -1, "-ziffern");
        row("capital letter", {"--Ziffern"}, Action::Fail, -1, "--Ziffern");
        row("a file", {"summen.txt"}, Action::Fail, -1, "summen.txt");
        row("empty", {""}, Action::Fail, -1, "");
        row("two dashes alone", {"--"}, Action::Fail, -1, "--");
        row("unknown after a good one", {"--ziffern", "--x"}, Action::Fail, -1, "--x");
    }
    void parseStartOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(int, view);
        QFETCH(QString, fault);
        QFETCH(bool, contradicts);
        const TStartOptions o = ::parseStartOptions(arguments);
        QCOMPARE(o.action, action);
        QCOMPARE(o.digitView.has_value() ? int(*o.digitView) : -1, view);
        if (action == Action::Fail) {
            QCOMPARE(o.fault, fault);
            QCOMPARE(o.contradicts, contradicts);
        }
    }

    // What is left of a command line for the program once the toolkit's options, and the
    // values of those that take one, are taken out.
    void programArguments_data()
    {
        QTest::addColumn<QStringList>("commandLine");
        QTest::addColumn<QStringList>("program");
        auto row = [](const char *name, QStringList commandLine, QStringList program) {
            QTest::newRow(name) << commandLine << program;
        };
        row("nothing", {}, {});
        row("the program's own", {"--ziffern", "--hilfe"}, {"--ziffern", "--hilfe"});
        row("-platform and its value", {"-platform", "offscreen", "--version"}, {"--version"});
        row("--platform with two dashes", {"--platform", "xcb", "--help"}, {"--help"});
        row("-display and its value", {"-display", ":7", "--bunt"}, {"--bunt"});
        row("-style and its value", {"-style", "fusion", "--ziffern"}, {"--ziffern"});
        row("-style=fusion", {"-style=fusion", "--ziffern"}, {"--ziffern"});
        row("-stylesheet and its value", {"-stylesheet", "a.qss"}, {});
        row("-qwindowgeometry and its value", {"-qwindowgeometry", "500x300+10+10", "-h"}, {"-h"});
        row("-geometry, -title, -icon", {"-geometry", "1x1", "-title", "T", "-icon", "i.png"}, {});
        row("-name and -visual", {"-name", "n", "-visual", "33"}, {});
        row("-platformtheme, -platformpluginpath, -plugin",
            {"-platformtheme", "gtk3", "-platformpluginpath", "/p", "-plugin", "evdevmouse"}, {});
        row("-qwindowtitle, -qwindowicon, -session",
            {"-qwindowtitle", "T", "-qwindowicon", "i", "-session", "s"}, {});
        row("flags",
            {"-reverse", "-testability", "-nograb", "-dograb", "-widgetcount", "-qdevel",
             "--version"},
            {"--version"});
        row("-sync, which the toolkit leaves alone", {"-sync"}, {"-sync"});
        row("a value that looks like an option", {"-display", "--help"}, {});
        row("a valued option last", {"--ziffern", "-display"}, {"--ziffern"});
        row("a word", {"summen.txt"}, {"summen.txt"});
        row("a lone dash", {"-"}, {"-"});
        row("two dashes alone", {"--"}, {"--"});
        row("one of the toolkit's names with a value attached", {"-display=:0"}, {"-display=:0"});
    }
    void programArguments()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(QStringList, program);
        QList<QByteArray> bytes{"plussieren"};
        for (const QString &arg : commandLine)
            bytes << arg.toLocal8Bit();
        QList<const char *> argv;
        for (const QByteArray &b : bytes)
            argv << b.constData();
        QCOMPARE(::programArguments(int(argv.size()), argv.constData()), program);
    }

    void versionNamesTheProjectsVersion()
    {
        const QStringList lines = versionText().split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("plussieren " PLUS_EXPECTED_VERSION));
        QVERIFY2(versionText().contains(QStringLiteral("GPL-3.0-or-later")),
                 qPrintable(versionText()));
    }

    void usageNamesEveryOptionInBothLanguages()
    {
        const QString usage = usageText();
        for (const char *word :
             {"Aufruf: plussieren", "Usage: plussieren", "--ziffern", "--ohne-ziffern", "--hilfe",
              "--digits", "--no-digits", "--help", "--version", "Kontextmenü", "context menu"})
            QVERIFY2(usage.contains(QString::fromUtf8(word)), word);
        QVERIFY(usage.count(u'\n') < 20);
    }

    // The program's own answer: the fault and the help on standard error and exit code 2
    // for a bad option, the help on standard output and 0 for --hilfe. Qt's own options
    // are Qt's.
    void programAnswersBadOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown") << QStringList{"--bunt"} << 2 << "--bunt";
        QTest::newRow("malformed") << QStringList{"--ziffern=ja"} << 2 << "--ziffern=ja";
        QTest::newRow("contradicting")
            << QStringList{"--digits", "--no-digits"} << 2 << "--no-digits";
        QTest::newRow("after Qt's own")
            << QStringList{"-platform", "offscreen", "datei"} << 2 << "datei";
        QTest::newRow("help") << QStringList{"--hilfe"} << 0 << "";
    }
    void programAnswersBadOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, named);
        const Run run = runProgram(arguments, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        const QString text = exitCode ? run.err : run.out;
        QVERIFY2(text.contains(QStringLiteral("Aufruf: plussieren")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Usage: plussieren")), qPrintable(text));
        if (exitCode) {
            QVERIFY2(text.contains(QString::fromUtf8("„%1“").arg(named)), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("'%1'").arg(named)), qPrintable(text));
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        }
    }

    // From a terminal without a desktop the program answers help, version and a wrong
    // option itself, as it does on a desktop, and the toolkit's options around them are
    // the toolkit's; anything else needs the display it lacks (kExitNoDisplay).
    void programAnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString usage = QStringLiteral("Usage: plussieren");
        const QString version = QStringLiteral("plussieren " PLUS_EXPECTED_VERSION "\n");
        const QString bogus = QStringLiteral("'--bogus' is not an option the program knows.");
        const QString noDisplay = QStringLiteral("Plussieren needs a graphical desktop session");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("--hilfe") << QStringList{"--hilfe"} << 0 << usage << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << "" << bogus;
        QTest::newRow("--version after -platform xcb")
            << QStringList{"-platform", "xcb", "--version"} << 0 << version << "";
        QTest::newRow("--help after -display and -style")
            << QStringList{"-display", ":5", "-style", "fusion", "--help"} << 0 << usage << "";
        QTest::newRow("--bogus after -reverse")
            << QStringList{"-reverse", "--bogus"} << 2 << "" << bogus;
#ifndef Q_OS_WIN
        QTest::newRow("a view: the display is needed")
            << QStringList{"--ziffern"} << 69 << "" << noDisplay;
        QTest::newRow("the toolkit's option alone: the display is needed")
            << QStringList{"-qwindowgeometry", "400x300"} << 69 << "" << noDisplay;
#else
        Q_UNUSED(noDisplay);
#endif
    }
    void programAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = runProgramWithoutDisplay(arguments, dir.path());
        QCOMPARE(run.exitCode, exitCode);
        if (out.isEmpty())
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        else
            QVERIFY2(run.out.contains(out), qPrintable(run.out));
        if (err.isEmpty())
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        else
            QVERIFY2(run.err.contains(err), qPrintable(run.err));
    }

    // Whatever lies where the choice is kept, reading it ends at once and gives the
    // design's view (off) unless a choice the program wrote says otherwise.
    void readDigitView_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("view");
        QTest::newRow("missing") << "missing" << QByteArray() << false;
        QTest::newRow("kept on") << "file" << QByteArray("[Ansicht]\nZiffern=true\n") << true;
        QTest::newRow("kept off") << "file" << QByteArray("[Ansicht]\nZiffern=false\n") << false;
        QTest::newRow("empty") << "file" << QByteArray() << false;
        QTest::newRow("other words") << "file" << QByteArray("[Ansicht]\nZiffern=ja\n") << false;
        QTest::newRow("a number") << "file" << QByteArray("[Ansicht]\nZiffern=1\n") << false;
        QTest::newRow("another section")
            << "file" << QByteArray("[Farben]\nZiffern=true\n") << false;
        QTest::newRow("nonsense text") << "file" << QByteArray("]]]=\n[[\n==\x7f\n") << false;
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 151 + 7) & 0xff));
        QTest::newRow("binary") << "file" << binary << false;
        QTest::newRow("larger than any it writes")
            << "file" << QByteArray("[Ansicht]\nZiffern=true\n") + QByteArray(100000, '#') << false;
        QTest::newRow("a folder") << "folder" << QByteArray() << false;
        // Windows has no named pipes or devices in its file system.
#ifdef Q_OS_UNIX
        QTest::newRow("a pipe nobody writes") << "pipe" << QByteArray() << false;
        QTest::newRow("a device") << "device" << QByteArray() << false;
#endif
    }
    void readDigitView()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(bool, view);
        const QString file = path(QStringLiteral("read-%1.conf").arg(QTest::currentDataTag()));
        if (kind == "file")
            writeFile(file, content);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(file));
#ifdef Q_OS_UNIX
        else if (kind == "pipe")
            QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
#endif
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(::readDigitView(file), view);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

    // Kept and read back; what else the file holds stays; where it cannot be written,
    // nothing is written and nothing waits.
    void writeDigitView()
    {
        const QString file = path(QStringLiteral("kept/plussieren.conf"));
        QVERIFY(::writeDigitView(file, true));
        QVERIFY(::readDigitView(file));
        QVERIFY(::writeDigitView(file, false));
        QVERIFY(!::readDigitView(file));

        const QString shared = path(QStringLiteral("shared.conf"));
        writeFile(shared, "[Andere]\nWert=7\n");
        QVERIFY(::writeDigitView(shared, true));
        QFile in(shared);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray text = in.readAll();
        QVERIFY2(text.contains("Wert=7") && text.contains("Ziffern=true"), text.constData());

        const QString blocker = path(QStringLiteral("not-a-folder"));
        writeFile(blocker, "x");
        QVERIFY(!::writeDigitView(blocker + QStringLiteral("/plussieren.conf"), true));
        const QString folder = path(QStringLiteral("a-folder.conf"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!::writeDigitView(folder, true));
#ifdef Q_OS_UNIX
        const QString pipe = path(QStringLiteral("a-pipe.conf"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!::writeDigitView(pipe, true));
        QVERIFY(timer.elapsed() < 5000);
#endif
    }

    // The command line wins over the kept choice; without it the kept choice applies; a
    // choice from the menu is kept, one made by code is not.
    void startOptionsSetTheView_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("view");
        QTest::newRow("kept on, no option") << QStringList{} << true << true;
        QTest::newRow("kept off, no option") << QStringList{} << false << false;
        QTest::newRow("kept off, --ziffern") << QStringList{"--ziffern"} << false << true;
        QTest::newRow("kept on, --ohne-ziffern") << QStringList{"--ohne-ziffern"} << true << false;
    }
    void startOptionsSetTheView()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, kept);
        QFETCH(bool, view);
        const QString file = path(QStringLiteral("apply-%1.conf").arg(QTest::currentDataTag()));
        QVERIFY(::writeDigitView(file, kept));
        TfrmAdd f(nullptr);
        applyStartOptions(f, ::parseStartOptions(arguments), file);
        QCOMPARE(f.digitView(), view);
        for (TBitPanel *bp : {f.bp1, f.bp2, f.bpC, f.bpS})
            QCOMPARE(bp->digitView(), view);
        // The option is for this start only.
        QCOMPARE(::readDigitView(file), kept);
        f.setDigitView(!view);
        QCOMPARE(::readDigitView(file), kept);
        f.digitViewAction()->trigger();
        QCOMPARE(f.digitView(), view);
        QCOMPARE(::readDigitView(file), view);
    }

    // The kept zoom: a whole number of thousandths from the design's 1000 up to the largest
    // zoom; anything else leaves the design's size.
    void readZoom_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("zoom");
        QTest::newRow("none kept") << QByteArray("[Ansicht]\nZiffern=true\n") << 1000;
        QTest::newRow("kept 1231") << QByteArray("[Ansicht]\nZoom=1231\n") << 1231;
        QTest::newRow("the largest") << QByteArray("[Ansicht]\nZoom=4000\n") << 4000;
        QTest::newRow("one past the largest") << QByteArray("[Ansicht]\nZoom=4001\n") << 1000;
        QTest::newRow("below the design") << QByteArray("[Ansicht]\nZoom=999\n") << 1000;
        QTest::newRow("negative") << QByteArray("[Ansicht]\nZoom=-1500\n") << 1000;
        QTest::newRow("zero") << QByteArray("[Ansicht]\nZoom=0\n") << 1000;
        QTest::newRow("huge") << QByteArray("[Ansicht]\nZoom=99999999999999999999\n") << 1000;
        QTest::newRow("beyond int by one") << QByteArray("[Ansicht]\nZoom=2147483648\n") << 1000;
        QTest::newRow("not a number") << QByteArray("[Ansicht]\nZoom=gross\n") << 1000;
        QTest::newRow("a fraction") << QByteArray("[Ansicht]\nZoom=1.5\n") << 1000;
        QTest::newRow("with a sign") << QByteArray("[Ansicht]\nZoom=+1500\n") << 1000;
        QTest::newRow("hexadecimal") << QByteArray("[Ansicht]\nZoom=0x5dc\n") << 1000;
        QTest::newRow("empty") << QByteArray("[Ansicht]\nZoom=\n") << 1000;
        QTest::newRow("a list") << QByteArray("[Ansicht]\nZoom=1500, 2000\n") << 1000;
        QTest::newRow("another section") << QByteArray("[Andere]\nZoom=1500\n") << 1000;
    }
    void readZoom()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, zoom);
        const QString file = path(QStringLiteral("zoom-%1.conf").arg(QTest::currentDataTag()));
        writeFile(file, content);
        QCOMPARE(::readZoom(file), zoom);
        // The window takes it (not shown, nothing fits it to a screen).
        TfrmAdd f(nullptr);
        applyStartOptions(f, ::parseStartOptions({}), file);
        QCOMPARE(f.zoom(), zoom);
    }

    // A zoom the user chooses is kept beside the view, and what else the file holds stays.
    void startOptionsSetTheZoom()
    {
        const QString file = path(QStringLiteral("zoom-apply.conf"));
        writeFile(file, "[Ansicht]\nZiffern=true\nZoom=1500\n");
        TfrmAdd f(nullptr);
        applyStartOptions(f, ::parseStartOptions({}), file);
        QCOMPARE(f.wantedZoom(), 1500);
        QCOMPARE(f.zoom(), 1500);
        f.zoomResetAction()->trigger();
        QCOMPARE(f.zoom(), 1000);
        QCOMPARE(::readZoom(file), 1000);
        f.zoomInAction()->trigger();
        // One font pixel larger than the design's 13: the largest zoom that rounds to 14.
        QCOMPARE(::readZoom(file), firstZoomFor(15) - 1);
        QVERIFY(::readDigitView(file));
    }

    // The kept choice lies in the user's own folder for settings: the configuration
    // folder on Linux, the roaming application data on Windows.
    void settingsPathIsTheUsers()
    {
#ifdef Q_OS_WIN
        const QString folder = qEnvironmentVariable("APPDATA");
        const QString file = QStringLiteral("/plussieren/plussieren.ini");
#else
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString file = QStringLiteral("/plussieren/plussieren.conf");
#endif
        QVERIFY(!folder.isEmpty());
        QCOMPARE(QDir::fromNativeSeparators(::settingsPath()),
                 QDir::fromNativeSeparators(folder) + file);
    }

    // The fonts in the folder fonts/ beside the program are the program's own; a folder
    // without one adds none.
    void programFontsAreRegistered()
    {
        const QString program = path(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/fonts")));
        QVERIFY(::registerProgramFonts(program).isEmpty());
        QVERIFY(QFile::copy(QStringLiteral(PLUS_DEJAVU_SANS_FILE),
                            program + QStringLiteral("/fonts/DejaVuSans.ttf")));
        QCOMPARE(::registerProgramFonts(program), QStringList{QStringLiteral("DejaVu Sans")});
        QVERIFY(::registerProgramFonts(path(QStringLiteral("no-such-program"))).isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
