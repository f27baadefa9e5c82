/*
 * Turns command-line text into values the engine uses, and prints roster, golfer, score and course
 * records. Text arguments are checked strictly, and CliError is thrown with a message naming what
 * was wrong. Each printer first asks ctx.json(): in JSON mode it builds one document through the
 * Json writer and writes it with a newline; otherwise it writes aligned text lines. Stored record
 * text is trimmed and converted to terminal text through t(). Dates appear as YYYY-MM-DD, or as an
 * empty string when invalid.
 */
#include "output.h"

#include "json.h"

#include "common/dates.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/routines.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "handicap/handicap_class.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_golfer.h"
#include "program/program.h"
#include "scores/entry_boxes.h"
#include "store/golfer_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>

namespace bw::cli {
namespace {

// Stored text is fixed width, so trailing padding is trimmed before converting.
std::string t(const std::string& cp1252) {
    return toTerminal(trim(cp1252));
}

// The stored amount is in ten-thousandths: 125000 becomes 12.5 before the pattern formats it.
std::string money(int64_t tenThousandths) {
    return FormatNumber(tenThousandths / 10000.0, "0.00;-0.00");
}

} // namespace

// An invalid date gives "" rather than a date, so JSON fields hold an empty string, never null.
std::string isoDate(double d) {
    return IsValidDate(d) ? formatDate(d, "YYYY-MM-DD") : "";
}

int golferSlotArg(Program& p, const CliArgs& args, const std::string& idText) {
    // The ID must be between 1 and 999999. Slots are scanned in order, and the first in-use slot
    // with that ID wins.
    long long id = args.intValue(idText, "golfer ID", 1, 999999);
    GolferRecord g;
    for (int s = 1; s <= p.store.GolferSlotCount(); ++s)
        if (p.store.readGolfer(s, g) && g.inUse() && g.IDNum == id) return s;
    throw CliError("no golfer with ID " + std::to_string(id) + " in roster " +
                   toTerminal(p.env.CurrentRosterName));
}

int16_t showFilterArg(const CliArgs& args) {
    // Case-insensitive, with "both" as the default. The result is -1 for both, 0 for men and 1 for
    // ladies.
    std::string filter = toLower(args.get("filter").value_or("both"));
    if (filter == "both") return -1;
    if (filter == "men") return 0;
    if (filter == "ladies") return 1;
    throw CliError("--filter must be both, men or ladies");
}

void loadMainGrid(Program& p, const CliArgs& args, MainGrid& grid,
                  const std::string& fallbackView) {
    // The filter is set on the environment before any view is loaded, whether or not --view was
    // given.
    p.env.ShowFilter = showFilterArg(args);
    auto named = args.get("view");
    if (!named) {
        grid.LoadMainView(fallbackView); // a saved view that is gone gives the default view
        return;
    }
    std::string view = trim(fromTerminal(*named));
    // A name other than the default must pass the definition-name check and have a .lt1 file in
    // the data folder. Otherwise it is reported as unknown before loading is tried.
    if (!isDefaultViewName(view) &&
        (!GridClass::isSafeDefinitionName(view) || !FileExists(p.env.DataFolder + view + ".lt1")))
        throw CliError("no view named " + toTerminal(view));
    if (!grid.LoadMainView(view)) throw CliError(kViewLoadFailed);
}

// Row order is kept. Rows whose slot is not positive are left out.
std::vector<int> gridSlots(const MainGrid& grid) {
    std::vector<int> slots;
    for (int r = 1; r <= grid.grid.rowCount(); ++r)
        if (int slot = grid.slotOfRow(r); slot > 0) slots.push_back(slot);
    return slots;
}

double dateArg(const std::string& text, const std::string& what) {
    // Only the ISO form: "12/05/2026" reads one way here and another way elsewhere.
    bool iso = text.size() == 10 && text[4] == '-' && text[7] == '-';
    for (size_t i = 0; iso && i < text.size(); ++i)
        if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i]))) iso = false;
    auto d = iso ? parseDate(text) : std::nullopt;
    if (!d) throw CliError(what + " is not a date in the form YYYY-MM-DD: " + text);
    if (!dateInBoxRange(*d))
        throw CliError(what + ": " + dateRangeMessage().text + " (" + text + ")");
    return *d;
}

float ratingArg(const std::string& text, const std::string& what) {
    std::string t = trim(text);
    // Up to six characters of digits and dots: "70.1" passes, while "-1" and "1e2" are refused.
    // "7.0.1" passes this check and is left to ParseNumber.
    if (t.empty() || t.size() > 6 || t.find_first_not_of("0123456789.") != std::string::npos)
        throw CliError(what + " must be a number such as 70.1: " + text);
    return ParseNumber(t);
}

void printRosterHeader(CliContext& ctx, const std::string& name, const RosterHeader& h, int golfers,
                       int slots) {
    // The JSON form has no home tees, which the text form shows after the home course.
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("roster", toTerminal(name))
            .field("fileVersion", h.FileVersion)
            .field("orgName", t(h.OrgName))
            .field("holes", h.NumberHolesMode)
            .field("golfers", golfers)
            .field("slots", slots)
            .field("recalcNeeded", h.RecalcNeeded)
            .field("optionFlags", static_cast<long long>(h.OptionFlags))
            .field("handicapMode", h.HandicapMode)
            .field("homeCourse", h.HomeCourse)
            .field("lastRevisionDate", isoDate(h.LastRevisionDate))
            .field("previousRevisionDate", isoDate(h.PreviousRevisionDate))
            .field("seasonStartDate", isoDate(h.SeasonStartDate))
            .field("historyDate", isoDate(h.HistoryDate))
            .field("rosterGuid", t(h.RosterGuid))
            .endObject();
        ctx.out() << j.str() << "\n";
        return;
    }
    auto& o = ctx.out();
    o << "Roster:            " << toTerminal(name) << "\n"
      << "Organization:      " << t(h.OrgName) << "\n"
      << "Holes:             " << int(h.NumberHolesMode) << "\n"
      << "Golfers:           " << golfers << " (" << slots << " slots)\n"
      << "Method:            " << int(h.HandicapMode) << "\n"
      << "Home course:       " << h.HomeCourse << " (tees " << h.HomeTee[0] << "/" << h.HomeTee[1]
      << ")\n"
      << "Last revision:     " << isoDate(h.LastRevisionDate) << "\n"
      << "Previous revision: " << isoDate(h.PreviousRevisionDate) << "\n"
      << "Season start:      " << isoDate(h.SeasonStartDate) << "\n"
      << "History date:      " << isoDate(h.HistoryDate) << "\n"
      << "Recalc needed:     " << int(h.RecalcNeeded) << "\n"
      << "Options:           " << h.OptionFlags << "\n"
      << "File version:      " << h.FileVersion << "\n"
      << "Roster GUID:       " << t(h.RosterGuid) << "\n";
}

// Sex 0 is written as "M" and any other value as "F". Float fields are widened to double for the
// writer.
void golferJson(Json& j, int slot, const GolferRecord& g) {
    j.beginObject()
        .field("slot", slot)
        .field("id", static_cast<long long>(g.IDNum))
        .field("first", t(g.FirstName))
        .field("last", t(g.LastName))
        .field("sex", g.Sex ? "F" : "M")
        .field("index", static_cast<double>(g.Index))
        .field("indexScreen", t(g.IndexScreen))
        .field("handicap", static_cast<double>(g.Handicap))
        .field("handicapScreen", t(g.HandicapScreen))
        .field("indexHistory", static_cast<double>(g.IndexHistory))
        .field("handicapHistory", static_cast<double>(g.HandicapHistory))
        .field("totalScores", g.TotalScores)
        .field("seasonScores", g.SeasonScores)
        .field("newScores", g.NewScores)
        .field("previousScores", g.PreviousScores)
        .field("printFlag", g.PrintFlag != 0)
        .endObject();
}

void printGolferLine(CliContext& ctx, int slot, const GolferRecord& g) {
    char buf[200];
    // The name is padded to 30 columns. snprintf cuts the whole line at 199 characters.
    std::snprintf(buf, sizeof buf, "%5d  %6d  %-30s %s  %5s %6s  %3d scores", slot, g.IDNum,
                  toTerminal(g.GolferName(1)).c_str(), g.Sex ? "F" : "M", t(g.IndexScreen).c_str(),
                  t(g.HandicapScreen).c_str(), g.TotalScores);
    ctx.out() << buf << "\n";
}

namespace {

// A field's caption as this roster shows it: misc fields under the roster's names.
std::string fieldCaption(const GolferField& f, const RosterHeader& h) {
    // A key such as "MiscT3" reads index '3' - '1' = 2 of the roster's misc-text names. A blank
    // roster name falls back to the field's own caption.
    std::string key = f.key, name;
    if (key.rfind("MiscT", 0) == 0) name = h.MiscTextName[static_cast<size_t>(key[5] - '1')];
    if (key.rfind("MiscD", 0) == 0) name = h.MiscDateName[static_cast<size_t>(key[5] - '1')];
    if (key.rfind("MiscC", 0) == 0) name = h.MiscCurrName[static_cast<size_t>(key[5] - '1')];
    return trim(name).empty() ? f.caption : t(name);
}

std::string fieldValue(const GolferField& f, const GolferRecord& g) {
    // A password is never shown, only whether there is one.
    if (std::string_view(f.key) == "Password") return trim(g.Password).empty() ? "" : "(set)";
    switch (f.kind) {
    case GolferFieldKind::Date:
        return isoDate(f.date(g));
    case GolferFieldKind::Amount:
        return money(f.amount(g));
    default:
        return t(f.get(g));
    }
}

} // namespace

void printGolfer(CliContext& ctx, int slot, const GolferRecord& g, const RosterHeader& h) {
    if (ctx.json()) {
        Json j;
        golferJson(j, slot, g);
        // Every stored field under its key, after the summary.
        std::string summary = j.str();
        // The summary's closing brace is dropped so that "fields" and, on WHS rosters, "whs" land
        // in the same object. The brace is written back at the end.
        summary.pop_back();
        Json fields;
        fields.beginObject();
        for (const GolferField& f : golferFields())
            fields.field(f.key, fieldValue(f, g));
        // Internet access is bit 0 of WebFlags.
        fields.field("WebAccess", (g.WebFlags & 1) != 0).endObject();
        ctx.out() << summary << ",\"fields\":" << fields.str();
        if (isWhsMethod(h.HandicapMode)) {
            Json whsFields;
            // Values that are missing or cannot be read come out as empty strings. The cap is
            // "hard" for "H", "soft" for "S" and "none" for anything else.
            const auto low = WhsIndexTenths(g.WhsLowIndex);
            const auto start = WhsIndexTenths(g.WhsStartIndex);
            const auto startDate = WhsStoredDate(g.WhsStartDate);
            const std::string cap = trim(g.WhsCap);
            whsFields.beginObject()
                .field("lowIndex", low ? WhsIndexText(*low) : std::string())
                .field("cap", cap == "H" ? "hard" : cap == "S" ? "soft" : "none")
                .field("startIndex", start ? WhsIndexText(*start) : std::string())
                .field("startDate", startDate ? isoDate(*startDate) : std::string())
                .endObject();
            ctx.out() << ",\"whs\":" << whsFields.str();
        }
        ctx.out() << "}\n";
        return;
    }
    auto& o = ctx.out();
    o << "Slot:             " << slot << "\n"
      << "Name:             " << toTerminal(g.GolferName(0)) << "\n"
      << "Sex:              " << (g.Sex ? "F" : "M") << "\n"
      << "Index:            " << FormatIndex(g.Index) << "  shown as \"" << t(g.IndexScreen)
      << "\"\n"
      << "Handicap:         " << FormatNumber(g.Handicap, "0.0;+0.0") << "  shown as \""
      << t(g.HandicapScreen) << "\"\n"
      << "History index:    " << FormatIndex(g.IndexHistory) << "\n"
      << "History handicap: " << FormatNumber(g.HandicapHistory, "0.0;+0.0") << "\n"
      << "Scores:           " << g.TotalScores << " total, " << g.SeasonScores << " this season, "
      << g.NewScores << " new, " << g.PreviousScores << " since the previous revision\n"
      << "Marked to print:  " << (g.PrintFlag ? "yes" : "no") << "\n"
      << "Internet access:  " << ((g.WebFlags & 1) ? "yes" : "no") << "\n";
    if (isWhsMethod(h.HandicapMode)) {
        const std::string cap = trim(g.WhsCap);
        o << "Low index:        " << t(g.WhsLowIndex) << "\n"
          << "Cap in force:     " << (cap == "H" ? "hard" : cap == "S" ? "soft" : "none") << "\n"
          << "Starting index:   " << t(g.WhsStartIndex);
        if (const auto d = WhsStoredDate(g.WhsStartDate)) o << " from " << isoDate(*d);
        o << "\n";
    }
    for (const GolferField& f : golferFields()) {
        std::string key = f.key;
        // Screen texts and every field whose key contains "Scores" are skipped, as the summary
        // lines above already show them.
        if (key == "IndexScreen" || key == "HandicapScreen" ||
            key.find("Scores") != std::string::npos)
            continue; // shown above
        std::string caption = fieldCaption(f, h) + ":";
        // Pads to 18 columns with at least one space: "Low index:" becomes 18 characters, and a
        // 20-character caption becomes 21.
        caption.resize(std::max<size_t>(caption.size() + 1, 18), ' ');
        o << caption << fieldValue(f, g) << "\n";
    }
}

void printScores(CliContext& ctx, const GolferRecord& g, const ScoreHistory& s) {
    Program& program = ctx.program();
    const RosterHeader& h = program.store.CurrentHeader;
    // On a World Handicap System roster each score's differential comes from the replay
    // of the golfer's rounds (PCC, nines and reductions included).
    std::vector<const whs::RoundResult*> whsRounds;
    whs::Result replayed;
    const bool whsRoster = isWhsMethod(h.HandicapMode);
    if (whsRoster) {
        std::string error;
        // A failed replay ends the command with the replay's error text.
        auto result = WhsReplayHistory(program.env.AppFolder, h, g, s, error);
        if (!result) throw CliError(error);
        replayed = std::move(*result);
        // Looked up by score position from 1, the same positions the loop below walks.
        whsRounds = WhsRoundsByPosition(replayed, g.scoreCount());
    }
    Json j;
    j.beginArray();
    for (int p = 1; p <= g.scoreCount(); ++p) {
        const ScoreEntry& e = s.at(p);
        // On other rosters this computed differential is what gets printed.
        float diff = HandicapClass::ScoreDifferential(e.AdjustedScore, e.Rating, e.Slope);
        const whs::RoundResult* round = whsRoster ? whsRounds[static_cast<size_t>(p)] : nullptr;
        std::string diffText = FormatNumber(diff, "0.0;-0.0");
        if (whsRoster) {
            // On WHS rosters the replay's tenths are used instead: 123 gives 12.3. A round with no
            // differential shows 0 and is marked as waiting.
            diff = round && round->hasDifferential ? static_cast<float>(round->differential) / 10.0f
                                                   : 0.0f;
            diffText = WhsScoreColumnTexts(e, round).differential;
        }
        bool used = e.ScoreFlags & ScoreUsed, considered = e.ScoreFlags & ScoreConsidered;
        // Both modes walk the same scores. Only JSON mode prints the collected array after the
        // loop.
        if (ctx.json()) {
            j.beginObject()
                .field("position", p)
                .field("date", isoDate(e.ScoreDate))
                .field("score", e.AdjustedScore)
                .field("course", e.CourseNumber)
                .field("tee", e.TeeNumber)
                .field("rating", static_cast<double>(e.Rating))
                .field("slope", e.Slope)
                .field("type", scoreTypeLetters(e.ScoreFlags))
                .field("handicap", e.ScoreHandicap)
                .field("differential", static_cast<double>(diff))
                .field("used", used)
                .field("considered", considered);
            if (whsRoster) {
                j.field("pcc", static_cast<int>(e.Pcc))
                    .field("nine", round && round->nine)
                    .field("estimated", round && round->estimated)
                    .field("official", round && round->official)
                    .field("waiting", !round || !round->hasDifferential)
                    .field("reduction", round ? -round->reduction / 10.0 : 0.0)
                    .field("exceptional", (e.ScoreFlags & ScoreReduced) != 0);
            }
            j.endObject();
        } else {
            char buf[200];
            // '*' marks a score used and 'c' a score considered, each in a fixed column.
            std::snprintf(buf, sizeof buf,
                          "%3d  %s  %3d%-2s %c%c  course %3d tee %d  %s/%s  hcp %3d  diff %s", p,
                          formatDate(e.ScoreDate, "mm/dd/yy").c_str(), e.AdjustedScore,
                          scoreTypeLetters(e.ScoreFlags).c_str(), used ? '*' : ' ',
                          considered ? 'c' : ' ', e.CourseNumber, e.TeeNumber,
                          FormatNumber(e.Rating, "00.0").c_str(),
                          FormatNumber(e.Slope, "000").c_str(), e.ScoreHandicap, diffText.c_str());
            std::string line = buf;
            if (whsRoster && round) {
                // A positive PCC gets an explicit '+'; a negative one keeps its own sign.
                if (e.Pcc) line += std::string("  PCC ") + (e.Pcc > 0 ? "+" : "") + std::to_string(e.Pcc);
                // An official nine is reported before an estimated one; a nine that is neither is
                // shown as plain "nine".
                if (round->nine) line += round->official ? "  nine (official)" : round->estimated ? "  nine (estimated)" : "  nine";
                if (round->reduction) line += "  reduced " + FormatNumber(-round->reduction / 10.0, "0.0;-0.0");
                if (round->exceptional) line += "  exceptional";
            }
            ctx.out() << line << "\n";
        }
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
}

void printCourse(CliContext& ctx, int number, const CourseRecord& c) {
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("number", number)
            .field("name", t(c.CourseName))
            .field("holes", CourseLibrary::holesText(c.CourseHoles))
            .field("status", c.CourseStatus)
            .field("address1", t(c.Address1))
            .field("address2", t(c.Address2))
            .field("city", t(c.City))
            .field("state", t(c.State))
            .field("zip", t(c.ZipCode))
            .field("phone", t(c.Phone))
            .field("pro", t(c.GolfPro))
            .key("tees")
            .beginArray();
        // Only active tees among the usable ones are listed, under their own tee number.
        for (int tee = 1; tee <= kUsableTees; ++tee) {
            if (!c.teeActive(tee)) continue;
            j.beginObject()
                .field("tee", tee)
                .field("name", t(c.TeeName[static_cast<size_t>(tee - 1)]))
                .field("abbrev", t(c.TeeAbbrev[static_cast<size_t>(tee - 1)]))
                .field("menRating", static_cast<double>(c.rating(tee, 0)))
                .field("menSlope", c.slope(tee, 0))
                .field("ladiesRating", static_cast<double>(c.rating(tee, 1)))
                .field("ladiesSlope", c.slope(tee, 1))
                .field("par", c.ParTotal[static_cast<size_t>(tee - 1)])
                .field("yards", c.YardTotal[static_cast<size_t>(tee - 1)]);
            // Holes 1..18 as stored (a back-nine tee keeps its holes in 1..9 as well).
            const std::pair<const char*, int16_t (CourseRecord::*)(int, int) const> holes[] = {
                {"yardages", &CourseRecord::yardage},
                {"pars", &CourseRecord::par},
                {"handicaps", &CourseRecord::holeHandicap},
                {"strokeOrder", &CourseRecord::strokeOrder}};
            // Each list always holds 18 entries, read through the member function paired with its
            // name.
            for (const auto& [name, get] : holes) {
                j.key(name).beginArray();
                for (int h = 1; h <= 18; ++h)
                    j.value(static_cast<int>((c.*get)(tee, h)));
                j.endArray();
            }
            j.endObject();
        }
        j.endArray().endObject();
        ctx.out() << j.str() << "\n";
        return;
    }
    ctx.out() << "Course " << number << ": " << t(c.CourseName) << " ("
              << CourseLibrary::holesText(c.CourseHoles) << ")"
              << (c.CourseStatus == 0 ? " [deleted]" : "") << "\n";
    std::string where = t(c.City);
    // The state is added only when it is not blank, and the place line is skipped when the result
    // is empty.
    if (!trim(c.State).empty()) where += ", " + t(c.State);
    if (!where.empty()) ctx.out() << "  " << where << "\n";
    for (int tee = 1; tee <= kUsableTees; ++tee) {
        if (!c.teeActive(tee)) continue;
        char buf[160];
        std::snprintf(
            buf, sizeof buf, "  tee %d %-7s %s  men %s/%s  ladies %s/%s  par %d  %d yards", tee,
            t(c.TeeName[static_cast<size_t>(tee - 1)]).c_str(),
            t(c.TeeAbbrev[static_cast<size_t>(tee - 1)]).c_str(),
            FormatNumber(c.rating(tee, 0), "00.0").c_str(),
            FormatNumber(c.slope(tee, 0), "000").c_str(),
            FormatNumber(c.rating(tee, 1), "00.0").c_str(),
            FormatNumber(c.slope(tee, 1), "000").c_str(), c.ParTotal[static_cast<size_t>(tee - 1)],
            c.YardTotal[static_cast<size_t>(tee - 1)]);
        ctx.out() << buf << "\n";
    }
}

} // namespace bw::cli
