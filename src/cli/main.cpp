// brackwell-cli: the engine from the command line.
#include "command.h"

#include <algorithm>
#include <iostream>

using namespace bw::cli;

namespace {

void printHelp(std::ostream& os) {
    os << "Usage: brackwell-cli [--home DIR] [--json] COMMAND [ARGS...]\n\n"
          "Keeps a golf club's rosters, scores, courses and handicaps.\n"
          "Data lives in --home DIR, else $BRACKWELL_HOME, else $XDG_DATA_HOME/brackwell\n"
          "(~/.local/share/brackwell). Dates are YYYY-MM-DD.\n\nCommands:\n";
    auto table = commandTable();
    std::sort(table.begin(), table.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const auto& c : table)
        os << "  " << c.usage << "\n      " << c.help << "\n";
}

// Finds the command named by the first one or two words.
const Command* findCommand(const std::vector<std::string>& words, size_t& used) {
    const auto& table = commandTable();
    if (words.size() >= 2) {
        std::string two = words[0] + " " + words[1];
        for (const auto& c : table)
            if (c.name == two) {
                used = 2;
                return &c;
            }
    }
    if (!words.empty())
        for (const auto& c : table)
            if (c.name == words[0]) {
                used = 1;
                return &c;
            }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string home;
    bool json = false;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size())
            home = args[++i];
        else if (args[i].rfind("--home=", 0) == 0)
            home = args[i].substr(7);
        else if (args[i] == "--json")
            json = true;
        else if (args[i] == "--help" || args[i] == "-h" || args[i] == "help") {
            printHelp(std::cout);
            return 0;
        } else
            break;
    }
    std::vector<std::string> rest(args.begin() + static_cast<long>(i), args.end());
    if (rest.empty()) {
        printHelp(std::cerr);
        return 2;
    }
    size_t used = 0;
    const Command* cmd = findCommand(rest, used);
    if (!cmd) {
        std::cerr << "brackwell-cli: unknown command: " << rest[0] << " (try --help)\n";
        return 2;
    }
    CliArgs parsed;
    for (size_t k = used; k < rest.size(); ++k) {
        const std::string& a = rest[k];
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string name = a.substr(2), value = "1";
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            } else if (name == "help") {
                std::cout << "Usage: brackwell-cli " << cmd->usage << "\n" << cmd->help << "\n";
                return 0;
            } else if (!cmd->flags.count(name)) {
                if (k + 1 >= rest.size()) {
                    std::cerr << "brackwell-cli: option --" << name << " needs a value\n";
                    return 2;
                }
                value = rest[++k];
            }
            parsed.options.emplace(name, value);
        } else {
            parsed.positional.push_back(a);
        }
    }
    CliContext ctx(home, json, std::cout, std::cerr);
    try {
        return cmd->run(ctx, parsed);
    } catch (const CliError& e) {
        std::cerr << "brackwell-cli: " << e.what() << "\n";
        return e.code;
    } catch (const std::exception& e) {
        std::cerr << "brackwell-cli: " << e.what() << "\n";
        return 1;
    }
}
