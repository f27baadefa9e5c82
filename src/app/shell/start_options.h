// The program's command line: --home DIR, --screenshot FILE.png [--window NAME],
// --list-windows, and the sign-up import hand-over "ImportSheet:<type>".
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
    std::optional<QString> importType; // set by "ImportSheet:<type>" (exact case)
    QString error;                     // not empty: the command line is wrong
};

// arguments as QCoreApplication::arguments() gives them (program name first).
StartOptions parseStartOptions(const QStringList& arguments);
QString startUsage();

} // namespace bw::app
