/*
 * Fills the score list window for the current golfer: the caption, the revision counters and one
 * row per score, at most 20 until showAll. It also turns buttons, keys and the entry macro into a
 * Next that tells the caller which window to open. activate() refills the rows and reads the macro
 * left by the entry or combine windows, so a chain of adds continues or the list closes itself.
 * Rows keep their score position so that edit and remove name the right score.
 */
#include "scores/score_list_model.h"

#include "common/numbers.h"
#include "common/text.h"
#include "scores/entry_macro.h"
#include "store/roster_store.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace M = EntryMacros;

std::string scoreListLetters(uint8_t flags) {
    std::string s;
    if (flags & ScoreTournament) s = "T";
    if (flags & ScoreCombined) s = "C";
    if (flags & ScoreAway) s = "A";
    if (flags & ScorePenalty) s = "P";
    if (flags & ScoreInternet) s += "I";
    return s;
}

ScoreListModel::ScoreListModel(RosterStore& store) : store_(store) {}

void ScoreListModel::load() {
    // Loading only restores the 20-row limit; rows are built by fill().
    limit_ = true;
}

bool ScoreListModel::combineShown() const {
    return store_.CurrentHeader.NumberHolesMode != 9;
}

void ScoreListModel::showAll() {
    limit_ = false;
    fill();
}

void ScoreListModel::fill() {
    const RosterHeader& h = store_.CurrentHeader;
    const GolferRecord& g = store_.CurrentGolfer;
    const std::string& fmt = store_.env().DateFormat;
    caption_ = g.GolferName(0);
    counters_ = {"Scores since previous revision on " + formatDate(h.PreviousRevisionDate, fmt) +
                     ":",
                 std::to_string(g.PreviousScores),
                 "Scores since last revision on " + formatDate(h.LastRevisionDate, fmt) + ":",
                 std::to_string(g.NewScores),
                 "Scores since season start on " + formatDate(h.SeasonStartDate, fmt) + ":",
                 std::to_string(g.SeasonScores),
                 "Total Scores in database:",
                 std::to_string(g.TotalScores)};
    // A waiting first nine is shown only on an 18-hole roster with PendingNineScore set.
    waiting_ = h.NumberHolesMode == 18 && g.PendingNineScore != 0;

    int n = g.scoreCount();
    if (limit_) n = std::min(n, 20);
    rows_.clear();
    const CourseLibrary& courses = store_.courses();
    for (int p = 1; p <= n; ++p) {
        const ScoreEntry& e = store_.CurrentScores.at(p);
        const CourseRecord& c = courses.peekCourse(e.CourseNumber);
        ScoreListRow r;
        r.position = p;
        r.date = formatDate(e.ScoreDate, fmt);
        r.course = trim(c.CourseName);
        r.tee = trim(c.teeName(e.TeeNumber));
        // A non-finite rating is shown as 0.
        r.rating = FormatNumber(std::isfinite(e.Rating) ? e.Rating : 0.0f, "00.0");
        r.slope = FormatNumber(e.Slope, "000");
        r.score = std::to_string(e.AdjustedScore) + scoreListLetters(e.ScoreFlags);
        r.used = (e.ScoreFlags & ScoreUsed) ? "Yes" : "";
        r.handicap = FormatNumber(e.ScoreHandicap, "0;+0");
        // A used score is highlighted only when the roster option asks for it.
        r.highlighted = (e.ScoreFlags & ScoreUsed) && (h.OptionFlags & OptHighlightUsedScores);
        rows_.push_back(std::move(r));
    }
}

ScoreListModel::Next ScoreListModel::activate() {
    fill();
    const std::string& m = store_.env().EntryMacro;
    // Any of the four add macros opens another add at once, continuing a chain from the entry
    // window.
    if (m == M::AddStar || m == M::AddPlus || m == M::AddStarStar || m == M::AddPlusPlus)
        return add();
    if (m == M::GolferTable) return close();
    if (m == M::Combine9) return combine();
    return {};
}

ScoreListModel::Next ScoreListModel::add() const {
    return {Next::ScoreEntry, ScoreAction::Add, 1};
}

ScoreListModel::Next ScoreListModel::edit(int row) const {
    // A row outside the filled rows returns an empty Next.
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    return {Next::ScoreEntry, ScoreAction::Edit, rows_[static_cast<size_t>(row)].position};
}

ScoreListModel::Next ScoreListModel::remove(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    return {Next::ScoreEntry, ScoreAction::Delete, rows_[static_cast<size_t>(row)].position};
}

ScoreListModel::Next ScoreListModel::combine() const {
    // Combining is offered only when the holes mode is not 9.
    if (!combineShown()) return {};
    return {Next::Combine, ScoreAction::Add, 1};
}

ScoreListModel::Next ScoreListModel::plusKey() {
    // From the list, "+" and "*" start the doubled macros, which the entry window's buttons keep
    // while the chain runs.
    store_.env().EntryMacro = M::AddPlusPlus;
    return add();
}

ScoreListModel::Next ScoreListModel::starKey() {
    store_.env().EntryMacro = M::AddStarStar;
    return add();
}

ScoreListModel::Next ScoreListModel::close() {
    // Closing restores the 20-row limit for the next showing and clears the macro so no chain
    // continues.
    limit_ = true;
    store_.env().EntryMacro = M::NoMacro;
    return {Next::Close, ScoreAction::Add, 1};
}

} // namespace bw
