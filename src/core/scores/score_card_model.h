// The hole-by-hole score card without its widgets: the holes it shows for the
// course's tee, one-key-per-hole typing, stroke control over the round, and the
// totals it hands back to score entry.
#pragma once
#include "courses/course_record.h"
#include "handicap/esc_class.h"
#include "store/records.h"

#include <array>
#include <vector>

namespace bw {

class ScoreCardModel {
  public:
    enum class Colour { Black, Blue, Red };

    // Opens on the working copy of the course, its tee and WorkScore (holes typed
    // before are shown again; the round's handicap is WorkScore.ScoreHandicap).
    ScoreCardModel(const CourseRecord& course, int tee, const ScoreEntry& work, int handicapMode);

    // Holes 1..18 for an 18-hole course, 1..9 for a front nine, 10..18 (at the top)
    // for a back nine.
    const std::vector<int>& shownHoles() const { return shown_; }
    bool totalsShown() const { return shown_.size() == 18; }
    bool holeShown(int hole) const;
    int par(int hole) const;
    int holeHandicap(int hole) const;
    int parOut() const, parIn() const, parTotal() const;
    int courseHandicap() const { return handicap_; }
    // On a World Handicap System roster the holes are held to net double bogey, or to
    // par + 5 for a golfer who has no index yet.
    bool netDoubleBogey() const { return netDoubleBogey_; }
    void setGolferHasIndex(bool hasIndex) { hasIndex_ = hasIndex; }

    // Strokes of a hole (0 = blank). Holes not shown read 0 and cannot be set.
    int strokes(int hole) const;
    void setStrokes(int hole, int strokes);

    // The hole that has the focus, and the card's typing: a digit 2..9 (or 0 with
    // no pending "1") fills it and moves on to the next shown hole; a "1" waits for
    // the next digit to make 10..19; Backspace clears the hole. Other keys do nothing.
    int focusHole() const { return focus_; }
    void focusOn(int hole);
    void typeKey(char key);

    // Stroke control over the round with the course's flag and the round's handicap.
    // Read Gross, AdjGross and HoleAdjScore from the result.
    ESCClass totals() const;
    // The colour of a hole's strokes when the roster asks for scorecard colours.
    Colour colour(int hole) const;

    // OK: hole scores, gross (0 when 256 or more) and adjusted total into work.
    void ok(ScoreEntry& work) const;

  private:
    void moveOn();

    std::vector<int> shown_;
    std::array<int, 19> par_{}, holeHandicap_{}, strokes_{};
    int parOut_ = 0, parIn_ = 0, parTotal_ = 0;
    int16_t flag_ = 18;
    int handicap_ = 0;
    bool netDoubleBogey_ = false;
    bool hasIndex_ = true;
    int focus_ = 0;
    bool pendingOne_ = false;
};

} // namespace bw
