// The World Handicap System over the roster's records: a golfer's stored scores as
// rounds for the replay, the texts the run stores, and course handicaps on the
// library's tees with the roster's options.
#pragma once
#include "courses/course_record.h"
#include "handicap/whs_replay.h"
#include "store/records.h"

#include <optional>
#include <string>

namespace bw {

// Bits of RosterHeader::WhsOptions.
enum WhsOption : int16_t {
    kWhsNoRatingMinusPar = 1, // course handicaps without (course rating - par)
};

// The allowance for playing handicaps in percent (a cleared field reads 100).
int WhsAllowancePercent(const RosterHeader& header);

// A typed index as tenths: "12.3", "+1.2" (a plus index, stored negative), "-1.2"
// for the same; nothing when blank or not an index of -10.0 .. 54.0.
std::optional<int> WhsIndexTenths(const std::string& text);
// Tenths as the program shows an index: "12.3", "+1.2".
std::string WhsIndexText(int tenths);
// A date typed or stored as "YYYYMMDD" (blank: nothing).
std::optional<Date> WhsStoredDate(const std::string& text);

// The rounds of the golfer's first `count` stored scores, as of `asOf`, with the
// golfer's starting index. A nine-hole roster's scores are all nines.
whs::GolferInput WhsInput(const RosterHeader& header, const GolferRecord& golfer,
                          const ScoreHistory& scores, int count, Date asOf);
// The same into `into`, whose list of rounds keeps its room from one golfer to the next.
void WhsInput(const RosterHeader& header, const GolferRecord& golfer, const ScoreHistory& scores,
              int count, Date asOf, whs::GolferInput& into);

// The mark after a WHS index: "H" hard cap, "S" soft cap, "R" a reduction counts, "".
std::string WhsMark(const whs::Result& result);

// The course handicap of an index (tenths) on a tee of a course for a sex, with the
// roster's options; a nine-hole course (or roster) uses half the index.
int WhsCourseHandicap(const RosterHeader& header, const CourseRecord& course, int tee, int sex,
                      int indexTenths);
// Its display text ("#0;+0").
std::string WhsCourseHandicapText(int courseHandicap);

} // namespace bw
