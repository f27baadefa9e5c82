// brackwell-cli: the engine from the command line. Arguments are read strictly:
// an option a command does not know, a value given to a flag, a missing value or a
// stray argument is refused (exit 2) before the command runs.
#include "cli_docs.h"
#include "command.h"
#include "usage.h"

#include "common/io_failure.h"
#include "common/version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>

using namespace bw::cli;

namespace {

// Printed by both --version and the version flag's handler.
std::string versionLine() {
    return std::string("brackwell-cli ") + bw::programVersion();
}

// An empty group lists every command. Otherwise only names starting with the group and a space are
// listed, so "golfer" matches "golfer add" but not "golfers".
void printCommandList(std::ostream& os, const std::string& group) {
    for (const auto& c : sortedCommands())
        if (group.empty() || c.name.rfind(group + " ", 0) == 0)
            os << "  " << c.usage << "\n      " << c.help << "\n";
}

void printHelp(std::ostream& os) {
    os << "Usage: brackwell-cli [--home DIR] [--json] COMMAND [ARGS...]\n"
          "       brackwell-cli COMMAND --help | --version\n\n"
       << overviewText() << "\nCommands:\n";
    printCommandList(os, "");
}

void printCommandHelp(std::ostream& os, const Command& c) {
    os << "Usage: brackwell-cli " << c.usage << "\n" << c.help << "\n";
    // Longer help is only printed for commands that have an entry in the details table, and it is
    // keyed by the full command name.
    auto details = helpDetails().find(c.name);
    if (details != helpDetails().end()) os << "\n" << details->second();
    os << "\nEvery command also takes --home DIR, --json and -h/--help.\n";
}

// Why a write failed, as the user can act on it; otherwise the fallback text.
std::string writeCause(const std::string& fallback) {
    auto why = bw::lastIoFailure();
    return why ? toTerminal(bw::ioFailureText(*why)) : fallback;
}

// A refusal with the reason a file could not be written, when one was noted and the
// refusal does not say it already.
std::string withCause(const std::string& message) {
    auto why = bw::lastIoFailure();
    if (!why) return message;
    const std::string cause = toTerminal(bw::ioFailureText(*why));
    // The cause is left off when the message already contains its text, so the user never sees it
    // twice.
    if (message.find(cause) != std::string::npos) return message;
    return message + "\n" + cause;
}

// One command's place in the parser: its CLI11 app and the options it accepts.
struct Leaf {
    const Command* command = nullptr;
    CLI::App* app = nullptr;
    UsageShape shape;
    std::vector<std::string> positional;
    // Keyed by option name without the leading dashes.
    std::map<std::string, CLI::Option*> options;
};

// The text after "...not expected: " in CLI11's message: the first stray word.
std::string firstStray(const std::string& what) {
    // For "x: foo bar" this gives "foo". With no ": " the first word of the whole message is
    // taken.
    size_t colon = what.find(": ");
    std::string rest = colon == std::string::npos ? what : what.substr(colon + 2);
    return rest.substr(0, rest.find(' '));
}

std::string describe(const CLI::ParseError& e) {
    std::string what = e.what(), name = e.get_name();
    if (name == "ExtrasError" || what.find("not expected") != std::string::npos) {
        std::string stray = firstStray(what);
        // A stray word starting with '-' is reported as an option, anything else as an argument.
        return (stray.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + stray;
    }
    if (what.find("flag override") != std::string::npos) {
        // "yes was given a disallowed flag override"
        return "--" + what.substr(0, what.find(' ')) + " is a flag and takes no value";
    }
    if (name == "ArgumentMismatch" && what.find("required") != std::string::npos)
        return what.substr(0, what.find(':')) + " needs a value";
    return what;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    // "help" is answered before CLI11 sees the words, so anything after it is ignored.
    if (!words.empty() && words[0] == "help") {
        printHelp(std::cout);
        return 0;
    }
    // The manual page and the bash completion script, written at build time from
    // the same command table the parser is built from.
    if (words.size() == 1 && words[0] == "--man-page") {
        std::cout << cliManPage();
        return 0;
    }
    if (words.size() == 1 && words[0] == "--bash-completion") {
        std::cout << cliBashCompletion();
        return 0;
    }

    CLI::App app{"Keeps a golf club's rosters, scores, courses and handicaps.", "brackwell-cli"};
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", versionLine());
    // A command word is required, so a bare "brackwell-cli --json" ends in the ParseError branch.
    app.require_subcommand(1);
    std::string home;
    bool json = false;
    app.add_option("--home", home);
    // With the override disabled, "--json=false" is refused rather than read as a value.
    app.add_flag("--json", json)->disable_flag_override();

    std::map<std::string, CLI::App*> groups;
    std::vector<Leaf> leaves;
    const auto table = sortedCommands();
    leaves.reserve(table.size());
    for (const Command& c : table) {
        CLI::App* parent = &app;
        std::string word = c.name;
        // The name is split at its first space: "golfer add" puts "add" under a group app
        // "golfer", made once and shared by every command of that group.
        if (size_t space = c.name.find(' '); space != std::string::npos) {
            std::string group = c.name.substr(0, space);
            word = c.name.substr(space + 1);
            auto& g = groups[group];
            if (!g) {
                g = app.add_subcommand(group);
                // Fallthrough passes options the group does not know up to the main app, so --home
                // and --json also work after the command words.
                g->fallthrough();
                g->require_subcommand(1);
            }
            parent = g;
        }
        Leaf leaf;
        leaf.command = &c;
        leaf.app = parent->add_subcommand(word, c.help);
        leaf.app->fallthrough();
        leaf.shape = readUsage(c);
        for (const auto& name : leaf.shape.valueOptions)
            leaf.options[name] = leaf.app->add_option("--" + name)
                                     ->expected(1)
                                     ->allow_extra_args(false)
                                     ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        for (const auto& name : leaf.shape.flagOptions)
            if (!leaf.options.count(name))
                leaf.options[name] = leaf.app->add_flag("--" + name)->disable_flag_override();
        leaves.push_back(std::move(leaf));
    }
    // Binding leaf.positional by reference happens only after every push_back, so growing the
    // vector cannot move a Leaf out from under CLI11's stored reference.
    for (Leaf& leaf : leaves)
        leaf.app->add_option("args", leaf.positional)->expected(0, -1);

    // Only one leaf can have parsed, since each level requires exactly one subcommand.
    auto chosenLeaf = [&]() -> Leaf* {
        for (Leaf& leaf : leaves)
            if (leaf.app->parsed()) return &leaf;
        return nullptr;
    };
    auto chosenGroup = [&]() -> std::string {
        for (const auto& [name, g] : groups)
            if (g->parsed()) return name;
        return "";
    };

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help is printed at the deepest level reached: the command, then the group, then the
        // program.
        if (Leaf* leaf = chosenLeaf())
            printCommandHelp(std::cout, *leaf->command);
        else if (std::string g = chosenGroup(); !g.empty()) {
            std::cout << "Usage: brackwell-cli " << g << " COMMAND [ARGS...]\n\nCommands:\n";
            printCommandList(std::cout, g);
        } else
            printHelp(std::cout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << versionLine() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        if (Leaf* leaf = chosenLeaf()) {
            std::cerr << "brackwell-cli: " << describe(e) << "\nUsage: brackwell-cli "
                      << leaf->command->usage << "\n";
        } else if (std::string g = chosenGroup(); !g.empty()) {
            std::string stray;
            // Takes the word after the last occurrence of the group name, e.g. "golfer frob"
            // reports "unknown command: golfer frob". A missing word, or one starting with '-',
            // reports that a command is needed.
            for (size_t i = 0; i + 1 < words.size(); ++i)
                if (words[i] == g) stray = words[i + 1];
            if (stray.empty() || stray.rfind("-", 0) == 0)
                std::cerr << "brackwell-cli: " << g << " needs a command\n";
            else
                std::cerr << "brackwell-cli: unknown command: " << g << " " << stray << "\n";
            std::cerr << "Usage: brackwell-cli " << g << " COMMAND [ARGS...]\n";
            printCommandList(std::cerr, g);
        } else {
            // The first word that is no global option or its value.
            std::string stray;
            // Skips --json, --home with its value, and --home=DIR. In "--home /x frob" the stray
            // word is "frob". When no word is left, the general help is printed.
            for (size_t i = 0; i < words.size() && stray.empty(); ++i) {
                if (words[i] == "--home")
                    ++i;
                else if (words[i] != "--json" && words[i].rfind("--home=", 0) != 0)
                    stray = words[i];
            }
            if (stray.empty()) {
                printHelp(std::cerr);
                return 2;
            }
            std::cerr << "brackwell-cli: "
                      << (stray.rfind("-", 0) == 0 ? "unknown option " : "unknown command: ")
                      << stray << " (try --help)\n";
        }
        return 2;
    }

    Leaf* leaf = chosenLeaf();
    if (!leaf) {
        printHelp(std::cerr);
        return 2;
    }
    const Command& cmd = *leaf->command;
    auto refuse = [&](const std::string& text) {
        std::cerr << "brackwell-cli: " << text << "\nUsage: brackwell-cli " << cmd.usage << "\n";
        return 2;
    };
    // For a usage with one required and one optional argument, a third word is refused by naming
    // positional[2].
    size_t most = leaf->shape.required + leaf->shape.optional;
    if (leaf->positional.size() > most)
        return refuse("unexpected argument " + leaf->positional[most]);

    CliArgs parsed;
    parsed.positional = leaf->positional;
    for (const auto& [name, option] : leaf->options) {
        if (option->count() == 0) continue;
        // A flag expects no value, and it is recorded as "1" so commands can test for its
        // presence.
        bool flag = option->get_expected_min() == 0 && option->get_type_size() == 0;
        if (flag) {
            parsed.options.emplace(name, "1");
            continue;
        }
        const auto& values = option->results();
        bool repeatable = std::find(leaf->shape.repeatable.begin(), leaf->shape.repeatable.end(),
                                    name) != leaf->shape.repeatable.end();
        // Only options listed as repeatable may appear more than once. Each of their values is
        // added under the same name.
        if (values.size() > 1 && !repeatable) return refuse("--" + name + " given more than once");
        for (const auto& v : values)
            parsed.options.emplace(name, v);
    }

    // Cleared so that any failure reported afterwards was recorded during this command.
    bw::clearIoFailure();
    CliContext ctx(home, json, std::cout, std::cerr);
    try {
        const int code = cmd.run(ctx, parsed);
        // finish runs even after a nonzero code. Only a command that otherwise succeeded is turned
        // into exit 1 when closing fails.
        const bool finished = ctx.finish();
        // A command that reported its refusals itself still owes the cause of a
        // failed write.
        if (code != 0 && bw::lastIoFailure())
            std::cerr << "brackwell-cli: " << writeCause("") << "\n";
        if (!finished && code == 0) {
            std::cerr << "brackwell-cli: " << writeCause("the roster could not be closed") << "\n";
            return 1;
        }
        return code;
    } catch (const CliError& e) {
        // After an exception the context is abandoned rather than finished. A CliError brings its
        // own exit code, while any other exception exits with 1.
        ctx.abandon();
        std::cerr << "brackwell-cli: " << withCause(e.what()) << "\n";
        return e.code;
    } catch (const std::exception& e) {
        ctx.abandon();
        std::cerr << "brackwell-cli: " << withCause(e.what()) << "\n";
        return 1;
    }
}
