// The score entry window without its widgets: the course, tee, rating, slope, date,
// score and type it shows for one golfer, and its buttons and keys. It works on the
// store's current records (CurrentGolfer, CurrentScores, WorkScore, CurrentHeader);
// the caller writes the golfer's records and the header after it closes.
#pragma once
#include "common/asker.h"
#include "common/dates.h"
#include "common/message.h"
#include "scores/course_tee_choice.h"

#include <string>
#include <vector>

namespace bw {

class RosterStore;
class ScoreCardModel;

enum class ScoreAction { Add, Edit, Delete };
// The window's caption: "Add Score", "Edit Score" or "Delete Score".
std::string scoreActionCaption(ScoreAction action);

class ScoreEntryModel {
  public:
    enum class Focus { CourseList, ScoreBox, RatingBox, SlopeBox };

    explicit ScoreEntryModel(RosterStore& store);

    // The window's first load: the course list for the roster's holes mode (entry 0
    // the away course; deleted courses are not offered), the score type list, and
    // today as the date proposed for the next added score.
    void firstLoad(Date today);

    // Each showing of the window for action on score position (1 for an add). For
    // Delete it asks "Delete this score?" and, on Yes, deletes the score; the window
    // is then closed either way (done when deleted, refused when declined).
    Outcome activate(ScoreAction action, int position, Asker& asker);

    // ---- the course and tee lists with the rating and slope they show
    CourseTeeChoice choice;
    const std::vector<std::string>& typeList() const { return typeList_; }

    // ---- choices (picking a course or a tee goes through choice, then
    // afterChoice() so that the round's handicap follows the tee)
    bool chooseCourse(int number);
    bool chooseTee(int tee);
    void afterChoice();
    // Leaving the slope box (away course): the slope becomes the working tee slope
    // and the round's handicap is recomputed.
    void leaveSlopeBox(int slope);
    // A type code 0..8; false when the roster's list does not offer it.
    bool selectType(int code);
    // A toggle key in the score box ("/", "T", "A", "I", "P", any case): selects its
    // type, or "Regular score" when that type is already selected.
    void typeKey(char key);

    // ---- the other boxes, read and set by the window
    Date date = 0;         // the date box
    std::string scoreText; // "Adj Gross Score "
    int typeCode = 0;
    std::string handicapText; // "Hcp": the round's course handicap
    bool handicapEnabled = false;
    Focus focus = Focus::CourseList;

    bool ratingBoxesShown() const { return choice.course <= 0; }
    bool scoreCardShown() const { return choice.course > 0; }
    ScoreAction action() const { return action_; }
    int position() const { return position_; }
    Date lastEntryDate() const { return lastEntryDate_; }

    // ---- buttons and keys
    // OK, or Enter in the score box.
    Outcome ok(Asker& asker);
    // "+" or "=": save and keep adding, the next window in the score box.
    Outcome plusKey(Asker& asker);
    // "*": save and keep adding, the next window in the course list.
    Outcome starKey(Asker& asker);
    // Cancel, or "-": closes without saving.
    void cancel();
    // The score card button: refused with "Cannot enter scorecard" when the tee has
    // no pars; otherwise the card opened on this window's course, tee and score.
    Outcome checkScoreCard() const;
    ScoreCardModel openScoreCard() const;
    // The card's OK: its holes and totals go into WorkScore and the score box shows
    // the adjusted score.
    void takeScoreCard(const ScoreCardModel& card);

  private:
    Outcome save(Asker& asker);
    Outcome refuse(Message why, Focus to);
    std::string& macro();

    RosterStore& store_;
    std::vector<std::string> typeList_;
    ScoreAction action_ = ScoreAction::Add;
    int position_ = 1;
    Date lastEntryDate_ = 0;
    std::string macroAtActivation_;
};

// The whole-number value of the first three characters of the trimmed score box.
int scoreBoxValue(const std::string& text);

} // namespace bw
