// Posting a score as the score entry window does, without the window: the score
// type list, the checks with their messages, and the changes to the current records.
#pragma once
#include "common/dates.h"
#include "scores/entry_boxes.h"

#include <string>
#include <vector>

namespace bw {

class RosterStore;

// The score type list of a roster: each item is its text, 50 spaces and the code digit.
std::vector<std::string> scoreTypeList(int holesMode, int32_t optionFlags);
bool scoreTypeListed(int code, int holesMode, int32_t optionFlags);

struct ScorePost {
    int course = 0;   // course number; 0 or less is the rating/slope away course
    int tee = 1;      // tee number of the course
    float rating = 0; // typed rating and slope, used on the away course only
    int slope = 0;
    Date date = 0;
    std::string scoreText; // the score box as typed
    int typeCode = 0;      // 0..8, see scoreTypeList
};

struct ScorePostResult {
    enum Status { Saved, Refused, NeedsConfirmation } status = Saved;
    std::string title;
    std::string text;
};

// Adds a score for store.CurrentGolfer into store.CurrentScores through AddScore and
// updates CurrentHeader (RecalcNeeded, LastCourse, LastTee, LastRating, LastSlope).
// A plausible-looking check that fails returns NeedsConfirmation with the question
// unless confirmUnusual is set. Nothing is written to disk: the caller writes the
// golfer, its scores and the header when the result is Saved.
ScorePostResult postNewScore(RosterStore& store, const ScorePost& in, bool confirmUnusual);

} // namespace bw
