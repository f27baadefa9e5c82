// The whole of a built report as one text, for the editor companion and the
// website tools: the pages in order, without blanks at line ends or line ends at
// their close, separated by a rule of 83 dashes between blank lines.
#pragma once
#include <string>

namespace bw {

// Pages 1..pageCount of the page files in appFolder, as they stand on disk. A page
// file that cannot be read counts as an empty page.
std::string gatherReportText(const std::string& appFolder, int pageCount);

} // namespace bw
