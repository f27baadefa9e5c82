// How often a report build reads each golfer: once, also when a golfer does not fit
// on a page and opens the next one.
#include "report_build_helper.h"

#include <gtest/gtest.h>

#include <map>

namespace bw::testing {
namespace {

class CountingSource : public FixtureSource {
  public:
    explicit CountingSource(FixtureSource base) : FixtureSource(std::move(base)) {}
    std::map<int, int> golferReads, scoreReads;

    bool readGolfer(int slot, GolferRecord& out) override {
        ++golferReads[slot];
        return FixtureSource::readGolfer(slot, out);
    }
    bool readScores(int slot, int count, ScoreHistory& out) override {
        ++scoreReads[slot];
        return FixtureSource::readScores(slot, count, out);
    }
};

TEST(ReportReads, EachGolferIsReadOnceAlsoAcrossPages) {
    // Golfer lists, sheets with scores and posting sheets, on pages short enough
    // that golfers keep spilling over to the next page.
    for (int report : {2, 3, 4, 5, 13, 14}) {
        bool spilled = false;
        for (int length = 8; length <= 40; ++length) {
            CountingSource source(fixtureRoster());
            Built b = buildReport(source, report, [&](ReportSetupRecord& r) {
                r.entry(report).Layout[kPageLength] = static_cast<int16_t>(length);
            });
            if (b.result.pageCount < 2) continue;
            spilled = true;
            for (const auto& [slot, n] : source.golferReads)
                EXPECT_EQ(n, 1) << "report " << report << ", page length " << length << ": golfer "
                                << slot;
            for (const auto& [slot, n] : source.scoreReads)
                EXPECT_EQ(n, 1) << "report " << report << ", page length " << length
                                << ": scores of " << slot;
        }
        EXPECT_TRUE(spilled) << "report " << report << " never needed a second page";
    }
}

} // namespace
} // namespace bw::testing
