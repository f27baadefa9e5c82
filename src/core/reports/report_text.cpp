#include "reports/report_text.h"

#include "common/files.h"
#include "reports/report_engine.h"

namespace bw {

namespace {

// No line keeps blanks before its CR LF, and the page does not end in line ends.
std::string tidyPage(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0)
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
        out += text[i];
    }
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0)
        out.resize(out.size() - 2);
    return out;
}

} // namespace

std::string gatherReportText(const std::string& appFolder, int pageCount) {
    std::string text;
    const std::string rule = "\r\n\r\n" + std::string(83, '-') + "\r\n\r\n";
    for (int page = 1; page <= pageCount; ++page) {
        text += tidyPage(readWholeFile(appFolder + reportPageFileName(page)).value_or(""));
        if (page < pageCount) text += rule;
    }
    return text;
}

} // namespace bw
