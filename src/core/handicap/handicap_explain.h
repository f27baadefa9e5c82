// The steps of one handicap calculation told in words, line by line, from the
// calculation's own trace (the explanation window shows them as they are).
#pragma once
#include "handicap/handicap_class.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// One line per step: the scores looked at, the count used, the average and the
// percentage, then the rounding, any ceiling and reduction, ending in the result.
std::vector<std::string> ExplainSteps(const CalcTrace& trace,
                                      std::string_view dateFormat = "mm/dd/yy");

// A differential with one decimal ("-1.2", "14.0").
std::string DifferentialText(float differential);

} // namespace bw
