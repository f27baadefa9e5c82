/*
 * Turns the golfer editor's boxes into command-line options. A single table gives each option a
 * golfer-field key or a caption and a `Kind`. `golferOptionUsage`, `golferOptionHelp` and
 * `applyGolferOptions` all walk that table, so a row added there appears in usage, help and
 * parsing at once. Texts pass through `storedTextNamed`, which converts them to Windows-1252, cuts
 * them to width and warns on stderr. Applied values go either straight into the `GolferRecord`
 * through its field's setter, or into the editor model's own members (id text, flight, group,
 * index and handicap texts, password, yes/no choices).
 */
#include "golfer_options.h"

#include "output.h"

#include "common/dates.h"
#include "common/text.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_golfer.h"
#include "scores/golfer_editor_model.h"
#include "store/golfer_fields.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace bw::cli {
namespace {

// Decides how an option's value is parsed and where it is stored in `applyGolferOptions`.
enum class Kind {
    Text,
    Id,
    Sex,
    Flight,
    GroupNumber,
    Index,
    Handicap,
    Date,
    Amount,
    YesNo,
    Password,
    StartIndex,
    StartDate
};

struct GolferOption {
    const char* name;     // option without "--"
    // Every row of kind Text, Date or Amount carries a key, because `applyGolferOptions` calls
    // through the field for those kinds without checking for null.
    const char* fieldKey; // golfer-field key (caption and width), or nullptr
    Kind kind;
    const char* placeholder;
    // Shown in help only when the row has no field key.
    const char* caption; // when there is no field key
};

const std::vector<GolferOption>& golferOptions() {
    static const std::vector<GolferOption> table = {
        {"id", "IDNum", Kind::Id, "N", nullptr},
        {"first", "FirstName", Kind::Text, "X", nullptr},
        {"last", "LastName", Kind::Text, "X", nullptr},
        {"sex", nullptr, Kind::Sex, "M|F", "Sex"},
        {"home-address1", "HomeAddress1", Kind::Text, "X", nullptr},
        {"home-address2", "HomeAddress2", Kind::Text, "X", nullptr},
        {"home-address3", "HomeAddress3", Kind::Text, "X", nullptr},
        {"work-address1", "WorkAddress1", Kind::Text, "X", nullptr},
        {"work-address2", "WorkAddress2", Kind::Text, "X", nullptr},
        {"work-address3", "WorkAddress3", Kind::Text, "X", nullptr},
        {"phone", "HomePhone", Kind::Text, "X", nullptr},
        {"work-phone", "WorkPhone", Kind::Text, "X", nullptr},
        {"fax", "Fax", Kind::Text, "X", nullptr},
        {"email", "Email", Kind::Text, "X", nullptr},
        {"flight", nullptr, Kind::Flight, "A..Z", "Flight"},
        {"group", "GroupText", Kind::Text, "X", nullptr},
        {"group-number", nullptr, Kind::GroupNumber, "0..9", "Group #"},
        {"index", nullptr, Kind::Index, "X", "Index, typed (marked *)"},
        {"handicap", nullptr, Kind::Handicap, "X", "Handicap, typed (marked *)"},
        {"due-amount", "DueAmount", Kind::Amount, "A", nullptr},
        {"due-date", "DueDate", Kind::Date, "D", nullptr},
        {"due-notes", "DueNotes", Kind::Text, "X", nullptr},
        {"comments", "Comments", Kind::Text, "X", nullptr},
        {"misc-t1", "MiscT1", Kind::Text, "X", nullptr},
        {"misc-t2", "MiscT2", Kind::Text, "X", nullptr},
        {"misc-t3", "MiscT3", Kind::Text, "X", nullptr},
        {"misc-t4", "MiscT4", Kind::Text, "X", nullptr},
        {"misc-t5", "MiscT5", Kind::Text, "X", nullptr},
        {"misc-d1", "MiscD1", Kind::Date, "D", nullptr},
        {"misc-d2", "MiscD2", Kind::Date, "D", nullptr},
        {"misc-c1", "MiscC1", Kind::Amount, "A", nullptr},
        {"misc-c2", "MiscC2", Kind::Amount, "A", nullptr},
        {"misc-c3", "MiscC3", Kind::Amount, "A", nullptr},
        {"misc-c4", "MiscC4", Kind::Amount, "A", nullptr},
        {"misc-c5", "MiscC5", Kind::Amount, "A", nullptr},
        {"print", nullptr, Kind::YesNo, "yes|no", "Print on reports"},
        {"web-access", nullptr, Kind::YesNo, "yes|no", "Internet access"},
        {"password", "Password", Kind::Password, "X", nullptr},
        {"start-index", nullptr, Kind::StartIndex, "X",
         "Starting index, World Handicap System (blank: none)"},
        {"start-date", nullptr, Kind::StartDate, "D", "Starting index from (blank: none)"},
    };
    return table;
}

// Case-insensitive: "YES" and "No" are accepted; anything else is refused.
bool yesNo(const std::string& option, const std::string& text) {
    std::string v = toLower(text);
    if (v == "yes") return true;
    if (v == "no") return false;
    throw CliError("--" + option + " must be yes or no: " + text);
}

} // namespace

std::string storedText(CliContext& ctx, const std::string& option, const std::string& typed,
                       size_t width) {
    return storedTextNamed(ctx, "--" + option, typed, width);
}

std::string storedTextNamed(CliContext& ctx, const std::string& label, const std::string& typed,
                            size_t width) {
    // `lost` is set when converting to Windows-1252 and back does not return the typed text,
    // meaning some character had no Windows-1252 form. After a cut, trailing spaces are trimmed.
    // For example, "Ann Lee" at width 4 gives "Ann " and then "Ann".
    std::string stored = fromTerminal(typed);
    bool lost = toTerminal(stored) != typed;
    bool cut = stored.size() > width;
    if (cut) stored = trimRight(stored.substr(0, width));
    // Only a warning: the converted or cut text is still returned and stored.
    if (lost || cut)
        ctx.err() << "Warning: " << label
                  << (lost ? " has characters without a Windows-1252 form" : "")
                  << (lost && cut ? " and" : "")
                  << (cut ? " is cut to its " + std::to_string(width) + " characters" : "")
                  << "; stored \"" << toTerminal(stored) << "\"\n";
    return stored;
}

std::string golferOptionUsage() {
    std::string usage;
    for (const GolferOption& o : golferOptions())
        usage += std::string(usage.empty() ? "" : " ") + "[--" + o.name + " " + o.placeholder + "]";
    return usage;
}

std::string golferOptionHelp() {
    std::string text = "Golfer fields (texts are cut to the width the golfer file keeps):\n";
    for (const GolferOption& o : golferOptions()) {
        const GolferField* f = o.fieldKey ? golferField(o.fieldKey) : nullptr;
        std::string left = std::string("  --") + o.name + " " + o.placeholder;
        // Left column padded to at least 28 characters, always followed by one space.
        left.resize(std::max<size_t>(left.size() + 1, 28), ' ');
        text += left + (f ? f->caption : o.caption);
        // A width is shown only for Text and Password rows. The password always shows 12, the same
        // width `applyGolferOptions` cuts it to.
        if (f && (o.kind == Kind::Text || o.kind == Kind::Password))
            text += ", " + std::to_string(o.kind == Kind::Password ? 12 : f->width) + " characters";
        if (o.kind == Kind::Date) text += ", YYYY-MM-DD";
        if (o.kind == Kind::Amount) text += ", up to four decimals";
        text += "\n";
    }
    return text;
}

void applyGolferOptions(CliContext& ctx, const CliArgs& args, GolferEditorModel& form) {
    GolferRecord& g = form.golfer;
    // Only options given are applied, in table order, which is also the order of any warnings.
    for (const GolferOption& o : golferOptions()) {
        auto value = args.get(o.name);
        if (!value) continue;
        const std::string option = std::string("--") + o.name;
        const GolferField* f = o.fieldKey ? golferField(o.fieldKey) : nullptr;
        switch (o.kind) {
        case Kind::Text:
            // Text is trimmed. The password at the next case is not, so its surrounding spaces are
            // kept.
            f->set(g, storedText(ctx, o.name, trim(*value), static_cast<size_t>(f->width)));
            break;
        case Kind::Password:
            form.password = storedText(ctx, o.name, *value, 12);
            break;
        case Kind::Id:
            // Range 1 to 999999; the id is stored back as the decimal text of the parsed number.
            form.idText = std::to_string(args.intValue(*value, option, 1, 999999));
            break;
        case Kind::Sex: {
            std::string sex = toUpper(*value);
            if (sex != "M" && sex != "F") throw CliError("--sex must be M or F");
            // Case-insensitive: "F" stores 1 and "M" stores 0.
            g.Sex = sex == "F" ? 1 : 0;
            break;
        }
        case Kind::Flight: {
            std::string fl = toUpper(trim(*value));
            // Trimmed and upper-cased first, so " b " is accepted as flight B.
            if (fl.size() != 1 || fl[0] < 'A' || fl[0] > 'Z')
                throw CliError("--flight must be one letter A..Z");
            form.flight = fl[0];
            break;
        }
        case Kind::GroupNumber:
            form.group = static_cast<int>(args.intValue(*value, option, 0, 9));
            break;
        case Kind::Index:
            // The index and handicap are kept as typed text cut to 5 and 6 characters; they are
            // not parsed here.
            form.indexText = storedText(ctx, o.name, trim(*value), 5);
            break;
        case Kind::Handicap:
            form.handicapText = storedText(ctx, o.name, trim(*value), 6);
            break;
        case Kind::Date:
            // A blank value clears the date. Otherwise the date is parsed by `dateArg` and stored
            // as `StampText`.
            if (trim(*value).empty())
                f->set(g, "");
            else
                f->set(g, StampText(dateArg(*value, option)));
            break;
        case Kind::Amount:
            // The field's setter rejects text that is not an amount, and that rejection becomes
            // the error.
            if (!f->set(g, trim(*value)))
                throw CliError(option + " must be an amount with at most four decimals: " + *value);
            break;
        case Kind::YesNo:
            (std::string(o.name) == "print" ? form.printOnReports : form.webAccess) =
                yesNo(o.name, *value);
            break;
        case Kind::StartIndex: {
            const auto field = WhsStartIndexField(*value);
            if (!field) throw CliError(option + " must be an index from +10.0 to 54.0: " + *value);
            g.WhsStartIndex = *field;
            break;
        }
        case Kind::StartDate:
            // A blank value passes `Date(0)` to `WhsStartDateField`.
            g.WhsStartDate =
                WhsStartDateField(trim(*value).empty() ? Date(0) : dateArg(*value, option));
            break;
        }
    }
}

} // namespace bw::cli
