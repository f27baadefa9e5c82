/*
 * Combines two nine-hole scores into one 18-hole score record for the current golfer, or keeps a
 * first nine waiting on the golfer record until its second nine is entered. Each of the two frames
 * holds its own course choice and score text. activate fills them from a waiting nine, or else
 * from the header's last-used nine course. ok validates each entered nine through check and then
 * either stores the pending fields or builds the store's WorkScore and adds it. Both ok and cancel
 * close the entry macro first, so the macro is closed even when ok is then refused.
 */
#include "scores/nine_combine_model.h"

#include "common/numbers.h"
#include "common/text.h"
#include "scores/entry_boxes.h"
#include "scores/entry_macro.h"
#include "scores/score_entry_model.h"
#include "store/roster_store.h"

#include <cmath>

namespace bw {

namespace {

const char* const kBadScore =
    "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.";

} // namespace

NineCombineModel::NineCombineModel(RosterStore& store)
    : first(store.courses()), second(store.courses()), store_(store) {
    // Both frames hold ratings with two decimals, as nine-hole ratings need.
    first.choice.ratingDecimals = second.choice.ratingDecimals = 2;
}

void NineCombineModel::firstLoad(Date today) {
    first.choice.fillCourseList(9);
    second.choice.fillCourseList(9);
    remembered_ = today;
}

bool NineCombineModel::firstNineWaiting() const {
    return store_.CurrentGolfer.PendingNineScore != 0;
}

void NineCombineModel::activate() {
    // The course lists load on the first activate. An empty list triggers the load, which also
    // remembers today's date.
    if (first.choice.courseList().empty()) firstLoad(todayDate());
    const RosterHeader& h = store_.CurrentHeader;
    const GolferRecord& g = store_.CurrentGolfer;
    const int sex = g.sexIndex();
    store_.ClearWorkScore();
    int course, tee;
    float rating;
    int slope;
    // A waiting first nine restores its own course, tee, rating, slope and score, and leaves the
    // date as it is. Otherwise both frames start from the header's last nine, with the date set to
    // the one remembered.
    if (firstNineWaiting()) {
        course = g.PendingNineCourse;
        tee = g.PendingNineTee;
        rating = g.PendingNineRating;
        slope = g.PendingNineSlope;
        first.scoreText = padLeft(std::to_string(g.PendingNineScore), 3);
    } else {
        course = h.LastNineCourse;
        tee = h.LastNineTee[static_cast<size_t>(sex)];
        rating = h.LastNineRating;
        slope = h.LastNineSlope;
        date = remembered_;
        first.scoreText.clear();
    }
    second.scoreText.clear();
    first.choice.start(course, tee, rating, slope, sex);
    second.choice.start(course, tee, rating, slope, sex);
    focus = firstNineWaiting() ? Focus::SecondCourse : Focus::FirstCourse;
}

bool NineCombineModel::chooseCourse(int n, int number) {
    return frame(n).choice.chooseCourse(number, store_.CurrentGolfer.sexIndex());
}

bool NineCombineModel::chooseTee(int n, int tee) {
    return frame(n).choice.chooseTee(tee, store_.CurrentGolfer.sexIndex());
}

void NineCombineModel::leaveSlopeBox(int n, int slope) {
    frame(n).choice.leaveSlopeBox(slope, store_.CurrentGolfer.sexIndex());
}

void NineCombineModel::closeMacro() {
    std::string& m = store_.env().EntryMacro;
    // Combine9 hands back to the golfer table; any other macro value ends as NoMacro.
    m = m == EntryMacros::Combine9 ? EntryMacros::GolferTable : EntryMacros::NoMacro;
}

void NineCombineModel::cancel() {
    closeMacro();
}

Outcome NineCombineModel::check(Frame& f, bool isFirst, int score, Asker& asker) {
    const RosterHeader& h = store_.CurrentHeader;
    const Focus scoreBox = isFirst ? Focus::FirstScore : Focus::SecondScore;
    focus = scoreBox;
    // The 0..125 range holds even when any score is allowed.
    if (score > 125 || score < 0) return Outcome::refused("Message", kBadScore);
    const float rating = normaliseRating(f.choice.rating, 2);
    if (!(h.OptionFlags & OptAllowAnyScore)) {
        if (score <= 20) return Outcome::refused("Message", kBadScore);
        // Example: with a rating of 36.0, a score of 26 or less asks for confirmation. No refuses
        // with no message.
        if (static_cast<float>(score) <= rating - 10 &&
            !asker.yes(Message::yesNo("Is score correct?", "You have entered an Adjusted Gross "
                                                           "Score of " +
                                                               f.scoreText +
                                                               ".  Is this correct?")))
            return Outcome::refused(Message{});
    }
    if (f.choice.tee < 1) {
        focus = isFirst ? Focus::FirstCourse : Focus::SecondCourse;
        return Outcome::refused("Can't save score.", "Course has no tee.");
    }
    // The rating is tested against nine-hole limits, because each frame is one nine.
    if (!(h.OptionFlags & OptAllowZeroRating))
        if (auto m = RatingValid(rating, 9, store_.CurrentGolfer.sexIndex()))
            return Outcome::refused(m->title, m->text);
    if (auto m = SlopeValid(normaliseSlope(f.choice.slope)))
        return Outcome::refused(m->title, m->text);
    return Outcome::done();
}

Outcome NineCombineModel::ok(Asker& asker) {
    closeMacro();
    RosterHeader& h = store_.CurrentHeader;
    GolferRecord& g = store_.CurrentGolfer;
    const int sex = g.sexIndex();
    const int score1 = scoreBoxValue(first.scoreText);
    const int score2 = scoreBoxValue(second.scoreText);
    if (Outcome r = check(first, true, score1, asker); !r) return r;
    // A second score of zero or less stores only the first nine as waiting. The date matters only
    // when both nines are combined.
    const bool both = score2 > 0;
    if (both) {
        if (Outcome r = check(second, false, score2, asker); !r) return r;
        if (!IsValidDate(date) || !dateInBoxRange(date)) {
            BoxMessage m = dateRangeMessage();
            return Outcome::refused(m.title, m.text);
        }
    }

    const float rating1 = normaliseRating(first.choice.rating, 2);
    const int slope1 = normaliseSlope(first.choice.slope);
    if (!both) {
        // The waiting nine keeps the first frame's own course and tee with its score.
        g.PendingNineCourse = static_cast<int16_t>(first.choice.course);
        g.PendingNineTee = static_cast<uint8_t>(first.choice.tee);
        g.PendingNineScore = static_cast<uint8_t>(score1);
        g.PendingNineRating = rating1;
        g.PendingNineSlope = static_cast<uint8_t>(slope1);
        g.PendingNineMarker = 0;
        return Outcome::done();
    }

    const float rating2 = normaliseRating(second.choice.rating, 2);
    const int slope2 = normaliseSlope(second.choice.slope);
    // The round's handicap is taken on the second nine's course and tee.
    store_.courses().LoadCourse(second.choice.course, second.choice.tee);
    // For a course number of 0 or less, the slope typed in the box is put on the loaded course's
    // tee before the handicap is taken.
    if (second.choice.course <= 0)
        store_.courses().current().setSlope(second.choice.tee, sex, static_cast<int16_t>(slope2));
    float handicap = 0;
    store_.RoundHandicapText(handicap, 0);

    ScoreEntry& w = store_.WorkScore;
    // The combined round belongs to no single course, so it gets course 0 and tee 1 with the
    // summed ratings.
    w.CourseNumber = 0;
    w.TeeNumber = 1;
    w.ScoreDate = date;
    w.AdjustedScore = static_cast<uint8_t>(score1 + score2);
    w.Rating = rating1 + rating2;
    // The slopes are averaged, and the added 0.1 makes an exact half round up. Example: 113 and
    // 120 give 116.5 + 0.1 = 116.6, so 117. Slopes of 112 and 114 give 113.1, so 113.
    w.Slope =
        static_cast<uint8_t>(roundHalfEven(static_cast<float>(slope1 + slope2) / 2.0f + 0.1f));
    w.ScoreFlags = ScoreCombined;
    w.ScoreHandicap = static_cast<int16_t>(handicap);
    h.RecalcNeeded = 1;
    remembered_ = date;
    store_.AddScore();
    // The waiting nine is cleared only after the combined score is added.
    g.PendingNineScore = 0;
    g.PendingNineMarker = 0;
    h.LastNineCourse = static_cast<int16_t>(second.choice.course);
    h.LastNineTee[static_cast<size_t>(sex)] = static_cast<int16_t>(second.choice.tee);
    // Rating and slope are remembered only for a course numbered 0 or less, whose values come from
    // the boxes instead of a course record.
    if (second.choice.course <= 0) {
        h.LastNineRating = rating2;
        h.LastNineSlope = static_cast<uint8_t>(slope2);
    }
    return Outcome::done();
}

} // namespace bw
