// A World Handicap System index told step by step from the replay's own figures:
// the considered differentials with PCC, nines and reductions, the table's count and
// adjustment, the average and its rounding, the low index and caps, the result.
#pragma once
#include "handicap/whs_replay.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// One line per step, the considered rounds newest first.
std::vector<std::string> WhsExplainSteps(const whs::Result& result, int courseHandicap,
                                         std::string_view dateFormat = "mm/dd/yy");

// "15.7", "-1.5", "+1.2" for an index.
std::string WhsTenthsText(int tenths);

} // namespace bw
