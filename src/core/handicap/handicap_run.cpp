#include "handicap/handicap_run.h"

#include "common/numbers.h"
#include "common/text.h"
#include "handicap/handicap_settings.h"
#include "handicap/run_fields.h"
#include "store/roster_write_guard.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace bw {

namespace {

using namespace run_fields;

uint8_t clampU8(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Golfer records read at once by an all-golfers run.
constexpr int kRunBlock = 64;

// A run's writes are one action under the roster's write guard: a refused write
// or a crash leaves every record as it was before the run. Older builds wrote
// without one and kept the values before an all-golfers run in "<roster>.bwr"
// while writing; a run ended part way left the file behind, and the next run
// takes its "changed" marks against those values, so that it ends with the bytes
// the unbroken run would have written. Entries: i32 slot, f32 index, f32 handicap.
constexpr size_t kBaselineEntry = 12;

std::string baselinePath(const RosterStore& store) {
    std::string path = store.journalPath(); // "<roster>.bwj"
    return path.substr(0, path.size() - 4) + ".bwr";
}

} // namespace

std::string OneGolferButtonCaption(const GolferRecord& golfer) {
    return "Calculate Handicap for " + golfer.GolferName(0) + " only";
}

void ConfigureHandicapClass(const RosterHeader& h, Date date, HandicapClass& calc) {
    calc.CalculationFlag = h.HandicapMode;
    calc.NumberHolesMode = h.NumberHolesMode;
    calc.UseScoresPiorAndOnDate = date;
    int16_t flags = (h.OptionFlags & OptNineHoleN) ? 0 : HandicapClass::kNoNineHoleMark;
    if (isCustomMethod(h.HandicapMode)) {
        const float percent =
            std::isfinite(h.HandicapPercent) ? roundHalfEven(h.HandicapPercent) : 0.0f;
        calc.HandicapPercent = static_cast<int16_t>(std::clamp(percent, 0.0f, 32767.0f));
        // The settings window keeps the number of scores within 1..30; a damaged
        // header is read by the same rule.
        const int num = h.HandicapNumScores < 1 ? 10 : std::min<int>(h.HandicapNumScores, 30);
        calc.NumberOfScoresHandicapBasedOn = static_cast<uint8_t>(num);
        calc.DiscardHighest.fill(0);
        calc.DiscardLowest.fill(0);
        for (int n = 1; n <= num; ++n) {
            calc.DiscardHighest[n] = clampU8(h.HandicapDropHigh[n - 1]);
            calc.DiscardLowest[n] = clampU8(h.HandicapDropLow[n - 1]);
        }
        calc.MaxAllowedIndexorHandicap = {static_cast<float>(h.HandicapMax[kMen]),
                                          static_cast<float>(h.HandicapMax[kLadies])};
        calc.DecimalPlacesforHandicap = clampU8(h.HandicapDecimalStyle);
        calc.TruncateHandicap = h.HandicapTruncate;
        if (h.HandicapNoSlopeInFinalCalc) flags |= HandicapClass::kNoHomeSlope;
        if (h.HandicapTournamentOnly) flags |= HandicapClass::kTournamentOnly;
    } else {
        calc.MaxAllowedIndexorHandicap = {h.IndexCeiling[kMen], h.IndexCeiling[kLadies]};
    }
    calc.CustomSetupFlag = flags;
}

int16_t HandicapRun::homeSlope(int sex) const {
    const RosterHeader& h = store_.CurrentHeader;
    return courses_.peekCourse(h.HomeCourse).slope(h.HomeTee[sex], sex);
}

bool HandicapRun::refreshRatings(ScoreHistory& scores, int count, int sex) const {
    bool changed = false;
    for (int p = 1; p <= count; ++p) {
        ScoreEntry& e = scores.at(p);
        // Scores on the away pseudo-course, or on a number that is no record, keep
        // their own rating and slope.
        if (e.CourseNumber < 1 || e.CourseNumber > courseCount_) continue;
        // Served from the library's cache: the same values as loading the course.
        const RatingSlope rs = courses_.ratingSlope(e.CourseNumber, e.TeeNumber, sex);
        const float rating = rs.rating;
        const uint8_t slope = clampU8(rs.slope);
        if (e.Rating != rating || e.Slope != slope) {
            e.Rating = rating;
            e.Slope = slope;
            changed = true;
        }
    }
    return changed;
}

HandicapRunResult HandicapRun::calculateAll(Date revisionDate, Date previousRevision,
                                            Progress& progress) {
    headerBefore_ = store_.CurrentHeader;
    store_.CurrentHeader.PreviousRevisionDate = previousRevision;
    store_.CurrentHeader.LastRevisionDate = revisionDate;
    return run(Kind::Current, revisionDate, 0, progress);
}

HandicapRunResult HandicapRun::calculateOne(int slot, Date revisionDate) {
    if (slot < 1) {
        HandicapRunResult r;
        static_cast<Outcome&>(r) = Outcome::refused("Notice", "No golfer was chosen.");
        return r;
    }
    headerBefore_ = store_.CurrentHeader;
    return run(Kind::Current, revisionDate, slot, noProgress());
}

HandicapRunResult HandicapRun::calculateHistory(Date historyDate, Progress& progress) {
    headerBefore_ = store_.CurrentHeader;
    store_.CurrentHeader.HistoryDate = historyDate;
    return run(Kind::History, historyDate, 0, progress);
}

void HandicapRun::takeBaseline(const std::string& path, int slots) {
    auto left = readWholeFile(path);
    if (!left || left->size() % kBaselineEntry != 0) return;
    before_.assign(static_cast<size_t>(slots) + 1, {0.0f, 0.0f});
    hasBefore_.assign(static_cast<size_t>(slots) + 1, false);
    const auto* data = reinterpret_cast<const uint8_t*>(left->data());
    FieldReader r(data, left->size());
    for (size_t at = 0; at < left->size(); at += kBaselineEntry) {
        const int32_t slot = r.i32(at);
        if (slot < 1 || slot > slots) continue;
        before_[static_cast<size_t>(slot)] = {r.f32(at + 4), r.f32(at + 8)};
        hasBefore_[static_cast<size_t>(slot)] = true;
    }
}

HandicapRunResult HandicapRun::run(Kind kind, Date date, int onlySlot, Progress& progress) {
    HandicapRunResult result;
    // Nothing of a refused run stays: the records are rolled back by the guard, the
    // header in memory is put back as it was before the run's dates were set.
    std::optional<RosterWriteGuard> guard;
    auto fail = [&](std::string text) {
        if (guard) guard->rollback();
        store_.CurrentHeader = headerBefore_;
        static_cast<Outcome&>(result) = Outcome::refused("Notice", std::move(text));
        return result;
    };
    HandicapClass calc;
    ConfigureHandicapClass(store_.CurrentHeader, date, calc);
    if (isWhsMethod(store_.CurrentHeader.HandicapMode) && !loadExpectedNine())
        return fail(tableError_);
    // The course file is normally open with the roster; the run needs it either way.
    if (!courses_.isOpen()) courses_.OpenCourseFile();
    courseCount_ = courses_.courseCount();

    const bool all = onlySlot < 1;
    const int first = all ? 1 : onlySlot;
    const int last = all ? store_.GolferSlotCount() : onlySlot;
    result.slotCount = last - first + 1;
    const bool keepBaseline = all && kind == Kind::Current;
    before_.clear();
    hasBefore_.clear();
    if (keepBaseline) takeBaseline(baselinePath(store_), last);
    guard.emplace(store_);
    if (all) progress.start(kCalculatingCaption, last, 0);
    Bytes block;
    int blockFirst = 0, blockCount = 0;
    for (int slot = first; slot <= last; ++slot) {
        // Each slot's bytes are its own: reading later slots ahead of writing earlier
        // ones reads what a read slot by slot would.
        if (slot >= blockFirst + blockCount) {
            blockFirst = slot;
            blockCount = store_.readGolferBlock(slot, all ? kRunBlock : 1, block);
        }
        const uint8_t* stored =
            slot < blockFirst + blockCount
                ? block.data() + static_cast<size_t>(slot - blockFirst) * GolferRecord::kSize
                : nullptr; // past the file's end: an empty slot
        if (!runGolfer(kind, all, slot, stored, calc, result)) {
            if (all) progress.stop();
            return fail("The records of golfer " + std::to_string(slot) + " could not be written.");
        }
        ++result.slotsDone;
        if (!all) continue;
        progress.step(slot);
        // Each golfer's records are written before the next is read, so stopping
        // here leaves earlier golfers revised and later ones untouched.
        if (progress.cancelled() && slot < last) {
            result.cancelled = true;
            break;
        }
    }
    if (all) progress.stop();
    // A stopped run leaves the roster marked as needing a recalculation.
    store_.CurrentHeader.RecalcNeeded = result.cancelled ? 1 : 0;
    if (!store_.writeHeader()) return fail("The roster header could not be written.");
    if (!guard->commit()) return fail("The records of the handicap run could not be written.");
    guard.reset();
    if (keepBaseline) DeleteFiles(baselinePath(store_), 1);
    if (result.cancelled) {
        result.message = Message::notice(
            "Notice", "Calculation stopped: " + std::to_string(result.slotsDone) + " of " +
                          std::to_string(result.slotCount) +
                          " golfer slots were calculated; the others keep their old values.");
        return result;
    }
    result.message = Message::notice("Notice", kCalculationFinished);
    return result;
}

bool HandicapRun::loadGolfer(const GolferRecord& g, ScoreHistory& scores, HandicapClass& calc) {
    const int sex = g.sexIndex();
    const int count = g.scoreCount();
    calc.GolferSex = static_cast<uint8_t>(sex);
    calc.setHomeCourseSlope(homeSlope(sex));
    calc.NumberOfScoresGolferHas = static_cast<int16_t>(count);
    const bool refreshed = refreshRatings(scores, count, sex);
    for (int p = 1; p <= count; ++p) {
        const ScoreEntry& e = scores.at(p);
        calc.DateScore[p] = e.ScoreDate;
        calc.AdjScore[p] = e.AdjustedScore;
        calc.Rating[p] = e.Rating;
        calc.Slope[p] = e.Slope;
        calc.Tournament[p] = (e.ScoreFlags & ScoreTournament) ? -1 : 0;
    }
    return refreshed;
}

bool HandicapRun::explainGolfer(int slot, CalcTrace& trace) {
    trace = CalcTrace{};
    GolferRecord g;
    if (!store_.readGolfer(slot, g) || !g.inUse()) return false;
    ScoreHistory scores;
    store_.readScores(slot, scores);
    HandicapClass calc;
    ConfigureHandicapClass(store_.CurrentHeader, store_.CurrentHeader.LastRevisionDate, calc);
    if (!courses_.isOpen()) courses_.OpenCourseFile();
    courseCount_ = courses_.courseCount();
    loadGolfer(g, scores, calc);
    calc.Calculate(&trace);
    return true;
}

bool HandicapRun::runGolfer(Kind kind, bool allGolfers, int slot, const uint8_t* golferBytes,
                            HandicapClass& calc, HandicapRunResult& result) {
    if (!golferBytes) return true;
    if (isWhsMethod(store_.CurrentHeader.HandicapMode))
        return runWhsGolfer(kind, allGolfers, slot, golferBytes, calc.UseScoresPiorAndOnDate,
                            result);
    GolferRecord& g = golfer_;
    g.decodeFrom(golferBytes, GolferRecord::kSize, kRunReads);
    RosterStore::clampScoreCounters(g);
    if (!g.inUse()) return true;
    ++result.golfers;
    const RosterHeader& h = store_.CurrentHeader;
    const int sex = g.sexIndex();
    const int count = g.scoreCount();

    // Only the golfer's scores 1..count are decoded, and what the run derives of them
    // is patched into the record's stored bytes: the rest of the record is written
    // back as it was read.
    Bytes& stored = scoreBytes_;
    store_.readScoreBytes(slot, stored);
    scoreBytesOnDisk_ = stored;
    ScoreHistory& scores = scores_;
    for (int p = 1; p <= count; ++p)
        scores.at(p) =
            ScoreEntry::decode(stored.data() + static_cast<size_t>(p - 1) * ScoreEntry::kSize);
    // A record whose bytes come out as they are on disk is not written: a run again on
    // the same day, the usual case, then writes (and journals) next to nothing.
    auto writeScores = [&] {
        for (int p = 1; p <= count; ++p)
            scores.at(p).encodeDerived(stored.data() +
                                       static_cast<size_t>(p - 1) * ScoreEntry::kSize);
        if (stored == scoreBytesOnDisk_) return true;
        if (!store_.writeScoreBytes(slot, stored)) return false;
        scoreBytesOnDisk_ = stored;
        return true;
    };
    if (loadGolfer(g, scores, calc) && !writeScores()) return false;

    int season = 0, fresh = 0, previous = 0;
    for (int p = 1; p <= count; ++p) {
        const ScoreEntry& e = scores.at(p);
        if (e.ScoreDate >= h.SeasonStartDate) ++season;
        if (e.ScoreDate > h.LastRevisionDate) ++fresh;
        if (e.ScoreDate > h.PreviousRevisionDate) ++previous;
    }

    if (!calc.Calculate()) {
        ++result.tooFewScores;
        for (int p = 1; p <= count; ++p)
            scores.at(p).ScoreFlags &= static_cast<uint8_t>(~ScoreUsed);
        if (!writeScores()) return false;
        if (kind == Kind::History) {
            g.IndexHistory = 0;
            g.HandicapHistory = 0;
        } else {
            g.IndexScreen = markedStale(g.IndexScreen, 5);
            if (h.HandicapMode < kMethodCustom) {
                if (trim(g.IndexScreen) <= std::string("*")) {
                    g.HandicapScreen = "*";
                    g.Handicap = 40;
                } else {
                    int16_t number = 0;
                    g.HandicapScreen =
                        HandicapClass::CourseHandicap(number, g.Index, homeSlope(sex),
                                                      static_cast<uint8_t>(sex), h.NumberHolesMode);
                    g.Handicap = number;
                }
            }
            g.HandicapScreen = markedStale(g.HandicapScreen, 6);
        }
    } else {
        ++result.calculated;
        if (golferLabel_) golferLabel_(g.GolferName(0));
        if (kind == Kind::History) {
            g.IndexHistory = calc.Index;
            g.HandicapHistory = calc.Handicap;
        } else {
            const bool known = static_cast<size_t>(slot) < hasBefore_.size() &&
                               hasBefore_[static_cast<size_t>(slot)];
            const auto [index, handicap] =
                known ? before_[static_cast<size_t>(slot)] : std::pair{g.Index, g.Handicap};
            const bool changed =
                isCustomMethod(h.HandicapMode) ? handicap != calc.Handicap : index != calc.Index;
            g.IndexChanged = changed ? 255 : 0;
            g.Index = calc.Index;
            g.IndexScreen = rightAligned(calc.IndexScreen, 5);
            g.Handicap = calc.Handicap;
            g.HandicapScreen = rightAligned(calc.HandicapScreen, 6);
            for (int p = 1; p <= count; ++p) {
                uint8_t& flags = scores.at(p).ScoreFlags;
                flags &= static_cast<uint8_t>(~(ScoreUsed | ScoreConsidered));
                if (calc.ScoreUsed[p]) flags |= ScoreUsed;
                if (calc.ScoreConsidered[p]) flags |= ScoreConsidered;
            }
            if (!writeScores()) return false;
        }
    }

    if (allGolfers) {
        g.SeasonScores = static_cast<int16_t>(season);
        g.NewScores = static_cast<int16_t>(fresh);
        g.PreviousScores = static_cast<int16_t>(previous);
    }
    return writeGolferIfChanged(slot, g, golferBytes, kRunWrites);
}

bool HandicapRun::writeGolferIfChanged(int slot, const GolferRecord& g,
                                       const uint8_t* golferBytes, GolferTexts fields) {
    record_.assign(golferBytes, golferBytes + GolferRecord::kSize);
    g.encodeInto(record_.data(), fields);
    if (std::equal(record_.begin(), record_.end(), golferBytes)) return true;
    return store_.writeGolferBytes(slot, record_);
}

} // namespace bw
