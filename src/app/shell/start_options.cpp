/*
 * Reads the command line into StartOptions and writes the help text and the manual page from one
 * table of options. parseStartOptions walks the arguments after the program name and stops at the
 * first error. At the end it checks that --window came with --screenshot. startUsage lays the
 * table out in two columns. startManPage puts the same entries, each joined into one line, into a
 * roff page with the ImportSheet entry and the environment variables.
 */
#include "shell/start_options.h"

#include "common/man_page.h"
#include "common/version.h"
#include "widgets/qt_text.h"

#include <vector>

namespace bw::app {
namespace {

// text: lines of the --help column; the manual page fills them into one paragraph.
struct OptionLine {
    const char* syntax;
    const char* text;
};

// A function-local static, built on first call and shared by the usage text and the manual page.
const std::vector<OptionLine>& optionLines() {
    static const std::vector<OptionLine> lines{
        {"--home DIR",
         "the program folder (default: $BRACKWELL_HOME, else\n"
         "$XDG_DATA_HOME/brackwell, else ~/.local/share/brackwell)"},
        {"--screenshot FILE", "open the program and the named window, save it as PNG, end"},
        {"--window NAME", "the window to photograph (default: main)"},
        {"--list-windows", "print the names and captions of the named windows"},
        {"--version", "print the version and end"},
        {"-h, --help", "print this help and end"},
    };
    return lines;
}

} // namespace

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
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--man-page") {
            o.manPage = true;
        } else if (a.startsWith("-")) {
            o.error = "unknown option " + a;
        } else if (a.startsWith("ImportSheet") && !o.importType) {
            // "ImportSheet:<type>": the type is the second piece between colons.
            o.importType = a.section(':', 1, 1);
        }
        if (!o.error.isEmpty()) return o;
    }
    // Checked after the loop, so the order does not matter: "--window main --screenshot a.png"
    // passes.
    if (o.screenshot.isEmpty() && windowGiven) o.error = "--window needs --screenshot";
    return o;
}

QString startUsage() {
    QString text = "Usage: brackwell [--home DIR] [--screenshot FILE.png [--window NAME]]\n"
                   "                 [--list-windows] [--version] [ImportSheet:TYPE]\n";
    for (const auto& line : optionLines())
        text += QString("  %1 %2\n")
                    .arg(QString(line.syntax), -18)
                    .arg(QString(line.text).replace("\n", "\n" + QString(21, ' ')));
    return text;
}

QString versionLine() {
    return QString("brackwell ") + bw::programVersion();
}

QString startManPage() {
    bw::ManPage page;
    page.name = "brackwell";
    page.version = bw::programVersion();
    page.summary = "keep a golf club's golfers, scores and handicaps";
    page.synopsis = {"brackwell [--home DIR] [--screenshot FILE.png [--window NAME]]",
                     "brackwell --list-windows | --version | --help"};
    bw::ManSection description{
        "Description",
        {"Brackwell keeps a golf club's or league's handicaps: rosters of golfers with their "
         "score histories, a shared course library, handicap indexes and course handicaps, "
         "standard and custom reports, import and export, and pages for a club website.",
         "All files live in one program folder. Only one copy of the program uses a folder at "
         "a time; starting a second one brings the first to the front. The manual is under "
         "the Help menu. brackwell-cli(1) does the same work from the command line."},
        {}};
    bw::ManSection options{"Options", {}, {}};
    for (const auto& line : optionLines())
        options.entries.push_back({line.syntax, fromQtUtf8(QString(line.text).replace("\n", " "))});
    options.entries.push_back(
        {"ImportSheet:TYPE", "import a sign-up sheet of the given type, then end"});
    bw::ManSection environment{
        "Environment", {}, {
            {"BRACKWELL_HOME", "The program folder when --home is not given."},
            {"XDG_DATA_HOME", "Without either, the program folder is $XDG_DATA_HOME/brackwell, or "
                              "~/.local/share/brackwell when it is unset."},
        }};
    bw::ManSection seeAlso{"See also", {"brackwell-cli(1)"}, {}};
    page.sections = {description, options, environment, seeAlso};
    return toQtUtf8(bw::renderManPage(page));
}

} // namespace bw::app
