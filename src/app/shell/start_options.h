// The program's command line: --home DIR, --screenshot FILE.png [--window NAME],
// --list-windows, --version, --help, and the sign-up import hand-over
// "ImportSheet:<type>". The usage text and the manual page are written from one
// table of the options, so neither can leave one out.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace bw::app {

struct StartOptions {
    QString home;       // empty: BRACKWELL_HOME, else the XDG data folder
    QString screenshot; // PNG to write, empty for a normal run
    QString window = "main";
    bool listWindows = false;
    bool help = false;
    bool version = false;
    bool manPage = false; // print the manual page (used when building)
    std::optional<QString> importType; // set by "ImportSheet:<type>" (exact case)
    QString error;                     // not empty: the command line is wrong
};

// arguments as QCoreApplication::arguments() gives them (program name first).
StartOptions parseStartOptions(const QStringList& arguments);
QString startUsage();
// "brackwell 0.1.0"
QString versionLine();
// brackwell(1) in roff.
QString startManPage();

} // namespace bw::app
