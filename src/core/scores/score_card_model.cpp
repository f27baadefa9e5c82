/*
 * Builds the hole-by-hole card from a course record, one of its tees and a working score entry,
 * then lets typing fill the holes and hands the totals back. The constructor copies pars, hole
 * handicaps and earlier strokes into arrays indexed by hole number, with slot 0 unused, and lists
 * the holes it shows. Every accessor checks holeShown, so hidden holes read 0. Typing moves the
 * focus along the shown holes in order. totals() feeds the arrays to ESCClass, and ok() writes the
 * holes and its totals into the entry.
 */
#include "scores/score_card_model.h"

#include "handicap/handicap_settings.h"

#include <algorithm>

namespace bw {

ScoreCardModel::ScoreCardModel(const CourseRecord& course, int tee, const ScoreEntry& work,
                               int handicapMode) {
    // CourseHoles 9 shows holes 1..9, -9 shows 10..18, and any other value shows 1..18; for -9,
    // first=10 and last=18 gives nine shown holes, so shown_ is never empty.
    int first = 1, last = 18;
    if (course.CourseHoles == 9) last = 9;
    if (course.CourseHoles == -9) first = 10;
    for (int h = first; h <= last; ++h) {
        shown_.push_back(h);
        par_[static_cast<size_t>(h)] = course.par(tee, h);
        holeHandicap_[static_cast<size_t>(h)] = course.holeHandicap(tee, h);
        // work.HoleScores counts from slot 0, so hole h reads slot h-1, while the card's own
        // arrays use slot h.
        strokes_[static_cast<size_t>(h)] = work.HoleScores[static_cast<size_t>(h - 1)];
    }
    parOut_ = course.parOut(tee);
    parIn_ = course.parIn(tee);
    parTotal_ = course.parTotal(tee);
    flag_ = ESCClass::flagFor(course.CourseHoles, handicapMode);
    handicap_ = work.ScoreHandicap;
    netDoubleBogey_ = isWhsMethod(handicapMode);
    focus_ = shown_.front();
}

bool ScoreCardModel::holeShown(int hole) const {
    return std::find(shown_.begin(), shown_.end(), hole) != shown_.end();
}

int ScoreCardModel::par(int hole) const {
    return holeShown(hole) ? par_[static_cast<size_t>(hole)] : 0;
}

int ScoreCardModel::holeHandicap(int hole) const {
    return holeShown(hole) ? holeHandicap_[static_cast<size_t>(hole)] : 0;
}

int ScoreCardModel::parOut() const {
    return parOut_;
}
int ScoreCardModel::parIn() const {
    return parIn_;
}
int ScoreCardModel::parTotal() const {
    return parTotal_;
}

int ScoreCardModel::strokes(int hole) const {
    return holeShown(hole) ? strokes_[static_cast<size_t>(hole)] : 0;
}

void ScoreCardModel::setStrokes(int hole, int value) {
    // Values are clamped to 0..99, so 120 is stored as 99; a hidden hole is left unchanged.
    if (holeShown(hole)) strokes_[static_cast<size_t>(hole)] = std::clamp(value, 0, 99);
}

void ScoreCardModel::focusOn(int hole) {
    if (!holeShown(hole)) return;
    focus_ = hole;
    pendingOne_ = false; // leaving a box keeps a typed 1 as it is
}

void ScoreCardModel::moveOn() {
    auto it = std::find(shown_.begin(), shown_.end(), focus_);
    // After the last shown hole, or when the focus is not in the list, the focus wraps to the
    // first shown hole.
    focus_ = (it == shown_.end() || it + 1 == shown_.end()) ? shown_.front() : *(it + 1);
    pendingOne_ = false;
}

void ScoreCardModel::typeKey(char key) {
    auto& s = strokes_[static_cast<size_t>(focus_)];
    if (key == '\b') {
        s = 0;
        pendingOne_ = false;
        return;
    }
    if (key < '0' || key > '9') return;
    int digit = key - '0';
    // Typing '1' then '4' stores 1 and sets pendingOne_, then 10+4=14 and moves on; '1','1' gives
    // 11; a lone '0' stores 0 (blank) and moves on.
    if (pendingOne_) {
        s = 10 + digit;
        moveOn();
    } else if (digit == 1) {
        s = 1;
        pendingOne_ = true;
    } else {
        s = digit;
        moveOn();
    }
}

ESCClass ScoreCardModel::totals() const {
    ESCClass esc;
    esc.flag = flag_;
    esc.Handicap = static_cast<float>(handicap_);
    esc.netDoubleBogey = netDoubleBogey_;
    esc.hasIndex = hasIndex_;
    // Stroke indexes are written only for shown holes, clamped to 0..18; pars and scores of hidden
    // holes go in as 0 through the accessors.
    for (int h = 1; h <= 18; ++h)
        if (holeShown(h))
            esc.HoleStrokeIndex[static_cast<size_t>(h)] =
                static_cast<uint8_t>(std::clamp(holeHandicap(h), 0, 18));
    for (int h = 1; h <= 18; ++h) {
        esc.HolePar[static_cast<size_t>(h)] = static_cast<uint8_t>(std::clamp(par(h), 0, 255));
        esc.HoleScore[static_cast<size_t>(h)] = static_cast<uint8_t>(strokes(h));
    }
    esc.CalculateESC();
    return esc;
}

ScoreCardModel::Colour ScoreCardModel::colour(int hole) const {
    int s = strokes(hole), p = par(hole);
    // With par 4, 4 strokes is Blue, 3 is Red and 5 is Black; blank and hidden holes are Black.
    if (s > 0 && s == p) return Colour::Blue;
    if (s > 0 && s < p) return Colour::Red;
    return Colour::Black;
}

void ScoreCardModel::ok(ScoreEntry& work) const {
    ESCClass esc = totals();
    for (int h = 1; h <= 18; ++h)
        work.HoleScores[static_cast<size_t>(h - 1)] = static_cast<uint8_t>(strokes(h));
    // A gross of 256 or more does not fit the byte and is stored as 0, while the adjusted total is
    // clamped to 0..255 instead.
    work.GrossScore = esc.Gross[3] >= 256 ? 0 : static_cast<uint8_t>(esc.Gross[3]);
    work.AdjustedScore = static_cast<uint8_t>(std::clamp<int>(esc.AdjGross[3], 0, 255));
}

} // namespace bw
