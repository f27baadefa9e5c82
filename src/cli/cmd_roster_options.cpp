// roster options: the roster's own settings, as the roster options window edits them,
// followed by the handicap run for all golfers that the window triggers.
#include "cli_asker.h"
#include "command.h"
#include "golfer_options.h"
#include "json.h"
#include "output.h"

#include "common/text.h"
#include "handicap/handicap_run.h"
#include "program/program.h"
#include "program/roster_options.h"

#include <ostream>

namespace bw::cli {
namespace {

// Field-name keys in the grid's row order, as the golfer options name the fields.
const char* const kFieldKeys[12] = {"misc-d1", "misc-d2", "misc-t1", "misc-t2",
                                    "misc-t3", "misc-t4", "misc-t5", "misc-c1",
                                    "misc-c2", "misc-c3", "misc-c4", "misc-c5"};

// "KEY=VALUE" split at the first "="; CliError naming the option otherwise.
std::pair<std::string, std::string> keyValue(const std::string& text, const std::string& option) {
    // Splits at the first "=", so "misc-t1=A=B" gives key "misc-t1" and value "A=B". An empty key
    // or value passes here.
    size_t eq = text.find('=');
    if (eq == std::string::npos) throw CliError(option + " takes KEY=VALUE: " + text);
    return {text.substr(0, eq), text.substr(eq + 1)};
}

// "COURSE[,MEN_TEE[,LADIES_TEE]]" through the form's course and tee lists.
void chooseCourse(CliContext& ctx, const CliArgs& args, RosterOptionsForm& form,
                  RosterOptionsForm::CourseChoice& choice, const std::string& text,
                  const std::string& option) {
    // Takes one to three parts. The course number must lie in 0..32767, and tees in 1..5. The
    // first tee is chosen for sex 0 and the second for sex 1. The first failing Outcome stops the
    // chain, and its message becomes the error.
    auto parts = splitText(text, ',');
    if (parts.empty() || parts.size() > 3)
        throw CliError(option + " takes COURSE[,MEN_TEE[,LADIES_TEE]]: " + text);
    (void)ctx;
    Outcome o =
        form.chooseCourse(choice, static_cast<int>(args.intValue(parts[0], option, 0, 32767)));
    for (size_t sex = 0; o && sex + 1 < parts.size(); ++sex)
        o = form.chooseTee(choice, static_cast<int>(sex),
                           static_cast<int>(args.intValue(parts[sex + 1], option + " tee", 1, 5)));
    if (!o) throw CliError(option + ": " + toTerminal(o.message.text));
}

void printOptions(CliContext& ctx, const RosterOptionsForm& f) {
    auto course = [](const RosterOptionsForm::CourseChoice& c) {
        return std::to_string(c.course) + "," + std::to_string(c.menTee) + "," +
               std::to_string(c.ladiesTee);
    };
    std::string optionBits;
    // One character per option, in order. A form with only the first and third options set starts
    // "101".
    for (bool b : f.options)
        optionBits += b ? '1' : '0';
    if (ctx.json()) {
        Json j;
        j.beginObject().field("homeCourse", course(f.home)).key("courses").beginArray();
        for (const auto& c : f.further)
            j.value(course(c));
        j.endArray()
            .field("seasonStart", isoDate(f.seasonStart))
            .field("orgName", toTerminal(f.orgName))
            .field("orgAddress1", toTerminal(f.orgAddress[0]))
            .field("orgAddress2", toTerminal(f.orgAddress[1]))
            .field("orgAddress3", toTerminal(f.orgAddress[2]))
            .field("orgPhone", toTerminal(f.orgPhone))
            .key("fieldNames")
            .beginObject();
        for (size_t i = 0; i < 12; ++i)
            j.field(kFieldKeys[i], toTerminal(f.fieldNames[i]));
        j.endObject()
            .field("options", optionBits)
            .field("internet", f.internet)
            .field("masterPassword", f.masterPassword.empty() ? "" : "(set)")
            .field("webOrgName", toTerminal(f.webOrgName))
            .field("webOrgPhone", toTerminal(f.webOrgPhone))
            .field("webOrgEmail", toTerminal(f.webOrgEmail))
            .endObject();
        ctx.out() << j.str() << "\n";
        return;
    }
    auto& o = ctx.out();
    o << "Home course:      " << course(f.home) << "\n";
    // further[0..4] are printed as handicap courses 1 to 5, the same numbers --course N takes.
    for (size_t n = 0; n < 5; ++n)
        o << "Handicap " << n + 1 << " on:    " << course(f.further[n]) << "\n";
    o << "Season start:     " << isoDate(f.seasonStart) << "\n"
      << "Organization:     " << toTerminal(f.orgName) << "\n";
    for (const auto& line : f.orgAddress)
        o << "Address:          " << toTerminal(line) << "\n";
    o << "Phone:            " << toTerminal(f.orgPhone) << "\n";
    for (size_t i = 0; i < 12; ++i)
        o << "Field name " << kFieldKeys[i] << ": " << toTerminal(f.fieldNames[i]) << "\n";
    o << "Options 0..9:     " << optionBits << "\n"
      << "On the web:       " << (f.internet ? "yes" : "no") << "\n"
      << "Master password:  " << (f.masterPassword.empty() ? "" : "(set)") << "\n"
      << "Web organization: " << toTerminal(f.webOrgName) << " / " << toTerminal(f.webOrgPhone)
      << " / " << toTerminal(f.webOrgEmail) << "\n";
}

// Case-insensitive: "YES" is true and "No" is false. Anything else throws, naming the option.
bool yesNo(const std::string& text, const std::string& option) {
    std::string v = toLower(text);
    if (v != "yes" && v != "no") throw CliError(option + " must be yes or no: " + text);
    return v == "yes";
}

// Without changes the settings are printed and nothing is locked. With changes, the lock is taken
// and options are applied to the loaded form. form.ok must accept the result, and then the
// handicap run for all golfers and a header write follow.
int rosterOptions(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterOptionsForm form(p.store, p.courses);
    form.load();
    // --date alone is not a change. For example, options holding only "date" give a count of 1,
    // which is not above 1, so the settings are just shown.
    bool changing = args.options.size() > (args.has("date") ? 1 : 0);
    if (!changing) {
        printOptions(ctx, form);
        return 0;
    }
    ctx.lockForWrite();

    if (auto v = args.get("home-course"))
        chooseCourse(ctx, args, form, form.home, *v, "--home-course");
    for (const std::string& v : args.all("course")) {
        auto [n, course] = keyValue(v, "--course");
        // N of 1..5 picks further[N-1].
        size_t i = static_cast<size_t>(args.intValue(n, "--course number", 1, 5));
        chooseCourse(ctx, args, form, form.further[i - 1], course, "--course");
    }
    if (auto v = args.get("season-start")) form.seasonStart = dateArg(*v, "--season-start");
    struct TextOption {
        const char* name;
        std::string* field;
        size_t width;
    };
    const TextOption texts[] = {{"org-name", &form.orgName, 40},
                                {"org-address1", &form.orgAddress[0], 30},
                                {"org-address2", &form.orgAddress[1], 30},
                                {"org-address3", &form.orgAddress[2], 30},
                                {"org-phone", &form.orgPhone, 20},
                                {"web-org-name", &form.webOrgName, 40},
                                {"web-org-phone", &form.webOrgPhone, 40},
                                {"web-org-email", &form.webOrgEmail, 60},
                                {"master-password", &form.masterPassword, 12}};
    for (const TextOption& t : texts)
        if (auto v = args.get(t.name)) *t.field = storedText(ctx, t.name, trim(*v), t.width);
    for (const std::string& v : args.all("field-name")) {
        auto [key, name] = keyValue(v, "--field-name");
        size_t row = 0;
        // The key must match one of kFieldKeys exactly, case included. Twelve steps without a
        // match means an unknown key.
        while (row < 12 && key != kFieldKeys[row])
            ++row;
        if (row == 12) throw CliError("--field-name: no misc field " + key);
        // Unlike the texts above, the name is not trimmed before it is stored.
        form.fieldNames[row] = storedText(ctx, "field-name " + key, name, 12);
    }
    for (const std::string& v : args.all("option")) {
        auto [bit, state] = keyValue(v, "--option");
        // N of 0..9 indexes form.options, and the state must be yes or no.
        form.options[static_cast<size_t>(args.intValue(bit, "--option number", 0, 9))] =
            yesNo(state, "--option " + bit);
    }
    if (auto v = args.get("internet")) form.internet = yesNo(*v, "--internet");

    Outcome done = form.ok();
    // Printing and the handicap run happen only once form.ok succeeds; its failure message becomes
    // the error.
    if (!done) throw CliError(toTerminal(done.message.text));
    printOptions(ctx, form);

    // The window is followed by the handicap run for all golfers, which writes the header.
    HandicapRun run(p.store, p.courses);
    Date date = args.has("date") ? dateArg(*args.get("date"), "--date") : todayDate();
    // All golfers are calculated as of --date or today, passed with the header's last revision
    // date. The header is written only after the run succeeds.
    HandicapRunResult r = run.calculateAll(date, p.store.CurrentHeader.LastRevisionDate);
    if (!r.ok) throw CliError(toTerminal(r.message.text));
    if (!p.store.writeHeader()) throw CliError("the roster header could not be written");
    // The run's summary appears only in text mode; JSON output holds just the settings.
    if (!ctx.json())
        ctx.out() << r.message.text << ": " << r.calculated << " of " << r.golfers
                  << " golfers calculated as of " << isoDate(date) << "\n";
    return 0;
}

std::string optionsHelp() {
    std::string text =
        "Without changes the settings are shown. Courses are course numbers from the course\n"
        "library with the roster's hole count; a tee left out becomes the course's first tee.\n"
        "Widths: --org-name 40, --org-address1..3 30, --org-phone 20, --web-org-name 40,\n"
        "--web-org-phone 40, --web-org-email 60, --master-password 12 (letters and digits),\n"
        "field names 12.\nMisc field names (--field-name KEY=NAME):\n";
    // One line per misc field: its key, then the row text the roster options form gives it.
    for (int i = 0; i < 12; ++i)
        text += std::string("  ") + kFieldKeys[i] + "  " + RosterOptionsForm::fieldNameRowText(i) +
                "\n";
    text += "Options (--option N=yes|no): 0 alternating colors, 1 highlight used scores,\n"
            "  2 score card colors, 3 nine-hole N, 4 last course by default, 5 show scores\n"
            "  before adding, 6 notify when not up to date, 7 allow any score, 8 allow a zero\n"
            "  rating, 9 no nine-hole T.\n"
            "After a change the handicaps of all golfers are calculated as of --date (today).\n";
    return text;
}

CommandRegistration reg{
    {"roster options",
     "roster options ROSTER [--home-course COURSE[,MEN_TEE,LADIES_TEE]] [--course "
     "N=COURSE[,MEN_TEE,LADIES_TEE] ...] "
     "[--season-start D] [--org-name X] [--org-address1 X] [--org-address2 X] [--org-address3 X] "
     "[--org-phone X] [--field-name KEY=NAME ...] [--option N=yes|no ...] [--internet yes|no] "
     "[--master-password P] [--web-org-name X] [--web-org-phone X] [--web-org-email X] [--date D]",
     "Show or change the roster's own settings (the roster options window), then calculate "
     "handicaps for all golfers.",
     {},
     rosterOptions}};
// Adds optionsHelp's text to the help of roster options.
HelpRegistration help{"roster options", optionsHelp};

} // namespace
} // namespace bw::cli
