/*
 * Reads a typed playing conditions calculation (PCC) value and sets one value on every score
 * played on a given course on a given day across the roster. SetDailyPcc walks each in-use golfer
 * slot under a RosterWriteGuard and rewrites only the score histories it changed. On success it
 * flags the header for recalculation before committing; a failed score write rolls the guard back.
 */
#include "handicap/whs_pcc.h"

#include "common/text.h"
#include "handicap/whs_rules.h"
#include "store/roster_write_guard.h"

#include <cmath>

namespace bw {

std::optional<int> ReadPcc(std::string_view text) {
    const std::string t = trim(std::string(text));
    // Only a single digit with an optional sign passes, such as "+3", "-1" or "2"; "10", "+" and
    // "" are refused before the range check.
    if (t.empty() || t.size() > 2) return std::nullopt;
    size_t at = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (at == t.size() || t[at] < '0' || t[at] > '9' || at + 1 != t.size()) return std::nullopt;
    const int v = (t[at] - '0') * (t[0] == '-' ? -1 : 1);
    if (v < whs::kMinPcc || v > whs::kMaxPcc) return std::nullopt;
    return v;
}

DailyPccResult SetDailyPcc(RosterStore& store, int course, Date date, int pcc) {
    DailyPccResult result;
    if (pcc < whs::kMinPcc || pcc > whs::kMaxPcc) {
        static_cast<Outcome&>(result) = Outcome::refused("Notice", kPccRangeText);
        return result;
    }
    // Dates are compared by whole day: floor drops the time of day from both sides.
    const double day = std::floor(date);
    RosterWriteGuard guard(store);
    const int slots = store.GolferSlotCount();
    GolferRecord g;
    ScoreHistory scores;
    for (int slot = 1; slot <= slots; ++slot) {
        // A golfer or score history that cannot be read is skipped without refusing the run.
        if (!store.readGolfer(slot, g) || !g.inUse()) continue;
        if (!store.readScores(slot, scores)) continue;
        bool changed = false;
        for (int p = 1; p <= g.scoreCount(); ++p) {
            ScoreEntry& e = scores.at(p);
            if (e.CourseNumber != course || std::floor(e.ScoreDate) != day) continue;
            // scores counts every match, changed counts only matches whose PCC differed, and
            // golfers counts the histories rewritten.
            ++result.scores;
            if (e.Pcc == pcc) continue;
            e.Pcc = static_cast<int8_t>(pcc);
            ++result.changed;
            changed = true;
        }
        if (!changed) continue;
        ++result.golfers;
        if (!store.writeScores(slot, scores)) {
            guard.rollback();
            static_cast<Outcome&>(result) =
                Outcome::refused("Notice", "The scores could not be written; nothing was changed.");
            return result;
        }
    }
    // The header is written, with its recalculation flag, only when some score changed; otherwise
    // the guard is left without a commit.
    if (result.changed) {
        store.CurrentHeader.RecalcNeeded = 1;
        if (!store.writeHeader() || !guard.commit()) {
            static_cast<Outcome&>(result) =
                Outcome::refused("Notice", "The scores could not be written; nothing was changed.");
            return result;
        }
    }
    return result;
}

} // namespace bw
