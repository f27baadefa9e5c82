#include "shell/start_options.h"

namespace bw::app {

StartOptions parseStartOptions(const QStringList& arguments) {
    StartOptions o;
    bool windowGiven = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // An option's value, as the next argument or after "=".
        auto value = [&](const QString& option) -> std::optional<QString> {
            if (a.startsWith(option + "=")) return a.mid(option.size() + 1);
            if (a != option) return std::nullopt;
            if (i + 1 >= arguments.size()) {
                o.error = option + " needs a value";
                return QString();
            }
            return arguments[++i];
        };
        if (auto v = value("--home")) {
            o.home = *v;
        } else if (auto v = value("--screenshot")) {
            o.screenshot = *v;
        } else if (auto v = value("--window")) {
            o.window = *v;
            windowGiven = true;
        } else if (a == "--list-windows") {
            o.listWindows = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a.startsWith("-")) {
            o.error = "unknown option " + a;
        } else if (a.startsWith("ImportSheet") && !o.importType) {
            // "ImportSheet:<type>": the type is the second piece between colons.
            o.importType = a.section(':', 1, 1);
        }
        if (!o.error.isEmpty()) return o;
    }
    if (o.screenshot.isEmpty() && windowGiven) o.error = "--window needs --screenshot";
    return o;
}

QString startUsage() {
    return "Usage: brackwell [--home DIR] [--screenshot FILE.png [--window NAME]]\n"
           "                 [--list-windows] [ImportSheet:TYPE]\n"
           "  --home DIR        the program folder (default: $BRACKWELL_HOME, else\n"
           "                    $XDG_DATA_HOME/brackwell)\n"
           "  --screenshot FILE open the program and the named window, save it as PNG, end\n"
           "  --window NAME     the window to photograph (default: main)\n"
           "  --list-windows    print the names and captions of the named windows\n";
}

} // namespace bw::app
