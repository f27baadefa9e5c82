// The window that combines two nine-hole rounds into one 18-hole score ("C") on
// the away course, or keeps a first nine waiting in the golfer's record until the
// second is played. Works on the store's current records; the caller writes the
// golfer's records and the header after it closes.
#pragma once
#include "common/asker.h"
#include "common/dates.h"
#include "common/message.h"
#include "scores/course_tee_choice.h"

#include <string>

namespace bw {

class RosterStore;

class NineCombineModel {
  public:
    // One of the two frames: its course and tee lists and its score box.
    struct Frame {
        explicit Frame(CourseLibrary& courses) : choice(courses) {}
        CourseTeeChoice choice;
        std::string scoreText;
    };
    enum class Focus { FirstCourse, FirstScore, SecondCourse, SecondScore, Rating, Slope };

    explicit NineCombineModel(RosterStore& store);

    // First load: both frames' nine-hole course lists; the remembered date = today.
    void firstLoad(Date today);
    // Each showing: a waiting first nine is filled in (focus on the second frame),
    // else the last nine-hole course and tee and the remembered date.
    void activate();

    Frame first, second;
    Date date = 0;
    Focus focus = Focus::FirstCourse;
    bool firstNineWaiting() const;

    // Choices in a frame (frame 1 or 2); false when the list lacks the entry.
    bool chooseCourse(int frame, int number);
    bool chooseTee(int frame, int tee);
    void leaveSlopeBox(int frame, int slope);

    // OK, or Enter in the second score box: both nines stored as one combined
    // score, or only the first kept waiting when the second score is blank.
    Outcome ok(Asker& asker);
    // Cancel, or "-".
    void cancel();

  private:
    Frame& frame(int n) { return n == 2 ? second : first; }
    Outcome check(Frame& f, bool isFirst, int score, Asker& asker);
    void closeMacro();

    RosterStore& store_;
    Date remembered_ = 0;
};

} // namespace bw
