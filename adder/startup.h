// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How the program starts: the toolkit, the window and the message loop, in one function
// that the program and its start-up benchmark share; and what it reads when it starts,
// besides its layout: the command line, and the choices a user keeps from one start to the
// next, the "Ziffern" view and the zoom.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TfrmAdd;

// The program's one window, from its creation to the end of the message loop.
extern TfrmAdd *frmAdd;

// Everything main() does, and its exit code: the toolkit's set-up (saying why where it
// finds no display), the window's icon and the desktop entry it belongs to, the toolkit's
// German texts, the program's options, the window with the kept view, and the message loop
// until the window closes. beforeShow, where given, is handed the window once it is made,
// right before it is shown; the start-up benchmark puts its probe there.
int programMain(int &argc, char **argv, const std::function<void(TfrmAdd &)> &beforeShow = {});

struct TStartOptions {
    enum class Action { Run, Help, Version, Fail };
    Action action = Action::Run;
    // The view asked for on the command line; none: the one the user last chose.
    std::optional<bool> digitView;
    // For Fail: the argument that is not understood, or that asks for the other view than
    // one before it.
    QString fault;
    bool contradicts = false;
};

// Reads the program's arguments (without the program's name; the toolkit has already
// taken its own). Any argument other than the program's options is a fault: the program
// opens no files. Of --hilfe and --version, the first one given is answered.
TStartOptions parseStartOptions(const QStringList &arguments);

// The arguments of a command line that are the program's, before the toolkit has seen
// them: argv without the program's name, the toolkit's own options (-platform, -display,
// -style, -reverse, ...) and the values of those that take one. It knows the options of the
// application classes and those the X11 platform plugin reads, whichever plugin will load,
// since that is not known yet; so what it returns may still lack an option the plugin that
// loads leaves alone (-display under Wayland), and parseStartOptions on the toolkit's own
// arguments has the last word.
QStringList programArguments(int argc, const char *const *argv);

// The short help, in German and English.
QString usageText();

// The program's name, its version and its licence.
QString versionText();

// Prints the help for Help or the version for Version (on standard output, exit code 0),
// or the fault and the help for Fail (on standard error, exit code 2), and returns the
// exit code.
int reportStartOptions(const TStartOptions &options);

// Where a user's choices are kept: plussieren/plussieren.conf in the user's configuration
// folder ($XDG_CONFIG_HOME, else ~/.config); on Windows plussieren\plussieren.ini in the
// user's roaming application data (%APPDATA%), which follows a pupil's account from one
// school PC to the next.
QString settingsPath();

// Registers the fonts (*.ttf) of the folder fonts/ beside the program for this process and
// returns their families. A Windows PC has no DejaVu Sans, the window's font, so the
// Windows program carries it there; elsewhere the folder does not exist and the system's
// fonts serve.
QStringList registerProgramFonts(const QString &programFolder);

// The kept choice of the "Ziffern" view. Off, as designed, where the file is missing, is
// no readable file, is larger than any the program writes, or holds anything else than a
// stored choice.
bool readDigitView(const QString &path);
// Keeps the choice. Returns false, and leaves everything as it was, where the file cannot
// be written; the program goes on without it.
bool writeDigitView(const QString &path, bool on);

// The kept zoom of the window, in thousandths (TForm::wantedZoom, under [Ansicht] as Zoom).
// The design's 1000 where the file is missing or unreadable as above, or the kept text is
// no whole number from 1000 to the largest zoom.
int readZoom(const QString &path);
// Keeps the zoom, as writeDigitView keeps the view.
bool writeZoom(const QString &path, int zoom);

// Sets the window's view from the command line, else from the kept choice, and its zoom
// from the kept one, and keeps every choice the user makes from then on.
void applyStartOptions(TfrmAdd &window, const TStartOptions &options, const QString &path);
