// The command-line tool's framework. A command lives in its own cmd_*.cpp file
// and registers itself with a static CommandRegistration:
//
//   static int runRosterList(CliContext& ctx, const CliArgs& args) { ... return 0; }
//   static CommandRegistration reg{{"roster list", "roster list", "List the rosters.",
//                                   {/* valueless flags */}, runRosterList}};
//
// The usage line declares what the command accepts (see usage.h): options are
// "--name value" or "--name=value"; names listed in `flags` take no value. Anything
// else is refused before the command runs. Errors are thrown as CliError and reach
// the user on stderr with exit 1.
#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace bw {
class Program;
}

namespace bw::cli {

struct CliError : std::runtime_error {
    explicit CliError(const std::string& message, int exitCode = 1)
        : std::runtime_error(message), code(exitCode) {}
    int code;
};

class CliArgs {
  public:
    std::vector<std::string> positional;
    std::multimap<std::string, std::string> options; // flags hold "1"

    bool has(const std::string& name) const { return options.count(name) > 0; }
    std::optional<std::string> get(const std::string& name) const;
    std::vector<std::string> all(const std::string& name) const;
    // The n-th positional argument (0-based) or a CliError naming what is missing.
    const std::string& at(size_t n, const std::string& what) const;
    // Integer option/positional with a range check; CliError on bad input.
    long long intValue(const std::string& text, const std::string& what, long long low,
                       long long high) const;
};

class CliContext {
  public:
    CliContext(std::string home, bool json, std::ostream& out, std::ostream& err);
    ~CliContext();

    const std::string& home() const { return home_; }
    bool json() const { return json_; }
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }

    // The engine, started on first use. A command that has not called lockForWrite
    // reads: it takes the folder's lock shared, so readers run side by side. Notices
    // the engine reports while starting go to stderr.
    Program& program();
    // Takes the program folder's lock exclusively, as the window program does, so a
    // command that writes never changes a roster under a running window or a reading
    // command. Waits a few seconds for other commands; CliError naming the holder (the
    // program open, or another command) when it stays held. Call it first.
    void lockForWrite();
    // Opens a roster by name (the name as given, upper-cased); CliError when absent.
    void openRoster(const std::string& name);
    // Ends the run after the command did its work: a writer writes the open roster's
    // header back and clears its repair markers. False when a write failed on the
    // way (lastIoFailure says which).
    bool finish();
    // Ends the run after the command was refused: the roster's header in memory may
    // hold the refused action's changes, so it is not written back.
    void abandon();

  private:
    std::string home_;
    bool json_;
    std::ostream& out_;
    std::ostream& err_;
    struct State;
    std::unique_ptr<State> state_;
};

struct Command {
    std::string name;  // "roster create", "demo", ...
    std::string usage; // "roster create NAME --holes 9|18"
    std::string help;  // one line
    std::set<std::string> flags;
    std::function<int(CliContext&, const CliArgs&)> run;
};

std::vector<Command>& commandTable();

struct CommandRegistration {
    explicit CommandRegistration(Command c) { commandTable().push_back(std::move(c)); }
};

// Further text for a command's --help (field lists, widths, keys), by command name.
std::map<std::string, std::function<std::string()>>& helpDetails();
struct HelpRegistration {
    HelpRegistration(const std::string& name, std::function<std::string()> text) {
        helpDetails()[name] = std::move(text);
    }
};

// Texts from the engine are Windows-1252; the terminal speaks UTF-8.
std::string toTerminal(const std::string& cp1252);
std::string fromTerminal(const std::string& utf8);

} // namespace bw::cli
