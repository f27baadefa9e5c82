/*
 * Runs the score entry window's rules over the store's current records. activate() loads WorkScore
 * fresh for an add or from the chosen score for an edit or delete, then fills the boxes and the
 * course and tee choice. save() checks the boxes before writing WorkScore back through AddScore or
 * ReplaceScore and updating the header's last course, tee, rating and slope. The entry macro in
 * the store's environment is shared with the score list: the buttons set it to say what happens
 * next, and refuse() puts back its value from activation. The score card opens from WorkScore and
 * writes back into it.
 */
#include "scores/score_entry_model.h"

#include "common/numbers.h"
#include "common/text.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_golfer.h"
#include "scores/entry_boxes.h"
#include "scores/entry_macro.h"
#include "scores/score_card_model.h"
#include "scores/score_entry.h"
#include "store/roster_store.h"

#include <cctype>
#include <cmath>

namespace bw {

namespace M = EntryMacros;

namespace {

const char* const kBadScore =
    "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.";

} // namespace

std::string scoreActionCaption(ScoreAction action) {
    switch (action) {
    case ScoreAction::Edit:
        return "Edit Score";
    case ScoreAction::Delete:
        return "Delete Score";
    default:
        return "Add Score";
    }
}

int scoreBoxValue(const std::string& text) {
    // Only the first three characters after trimming count, and reading stops at the first
    // non-digit: " 85 " gives 85, "1234" gives 123, "8x5" gives 8, and a blank box gives 0.
    std::string t = trim(text).substr(0, 3);
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

ScoreEntryModel::ScoreEntryModel(RosterStore& store) : choice(store.courses()), store_(store) {}

std::string& ScoreEntryModel::macro() {
    return store_.env().EntryMacro;
}

void ScoreEntryModel::firstLoad(Date today) {
    const RosterHeader& h = store_.CurrentHeader;
    choice.fillCourseList(h.NumberHolesMode == 9 ? 9 : 18);
    typeList_ = scoreTypeList(h.NumberHolesMode, h.OptionFlags);
    lastEntryDate_ = today;
}

Outcome ScoreEntryModel::activate(ScoreAction action, int position, Asker& asker) {
    // A showing with no course list yet runs the first load with today's date.
    if (choice.courseList().empty()) firstLoad(todayDate());
    const RosterHeader& h = store_.CurrentHeader;
    GolferRecord& g = store_.CurrentGolfer;
    const int sex = g.sexIndex();
    action_ = action;
    position_ = position;
    // Kept so that refuse() can restore the macro after a rejected save.
    macroAtActivation_ = macro();
    // Clearing first means an add starts from blank hole scores and all fields not set below.
    store_.ClearWorkScore();
    ScoreEntry& w = store_.WorkScore;

    int startCourse, startTee;
    if (action == ScoreAction::Add) {
        // With OptLastCourseDefault the header's last course and this sex's last tee are proposed,
        // else the home course and tee; the away rating and slope start from the last typed ones.
        bool useLast = h.OptionFlags & OptLastCourseDefault;
        startCourse = useLast ? h.LastCourse : h.HomeCourse;
        startTee =
            useLast ? h.LastTee[static_cast<size_t>(sex)] : h.HomeTee[static_cast<size_t>(sex)];
        w.Rating = h.LastRating;
        w.Slope = h.LastSlope;
        handicapEnabled = false;
        // The date proposed is the last added score's date, or the first load's date before any
        // add.
        date = lastEntryDate_;
        scoreText = "   ";
        typeCode = 0;
    } else {
        // Positions run 1..scoreCount; any other position is refused.
        if (position < 1 || position > g.scoreCount())
            return Outcome::refused("Notice",
                                    "There is no score " + std::to_string(position) + ".");
        w = store_.CurrentScores.at(position);
        startCourse = w.CourseNumber;
        startTee = w.TeeNumber;
        handicapEnabled = true;
        handicapText = FormatNumber(w.ScoreHandicap, "#0;+0");
        // An invalid or out-of-range stored date leaves the date box as it was.
        if (IsValidDate(w.ScoreDate) && dateInBoxRange(w.ScoreDate)) date = w.ScoreDate;
        scoreText = padLeft(std::to_string(w.AdjustedScore), 3);
        int code = scoreTypeCode(w.ScoreFlags);
        // A stored type the roster no longer lists shows as Regular score.
        typeCode = scoreTypeListed(code, h.NumberHolesMode, h.OptionFlags) ? code : 0;
    }
    choice.start(startCourse, startTee, w.Rating, w.Slope, sex);
    // Only an add derives the handicap from the starting tee; afterChoice also returns early for
    // other actions.
    if (action == ScoreAction::Add) afterChoice();

    focus = action == ScoreAction::Add && M::startsInScoreBox(macro()) ? Focus::ScoreBox
                                                                       : Focus::CourseList;
    if (action != ScoreAction::Delete) return Outcome::done();

    // The macro is cleared whatever the answer, so a declined delete does not continue a chain.
    bool yes = asker.yes(Message::yesNo("DELETE SCORE?", "Delete this score?"));
    if (yes) store_.DeleteScore(position);
    macro() = M::NoMacro;
    return yes ? Outcome::done() : Outcome::refused(Message{});
}

bool ScoreEntryModel::chooseCourse(int number) {
    if (!choice.chooseCourse(number, store_.CurrentGolfer.sexIndex())) return false;
    afterChoice();
    return true;
}

bool ScoreEntryModel::chooseTee(int tee) {
    if (!choice.chooseTee(tee, store_.CurrentGolfer.sexIndex())) return false;
    afterChoice();
    return true;
}

void ScoreEntryModel::afterChoice() {
    // An edited score keeps the handicap it was posted with.
    if (action_ != ScoreAction::Add || choice.tee < 1) return;
    if (isWhsMethod(store_.CurrentHeader.HandicapMode)) {
        // The round's course handicap from the tee's rating, slope and par.
        const GolferRecord& g = store_.CurrentGolfer;
        int ch = 0;
        // Only a golfer whose trimmed IndexScreen compares greater than "*" gets a course
        // handicap, so a blank or "*" gives 0; the index goes in as rounded tenths, 12.3 giving
        // 123.
        if (trim(g.IndexScreen) > std::string("*"))
            ch = WhsCourseHandicap(store_.CurrentHeader, store_.courses().current(), choice.tee,
                                   g.sexIndex(), static_cast<int>(std::lround(g.Index * 10.0f)));
        handicapText = WhsCourseHandicapText(ch);
        store_.WorkScore.ScoreHandicap = static_cast<int16_t>(ch);
        return;
    }
    float handicap = 0;
    handicapText = store_.RoundHandicapText(handicap, 0);
    store_.WorkScore.ScoreHandicap = static_cast<int16_t>(handicap);
}

void ScoreEntryModel::leaveSlopeBox(int slope) {
    choice.leaveSlopeBox(slope, store_.CurrentGolfer.sexIndex());
    afterChoice();
}

bool ScoreEntryModel::selectType(int code) {
    const RosterHeader& h = store_.CurrentHeader;
    if (!scoreTypeListed(code, h.NumberHolesMode, h.OptionFlags)) return false;
    typeCode = code;
    return true;
}

void ScoreEntryModel::typeKey(char key) {
    int code;
    switch (std::toupper(static_cast<unsigned char>(key))) {
    case '/':
    case 'T':
        code = 1;
        break;
    case 'A':
        code = 2;
        break;
    case 'I':
        code = 3;
        break;
    case 'P':
        code = 4;
        break;
    default:
        return;
    }
    // Pressing the selected type's key again returns to Regular score; '/' and 'T' both give code
    // 1; a code the roster does not list leaves typeCode unchanged.
    if (typeCode == code)
        typeCode = 0;
    else
        selectType(code);
}

Outcome ScoreEntryModel::ok(Asker& asker) {
    // A chain begun with AddStar or AddPlus goes back to the golfer table after OK; any other
    // macro is cleared.
    macro() = macro() == M::AddStar || macro() == M::AddPlus ? M::GolferTable : M::NoMacro;
    return save(asker);
}

Outcome ScoreEntryModel::plusKey(Asker& asker) {
    // An AddPlus chain keeps its macro; any other becomes AddPlusPlus, which the score list reads
    // as another add.
    if (macro() != M::AddPlus) macro() = M::AddPlusPlus;
    return save(asker);
}

Outcome ScoreEntryModel::starKey(Asker& asker) {
    if (macro() != M::AddStar) macro() = M::AddStarStar;
    return save(asker);
}

void ScoreEntryModel::cancel() {
    macro() = macro() == M::AddStar || macro() == M::AddPlus ? M::GolferTable : M::NoMacro;
}

Outcome ScoreEntryModel::refuse(Message why, Focus to) {
    macro() = macroAtActivation_;
    focus = to;
    return Outcome::refused(std::move(why));
}

Outcome ScoreEntryModel::save(Asker& asker) {
    RosterHeader& h = store_.CurrentHeader;
    GolferRecord& g = store_.CurrentGolfer;
    ScoreEntry& w = store_.WorkScore;
    // A nine posted on an 18-hole World Handicap System roster has a nine's rating.
    const int holes =
        isWhsMethod(h.HandicapMode) && (w.WhsFlags & ScoreWhsNine) ? 9 : h.NumberHolesMode;
    const int score = scoreBoxValue(scoreText);
    const float rating = normaliseRating(choice.rating);
    const int slope = normaliseSlope(choice.slope);

    if (!IsValidDate(date) || !dateInBoxRange(date)) {
        BoxMessage m = dateRangeMessage();
        return refuse(Message::notice(m.title, m.text), Focus::CourseList);
    }
    // A score over 250 is refused even when OptAllowAnyScore is set.
    if (score > 250) return refuse(Message::notice("Message", kBadScore), Focus::ScoreBox);
    if (action_ == ScoreAction::Edit)
        w.ScoreHandicap = static_cast<int16_t>(roundHalfEven(hcpBoxValue(handicapText)));
    if (!(h.OptionFlags & OptAllowAnyScore)) {
        // Without OptAllowAnyScore the score must be 21..198; the question is asked only when the
        // golfer has at least 5 scores or a non-zero Index, and No refuses with an empty message.
        if (score <= 20 || score >= 199)
            return refuse(Message::notice("Message", kBadScore), Focus::ScoreBox);
        if (ScoreLooksUnusual(score, w.ScoreHandicap, rating, holes) &&
            (g.TotalScores >= 5 || g.Index != 0) &&
            !asker.yes(Message::yesNo("Is score correct?", "You have entered an Adjusted Gross "
                                                           "Score of " +
                                                               scoreText + ".  Is this correct?")))
            return refuse(Message{}, Focus::ScoreBox);
    }
    if (choice.tee < 1)
        return refuse(Message::notice("Can't save score.", "Course has no tee."),
                      Focus::CourseList);
    // The lists never offer a deleted course or one of the other hole count; a
    // course deleted since the list was filled is refused here.
    if (choice.course > 0 &&
        (!choice.offers(choice.course) ||
         store_.courses().peekCourse(choice.course).CourseStatus == kCourseDeleted))
        return refuse(
            Message::notice("Can't save score.", "This course is not in the course list."),
            Focus::CourseList);
    // The rating is checked unless OptAllowZeroRating is set; the slope is always checked.
    if (!(h.OptionFlags & OptAllowZeroRating))
        if (auto m = RatingValid(rating, holes, g.sexIndex()))
            return refuse(Message::notice(m->title, m->text), Focus::RatingBox);
    if (auto m = SlopeValid(slope))
        return refuse(Message::notice(m->title, m->text), Focus::SlopeBox);

    w.CourseNumber = static_cast<int16_t>(choice.course);
    w.TeeNumber = static_cast<uint8_t>(choice.tee);
    w.ScoreDate = date;
    w.AdjustedScore = static_cast<uint8_t>(score);
    w.Rating = rating;
    w.Slope = static_cast<uint8_t>(slope);
    // The assignment replaces every flag bit of a loaded score with the bits of the chosen type.
    w.ScoreFlags = scoreTypeBits(typeCode);
    if (action_ == ScoreAction::Add) {
        // Only an add marks the roster for recalculation and moves lastEntryDate_, so the next add
        // proposes this date.
        h.RecalcNeeded = 1;
        lastEntryDate_ = date;
        store_.AddScore();
    } else {
        store_.ReplaceScore(position_);
    }
    const int sex = g.sexIndex();
    h.LastCourse = static_cast<int16_t>(choice.course);
    h.LastTee[static_cast<size_t>(sex)] = static_cast<int16_t>(choice.tee);
    // Only the away course updates the last rating and slope, so a listed course's values never
    // become the away defaults.
    if (choice.course <= 0) {
        h.LastRating = rating;
        h.LastSlope = static_cast<uint8_t>(slope);
    }
    return Outcome::done();
}

Outcome ScoreEntryModel::checkScoreCard() const {
    const CourseRecord& c = store_.courses().current();
    // Each tee has a bit in ParTeeMask, so tee 2 needs bit value 4; the away course and a missing
    // tee are refused too.
    if (choice.course <= 0 || choice.tee < 1 || !(c.ParTeeMask & (1 << choice.tee)))
        return Outcome::refused(Message::notice(
            "Cannot enter scorecard",
            "BW will not allow hole by hole entry on this golf course\\tee because PARS have not "
            "been entered.  PARS are required for correct Equitable Stroke Control "
            "calculations.  Go to the Course Library and enter pars for this course\\tee."));
    if (isWhsMethod(store_.CurrentHeader.HandicapMode) && !(c.HandicapTeeMask & (1 << choice.tee)))
        return Outcome::refused(Message::notice(
            "Cannot enter scorecard",
            "BW will not allow hole by hole entry on this golf course\\tee because HOLE "
            "HANDICAPS have not been entered.  Hole handicaps (stroke indexes) are required for "
            "net double bogey.  Go to the Course Library and enter the hole handicaps for this "
            "course\\tee."));
    return Outcome::done();
}

ScoreCardModel ScoreEntryModel::openScoreCard() const {
    ScoreCardModel card(store_.courses().current(), choice.tee, store_.WorkScore,
                        store_.CurrentHeader.HandicapMode);
    // The same index test as afterChoice.
    card.setGolferHasIndex(trim(store_.CurrentGolfer.IndexScreen) > std::string("*"));
    return card;
}

void ScoreEntryModel::takeScoreCard(const ScoreCardModel& card) {
    card.ok(store_.WorkScore);
    // The box shows the card's adjusted score without the three-character padding used on edit.
    scoreText = std::to_string(store_.WorkScore.AdjustedScore);
    focus = Focus::ScoreBox;
}

} // namespace bw
