// The handicap run on a roster that uses the World Handicap System: each golfer's
// stored scores are replayed by date (see whs_replay.h). The scores keep the rating
// and slope of their day, so a tee rated again later does not change old rounds.
#include "handicap/handicap_run.h"

#include "common/files.h"

#include <cmath>
#include "handicap/handicap_settings.h"
#include "handicap/run_fields.h"
#include "handicap/whs_golfer.h"

namespace bw {

using namespace run_fields;

// Loads the expected nine-hole table from the program folder into expected_. When the load fails
// it returns false with tableError_ filled, and expected_ keeps what it held before.
bool HandicapRun::loadExpectedNine() {
    const std::string path = store_.env().AppFolder + whs::kExpectedNineFile;
    auto table = whs::ExpectedNine::load(path, tableError_);
    if (!table) return false;
    expected_ = std::move(*table);
    return true;
}

bool HandicapRun::runWhsGolfer(Kind kind, bool allGolfers, int slot, const uint8_t* golferBytes,
                               Date asOf, HandicapRunResult& result) {
    // The member work record is reused for every golfer. Only the fields named by kWhsRunReads are
    // decoded, and the score counters are clamped before scoreCount() bounds the loops below.
    GolferRecord& g = golfer_;
    g.decodeFrom(golferBytes, GolferRecord::kSize, kWhsRunReads);
    RosterStore::clampScoreCounters(g);
    // An empty slot is not counted and writes nothing; returning true keeps the run going.
    if (!g.inUse()) return true;
    ++result.golfers;
    const RosterHeader& h = store_.CurrentHeader;
    const int sex = g.sexIndex();
    const int count = g.scoreCount();

    // Score p starts at byte (p-1)*ScoreEntry::kSize of the stored record, so score 3 starts at
    // 2*kSize. Only entries 1..count of scores_ are filled.
    Bytes& stored = scoreBytes_;
    store_.readScoreBytes(slot, stored);
    ScoreHistory& scores = scores_;
    for (int p = 1; p <= count; ++p)
        scores.at(p) =
            ScoreEntry::decode(stored.data() + static_cast<size_t>(p - 1) * ScoreEntry::kSize);

    WhsInput(h, g, scores, count, asOf, whsInput_);
    whs::replay(whsInput_, expected_, whsResult_);
    const whs::Result& r = whsResult_;
    const CourseRecord& home = courses_.peekCourse(h.HomeCourse);
    const int homeTee = h.HomeTee[static_cast<size_t>(sex)];

    // A score dated on SeasonStartDate counts for the season. A score dated exactly on
    // LastRevisionDate or PreviousRevisionDate is not counted as new for that date.
    int season = 0, fresh = 0, previous = 0;
    for (int p = 1; p <= count; ++p) {
        const ScoreEntry& e = scores.at(p);
        if (e.ScoreDate >= h.SeasonStartDate) ++season;
        if (e.ScoreDate > h.LastRevisionDate) ++fresh;
        if (e.ScoreDate > h.PreviousRevisionDate) ++previous;
    }

    // Only current runs re-mark scores. The old marks are saved, the three mark bits are cleared
    // on every score, and they are then set again from each replayed round at its position.
    if (kind == Kind::Current) {
        flagsBefore_.resize(static_cast<size_t>(count) + 1);
        for (int p = 1; p <= count; ++p) {
            uint8_t& flags = scores.at(p).ScoreFlags;
            flagsBefore_[static_cast<size_t>(p)] = flags;
            flags &= static_cast<uint8_t>(~(ScoreUsed | ScoreConsidered | ScoreReduced));
        }
        for (const whs::RoundResult& round : r.rounds) {
            uint8_t& flags = scores.at(round.position).ScoreFlags;
            if (round.used) flags |= ScoreUsed;
            if (round.considered) flags |= ScoreConsidered;
            if (round.exceptional) flags |= ScoreReduced;
        }
        // Scores whose marks are as they were need no writing; a run again on the same
        // day, the usual case, writes no score at all.
        bool changed = false;
        // encodeDerived patches only the changed entries inside stored. The score record is
        // written once, and a failed write returns false so the run is refused.
        for (int p = 1; p <= count; ++p) {
            if (scores.at(p).ScoreFlags == flagsBefore_[static_cast<size_t>(p)]) continue;
            changed = true;
            scores.at(p).encodeDerived(stored.data() +
                                       static_cast<size_t>(p - 1) * ScoreEntry::kSize);
        }
        if (changed && !store_.writeScoreBytes(slot, stored)) return false;
    }

    // A history run zeroes the history values. A current run keeps the old index text marked
    // stale. When that trimmed text sorts at or before "*", the handicap becomes "*" and 40.
    // Otherwise the course handicap is recomputed from the old index in tenths, so 12.3 becomes
    // 123.
    if (!r.hasIndex) {
        ++result.tooFewScores;
        if (kind == Kind::History) {
            g.IndexHistory = 0;
            g.HandicapHistory = 0;
        } else {
            g.IndexScreen = markedStale(g.IndexScreen, 5);
            if (trim(g.IndexScreen) <= std::string("*")) {
                g.HandicapScreen = "*";
                g.Handicap = 40;
            } else {
                const int ch = WhsCourseHandicap(h, home, homeTee, sex,
                                                 static_cast<int>(std::lround(g.Index * 10)));
                g.Handicap = static_cast<float>(ch);
                g.HandicapScreen = WhsCourseHandicapText(ch);
            }
            g.HandicapScreen = markedStale(g.HandicapScreen, 6);
            g.WhsLowIndex = std::string(6, ' ');
            g.WhsCap = " ";
        }
    } else {
        ++result.calculated;
        if (golferLabel_) golferLabel_(g.GolferName(0));
        const int ch = WhsCourseHandicap(h, home, homeTee, sex, r.index);
        const float index = static_cast<float>(r.index) / 10.0f;
        if (kind == Kind::History) {
            g.IndexHistory = index;
            g.HandicapHistory = static_cast<float>(ch);
        } else {
            // The baseline taken before the run wins for this slot; without one, the index read
            // from the record is compared.
            const bool known = static_cast<size_t>(slot) < hasBefore_.size() &&
                               hasBefore_[static_cast<size_t>(slot)];
            const float before = known ? before_[static_cast<size_t>(slot)].first : g.Index;
            g.IndexChanged = before != index ? 255 : 0;
            // The mark takes the place a blank holds for a plain index, as in the older
            // methods, so decimal points line up in lists.
            std::string mark = WhsMark(r);
            if (mark.empty()) mark = " ";
            g.Index = index;
            g.IndexScreen = rightAligned(WhsIndexText(r.index) + mark, 5);
            g.Handicap = static_cast<float>(ch);
            g.HandicapScreen = rightAligned(WhsCourseHandicapText(ch) + mark, 6);
            g.WhsLowIndex = rightAligned(r.low ? WhsIndexText(*r.low) : "", 6);
            g.WhsCap = r.cap == whs::Cap::Hard ? "H" : r.cap == whs::Cap::Soft ? "S" : " ";
        }
    }

    // One-golfer runs leave the stored score counts as they were.
    if (allGolfers) {
        g.SeasonScores = static_cast<int16_t>(season);
        g.NewScores = static_cast<int16_t>(fresh);
        g.PreviousScores = static_cast<int16_t>(previous);
    }
    return writeGolferIfChanged(slot, g, golferBytes, kWhsRunWrites);
}

// Local records are used, so explaining does not disturb the run's work members. An asOf of 0
// means the last revision date.
bool HandicapRun::explainWhs(int slot, WhsExplanation& out, Date asOf) {
    out = WhsExplanation{};
    GolferRecord g;
    if (!store_.readGolfer(slot, g) || !g.inUse()) return false;
    if (!loadExpectedNine()) return false;
    ScoreHistory scores;
    store_.readScores(slot, scores);
    const RosterHeader& h = store_.CurrentHeader;
    if (!courses_.isOpen()) courses_.OpenCourseFile();
    out.result = whs::replay(
        WhsInput(h, g, scores, g.scoreCount(), asOf ? asOf : h.LastRevisionDate), expected_);
    const int sex = g.sexIndex();
    if (out.result.hasIndex)
        out.courseHandicap = WhsCourseHandicap(h, courses_.peekCourse(h.HomeCourse),
                                               h.HomeTee[static_cast<size_t>(sex)], sex,
                                               out.result.index);
    out.golferName = g.GolferName(0);
    return true;
}

} // namespace bw
