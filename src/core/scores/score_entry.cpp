#include "scores/score_entry.h"

#include "common/text.h"
#include "store/roster_store.h"

#include <cmath>

namespace bw {
namespace {

const char* const kTypeTexts[] = {
    "Regular score",      "T - Tournament",    "A - Away",
    "I - Internet",       "P - Penalty",       "TI - Tournament Internet",
    "AI - Away Internet", "C - Combined Nine", "CI - Combined Nine Internet"};

// The whole-number value of the first three characters of the trimmed score box.
int scoreBoxValue(const std::string& text) {
    std::string t = trim(text).substr(0, 3);
    int v = 0;
    bool any = false;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        any = true;
    }
    return any ? v : 0;
}

ScorePostResult refuse(std::string title, std::string text) {
    return {ScorePostResult::Refused, std::move(title), std::move(text)};
}

} // namespace

bool scoreTypeListed(int code, int holesMode, int32_t optionFlags) {
    if (code < 0 || code > 8) return false;
    if ((code == 1 || code == 5) && (optionFlags & OptNoNineHoleT) && holesMode == 9) return false;
    if ((code == 7 || code == 8) && holesMode != 18) return false;
    return true;
}

std::vector<std::string> scoreTypeList(int holesMode, int32_t optionFlags) {
    std::vector<std::string> items;
    for (int code = 0; code <= 8; ++code)
        if (scoreTypeListed(code, holesMode, optionFlags))
            items.push_back(std::string(kTypeTexts[code]) + std::string(50, ' ') +
                            std::to_string(code));
    return items;
}

ScorePostResult postNewScore(RosterStore& store, const ScorePost& in, bool confirmUnusual) {
    RosterHeader& h = store.CurrentHeader;
    GolferRecord& g = store.CurrentGolfer;
    CourseLibrary& courses = store.courses();
    const int sex = g.sexIndex();
    const int holes = h.NumberHolesMode;

    if (!scoreTypeListed(in.typeCode, holes, h.OptionFlags))
        return refuse("Message", "That score type is not offered on this roster.");

    store.ClearWorkScore();
    store.WorkScore.Rating = h.LastRating;
    store.WorkScore.Slope = h.LastSlope;

    courses.LoadCourse(in.course, in.tee);
    const int course = courses.selection().Course;
    int tee = courses.selection().Tee;
    float rating;
    int slope;
    if (course > 0) {
        if (!courses.current().teeActive(tee)) tee = 0;
        rating = courses.current().rating(tee, sex);
        slope = courses.current().slope(tee, sex);
    } else {
        rating = normaliseRating(in.rating);
        slope = normaliseSlope(in.slope);
        // The typed slope stands in for the away course's tee slope, so the default
        // handicap of the round uses it.
        courses.current().setSlope(1, sex, static_cast<int16_t>(slope));
    }
    float handicap = 0;
    store.RoundHandicapText(handicap, 0);
    store.WorkScore.ScoreHandicap = static_cast<int16_t>(handicap);

    const std::string badScore =
        "You have NOT entered a correct Adjusted Gross Score. Score cannot be saved.";
    const int score = scoreBoxValue(in.scoreText);
    if (score > 250) return refuse("Message", badScore);
    if (!(h.OptionFlags & OptAllowAnyScore)) {
        if (score <= 20 || score >= 199) return refuse("Message", badScore);
        if (ScoreLooksUnusual(score, store.WorkScore.ScoreHandicap, rating, holes) &&
            (g.TotalScores >= 5 || g.Index != 0) && !confirmUnusual)
            return {ScorePostResult::NeedsConfirmation, "Is score correct?",
                    "You have entered an Adjusted Gross Score of " + in.scoreText +
                        ".  Is this correct?"};
    }
    if (tee == 0) return refuse("Can't save score.", "Course has no tee.");
    if (!(h.OptionFlags & OptAllowZeroRating))
        if (auto m = RatingValid(rating, holes, sex)) return refuse(m->title, m->text);
    if (auto m = SlopeValid(slope)) return refuse(m->title, m->text);

    ScoreEntry& w = store.WorkScore;
    w.CourseNumber = static_cast<int16_t>(course);
    w.TeeNumber = static_cast<uint8_t>(tee);
    w.ScoreDate = in.date;
    w.AdjustedScore = static_cast<uint8_t>(score);
    w.Rating = rating;
    w.Slope = static_cast<uint8_t>(slope);
    w.ScoreFlags = scoreTypeBits(in.typeCode);

    h.RecalcNeeded = 1;
    store.AddScore();
    h.LastCourse = static_cast<int16_t>(course);
    h.LastTee[static_cast<size_t>(sex)] = static_cast<int16_t>(tee);
    if (course <= 0) {
        h.LastRating = rating;
        h.LastSlope = static_cast<uint8_t>(slope);
    }
    return {};
}

} // namespace bw
