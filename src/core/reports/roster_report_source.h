// The standard reports' view of the open roster through the roster store.
#pragma once
#include "reports/report_source.h"
#include "store/roster_store.h"

namespace bw {

// Each override passes straight through to the roster store, which is held by reference and so
// must outlive this source. header() and course() return references into the store, not copies.
class RosterReportSource : public ReportSource {
  public:
    explicit RosterReportSource(RosterStore& store) : store_(store) {}

    const RosterHeader& header() const override { return store_.CurrentHeader; }
    bool readGolfer(int slot, GolferRecord& out) override { return store_.readGolfer(slot, out); }
    bool readScores(int slot, int count, ScoreHistory& out) override {
        return store_.readFirstScores(slot, count, out);
    }
    const CourseRecord& course(int number) override { return store_.courses().peekCourse(number); }
    std::vector<int> allCourses() override;
    std::string homeCourseLabel(int which, int width) override;

  private:
    RosterStore& store_;
};

} // namespace bw
