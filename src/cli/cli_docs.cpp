/*
 * Produces the command line's documentation from the registered command table: a man page whose
 * Commands section lists each command's usage and help in name order, and a bash completion
 * script. For completion, each usage line is read twice, once by readUsage for its option names
 * and once by shapeOf for its positional placeholders and each value option's placeholder. The
 * results become a case block the script consults once the typed words name a command.
 */
#include "cli_docs.h"

#include "usage.h"

#include "common/man_page.h"
#include "common/version.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace bw::cli {
namespace {

// Only trailing whitespace is removed; leading indentation stays.
std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    return s;
}

// A placeholder is a non-empty word of capitals, digits and underscores: "ROSTER" and "ID2" count,
// "9|18" and "--json" do not.
bool isPlaceholder(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) ||
               std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Drops brackets and parentheses anywhere and cuts from the first "...", so "[FILE...]" becomes
// "FILE" and "(A|B)" becomes "A|B".
std::string stripMarks(std::string word) {
    word.erase(std::remove_if(word.begin(), word.end(),
                              [](char c) { return c == '[' || c == ']' || c == '(' || c == ')'; }),
               word.end());
    if (size_t dots = word.find("..."); dots != std::string::npos) word.erase(dots);
    return word;
}

// What a command's usage shows after its name: the placeholders of its positional
// arguments in order, and each value option's placeholder ("9|18", "FILE").
struct CommandShape {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
};

// Example: for name "roster show" and usage "roster show NAME [--from DATE]", skip is 2, NAME
// becomes the one positional, and the token "[--from" yields option from with placeholder "DATE"
// once stripMarks removes the trailing bracket.
CommandShape shapeOf(const Command& c) {
    CommandShape shape;
    std::istringstream words(c.usage);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;)
        tokens.push_back(w);
    size_t skip = 0;
    std::istringstream nameWords(c.name);
    for (std::string w; nameWords >> w;)
        ++skip;
    const std::string first = c.name.substr(0, c.name.find(' '));
    bool firstAlternative = true;
    for (size_t i = skip; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token == "|" && i + 1 < tokens.size() && tokens[i + 1] == first) {
            // A further alternative ("calc ROSTER --golfer ID"): its positionals
            // repeat the first one's.
            firstAlternative = false;
            // i lands on the alternative's last name word and the loop's ++i moves past it;
            // positionals after this point are not collected, but its options still are.
            i += skip;
            continue;
        }
        const size_t dash = token.rfind("--");
        if (dash != std::string::npos) {
            std::string name = token.substr(dash + 2);
            name = name.substr(0, name.find_first_of("])|="));
            // A token that names a flag, closes its own bracket ("[--json]") or is the last token
            // takes no value word.
            if (c.flags.count(name) || token.back() == ']' || token.back() == ')' ||
                i + 1 >= tokens.size())
                continue;
            std::string value = stripMarks(tokens[i + 1]);
            // When several alternatives share an option, the first placeholder seen is kept.
            if (!shape.values.count(name)) shape.values[name] = value;
            ++i;
            continue;
        }
        const std::string word = stripMarks(token);
        if (firstAlternative && isPlaceholder(word)) shape.positional.push_back(word);
    }
    return shape;
}

// Whether a positional argument names a roster that exists.
bool namesRoster(const Command& c, const std::string& placeholder) {
    // NAME counts as an existing roster under every roster subcommand except roster create.
    if (placeholder == "ROSTER") return true;
    return placeholder == "NAME" && c.name.rfind("roster ", 0) == 0 && c.name != "roster create";
}

// prefix goes before each word, so {"home", "json"} with "--" gives "--home --json"; no words
// gives "".
std::string joined(const std::vector<std::string>& words, const std::string& prefix = "") {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : " ") + prefix + w;
    return out;
}

// A word list for a value's placeholder: "9|18" offers 9 and 18, FILE and DIR ask
// bash for paths, ROSTER offers the rosters, anything else offers nothing.
std::string valueKind(const std::string& placeholder) {
    // The checks run in order, so "CSVFILE" and "FILE|DIR" both become "file"; a "|" list becomes
    // words only when it holds no "=" or ",", e.g. "9|18" gives "words:9 18".
    if (placeholder == "DIR") return "dir";
    if (placeholder == "ROSTER") return "roster";
    if (placeholder.find("FILE") != std::string::npos || placeholder == "ARCHIVE") return "file";
    if (placeholder.find('|') != std::string::npos &&
        placeholder.find_first_of("=,") == std::string::npos) {
        std::string words = placeholder;
        std::replace(words.begin(), words.end(), '|', ' ');
        return "words:" + words;
    }
    return "";
}

// Single-quotes the text for the script, closing and reopening the quotes around each embedded
// quote: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::vector<Command> sortedCommands() {
    // A copy, so the table itself keeps its registration order.
    auto table = commandTable();
    std::sort(table.begin(), table.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    return table;
}

std::string overviewText() {
    return "Keeps a golf club's rosters, scores, courses and handicaps.\n"
           "Data lives in --home DIR, else $BRACKWELL_HOME, else $XDG_DATA_HOME/brackwell\n"
           "(~/.local/share/brackwell). Dates are YYYY-MM-DD, from 1980-01-01 to 2079-12-31.\n"
           "Every command answers --json; a refusal goes to stderr with a non-zero exit code\n"
           "(2 for arguments the command does not take).\n";
}

std::string cliManPage() {
    ManPage page;
    page.name = "brackwell-cli";
    page.version = programVersion();
    page.summary = "keep a golf club's rosters, scores, courses and handicaps from the command line";
    page.synopsis = {"brackwell-cli [--home DIR] [--json] COMMAND [ARGS...]",
                     "brackwell-cli COMMAND --help",
                     "brackwell-cli --help | --version"};
    ManSection description{"Description", {overviewText(),
        "Commands share the program folder with the window program, brackwell(1), through its "
        "lock file: a command that only reads takes the lock shared; a command that writes takes "
        "it exclusively, waits up to five seconds for other commands and refuses while the "
        "program is open."}, {}};
    ManSection options{"Options", {}, {
        {"--home DIR", "Use DIR as the program folder."},
        {"--json", "Print the result as JSON (before or after the command)."},
        {"-h, --help", "List the commands; after a group or a command, show only those."},
        {"--version", "Print the version and end."},
    }};
    ManSection commands{"Commands", {}, {}};
    for (const Command& c : sortedCommands()) {
        std::string text = c.help;
        auto details = helpDetails().find(c.name);
        // Each entry is the usage line with the help text, followed after a blank line by the
        // command's help details when it has any.
        if (details != helpDetails().end()) text += "\n\n" + trimmed(details->second());
        commands.entries.push_back({c.usage, text});
    }
    ManSection environment{"Environment", {}, {
        {"BRACKWELL_HOME", "The program folder when --home is not given."},
        {"XDG_DATA_HOME", "Without either, the program folder is $XDG_DATA_HOME/brackwell, or "
                          "~/.local/share/brackwell when it is unset."},
    }};
    ManSection files{"Files", {}, {
        {"bwdata/NAME.bw5, NAME.bwg, NAME.bws", "A roster's header, golfer and score files, "
                                                "in the program folder's bwdata folder."},
        {"bwdata/BWcrs.dat", "The course library."},
        {"brackwell.lock", "Keeps a writing command off a folder the program or another "
                           "command is using."},
    }};
    ManSection status{"Exit status", {}, {
        {"0", "The command did what was asked."},
        {"1", "The command refused or failed; stderr says why and nothing was changed."},
        {"2", "The arguments were not ones the command takes; its usage follows on stderr."},
    }};
    ManSection seeAlso{"See also", {"brackwell(1)"}, {}};
    page.sections = {description, options, commands, environment, files, status, seeAlso};
    return renderManPage(page);
}

std::string cliBashCompletion() {
    const auto commands = sortedCommands();
    std::vector<std::string> topWords;
    std::map<std::string, std::vector<std::string>> groups;
    // topWords keeps each first word once, in sorted order; groups maps a first word to its
    // subcommand words, so "roster create" adds "create" under "roster".
    for (const Command& c : commands) {
        size_t space = c.name.find(' ');
        std::string top = c.name.substr(0, space);
        if (std::find(topWords.begin(), topWords.end(), top) == topWords.end())
            topWords.push_back(top);
        if (space != std::string::npos) groups[top].push_back(c.name.substr(space + 1));
    }

    std::ostringstream os;
    os << "# bash completion for brackwell-cli " << programVersion() << "\n"
          "# Written by `brackwell-cli --bash-completion` from its command table.\n\n";
    // Roster names: the .bw5 files of the program folder's bwdata folder, the folder
    // found as the tool finds it.
    os << R"SH(_brackwell_cli_rosters() {
    local home="" i w
    for ((i = 1; i < COMP_CWORD; i++)); do
        w=${COMP_WORDS[i]}
        if [[ $w == --home ]]; then home=${COMP_WORDS[i + 1]}
        elif [[ $w == --home=* ]]; then home=${w#--home=}
        fi
    done
    if [[ -z $home ]]; then
        if [[ -n ${BRACKWELL_HOME-} ]]; then home=$BRACKWELL_HOME
        elif [[ ${XDG_DATA_HOME-} == /* ]]; then home=$XDG_DATA_HOME/brackwell
        else home=$HOME/.local/share/brackwell
        fi
    fi
    [[ $home == "~"* ]] && home=$HOME${home#"~"}
    local f name
    for f in "$home"/bwdata/*.bw5; do
        [[ -f $f ]] || continue
        name=${f##*/}
        name=${name%.bw5}
        [[ $name == "$1"* ]] && printf '%s\n' "${name// /\\ }"
    done
}

)SH";
    // Per command: value options, flags, positional placeholders, and what each
    // value option's value is.
    os << "_brackwell_cli_shape() {\n    case $1 in\n";
    // One case entry per full command name; the script's loop calls this function with the name it
    // has read and takes values, flags, positional and kinds from the matched entry.
    for (const Command& c : commands) {
        const UsageShape usage = readUsage(c);
        const CommandShape shape = shapeOf(c);
        std::vector<std::string> positional;
        // Every positional gets an entry, with "-" for those offering nothing, so an index into
        // the array matches the count of positional words typed so far.
        for (const auto& p : shape.positional)
            positional.push_back(namesRoster(c, p)                 ? "roster"
                                 : valueKind(p) == "file" ? "file"
                                                          : "-");
        // values and flags both carry "--" prefixes so the script can match typed words against
        // them directly.
        os << "    " << shellQuoted(c.name) << ")\n"
           << "        values=" << shellQuoted(joined(usage.valueOptions, "--")) << "\n"
           << "        flags=" << shellQuoted(joined(usage.flagOptions, "--")) << "\n"
           << "        positional=(" << joined(positional) << ")\n";
        // Only value options whose placeholder has a kind get a kinds entry; the script completes
        // nothing after the others.
        for (const auto& [name, placeholder] : shape.values)
            if (std::string kind = valueKind(placeholder); !kind.empty())
                os << "        kinds[--" << name << "]=" << shellQuoted(kind) << "\n";
        os << "        ;;\n";
    }
    // An unknown name returns 1, which makes the completion function stop with no replies.
    os << "    *) return 1 ;;\n    esac\n}\n\n";

    // top lists every first word; groups lists each group's subcommands for completing the second
    // word.
    os << "_brackwell_cli() {\n"
          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
          "    local top=" << shellQuoted(joined(topWords)) << "\n"
          "    local -A groups=(";
    for (const auto& [group, subs] : groups)
        os << " [" << group << "]=" << shellQuoted(joined(subs));
    os << " )\n";
    // The loop skips options and the word after --home or after a value option written without
    // "=". A single word that is not a group, or a group and one more word, fixes cmd; words is
    // then emptied so it counts only positionals. Completion then offers directories after --home,
    // command or subcommand words before a command is known, the value option's kind, option names
    // for a leading "-", or the positional at the cursor's index.
    os << R"SH(    local values="" flags="" positional=() cmd="" i w
    local -A kinds=()
    local words=()
    COMPREPLY=()
    # The words typed so far without options and their values.
    for ((i = 1; i < COMP_CWORD; i++)); do
        w=${COMP_WORDS[i]}
        if [[ $w == --home ]]; then ((i++)); continue; fi
        if [[ $w == -* ]]; then
            [[ $w != *=* && " $values " == *" $w "* ]] && ((i++))
            continue
        fi
        words+=("$w")
        if [[ -z $cmd ]]; then
            if [[ ${#words[@]} -eq 1 && -z ${groups[$w]+x} ]]; then cmd=$w
            elif [[ ${#words[@]} -eq 2 ]]; then cmd="${words[0]} $w"
            fi
            if [[ -n $cmd ]]; then
                _brackwell_cli_shape "$cmd" || return 0
                words=()
            fi
        fi
    done
    if [[ $prev == --home ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
        return 0
    fi
    if [[ -z $cmd ]]; then
        if [[ ${#words[@]} -eq 0 ]]; then
            COMPREPLY=($(compgen -W "$top --home --json --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "${groups[${words[0]}]} --help" -- "$cur"))
        fi
        return 0
    fi
    if [[ $prev == --* && " $values " == *" $prev "* ]]; then
        case ${kinds[$prev]-} in
            dir) COMPREPLY=($(compgen -d -- "$cur")) ;;
            file) COMPREPLY=($(compgen -f -- "$cur")) ;;
            roster)
                local IFS=$'\n'
                COMPREPLY=($(_brackwell_cli_rosters "$cur"))
                ;;
            words:*) COMPREPLY=($(compgen -W "${kinds[$prev]#words:}" -- "$cur")) ;;
        esac
        return 0
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$values $flags --json --help" -- "$cur"))
        return 0
    fi
    case ${positional[${#words[@]}]-} in
        roster)
            local IFS=$'\n'
            COMPREPLY=($(_brackwell_cli_rosters "$cur"))
            ;;
        file) COMPREPLY=($(compgen -f -- "$cur")) ;;
    esac
    return 0
}
complete -F _brackwell_cli brackwell-cli
)SH";
    return os.str();
}

} // namespace bw::cli
