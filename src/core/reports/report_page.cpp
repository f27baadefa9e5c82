/*
 * Keeps a page as a fixed grid of blank-padded lines and supplies the number, grid-position and
 * box-character formatting the report routines share. A page starts blank through clear and is
 * written by overwriting cells in place. It is read back one line at a time, and a line number
 * outside the page reads as one shared blank line.
 */
#include "reports/report_page.h"

#include "common/text.h"

#include <cstdlib>

namespace bw {

void ReportPage::clear() {
    for (auto& l : lines_)
        l.assign(kWidth, ' ');
}

void ReportPage::write(int line, int column, std::string_view text) {
    // A negative column is accepted: the loop skips the characters that would fall before column
    // 1, so write(1, -1, "abc") puts only "c" in column 1.
    if (line < 0 || line > kLastLine || column > kWidth) return;
    std::string& l = lines_[static_cast<size_t>(line)];
    for (size_t i = 0; i < text.size(); ++i) {
        long at = static_cast<long>(column) - 1 + static_cast<long>(i);
        if (at < 0) continue;
        if (at >= kWidth) break;
        l[static_cast<size_t>(at)] = text[i];
    }
}

const std::string& ReportPage::line(int n) const {
    static const std::string blank(kWidth, ' ');
    if (n < 0 || n > kLastLine) return blank;
    return lines_[static_cast<size_t>(n)];
}

std::string ItoSt(int number, int widthCode) {
    int w = std::abs(widthCode);
    // Example: ItoSt(7, 3) makes " 7" and pads it to "  7"; ItoSt(-5, 3) makes "-5" and pads it to
    // " -5".
    if (w <= 9) {
        std::string s = (number >= 0 ? " " : "") + std::to_string(number);
        return padLeft(s, static_cast<size_t>(w));
    }
    if (w > 19) w = 19;
    // number / 10 as "#0.0", done on the whole number so no rounding is involved.
    const long long a = number < 0 ? -static_cast<long long>(number) : number;
    std::string s = (number < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
    return padLeft(s, static_cast<size_t>(w - 10));
}

namespace {
int perRow(int w, int iw) {
    // An item width of zero or less counts as one item per row. Example: w 80, iw 20, n 5 gives k
    // = 4, row (5 - 1) / 4 + 1 = 2 and column 20 * ((5 + 3) % 4) + 1 = 1.
    int k = iw > 0 ? w / iw : 1;
    return k < 1 ? 1 : k;
}
} // namespace

int ReportXFGetRowy(int w, int iw, int n) {
    return (n - 1) / perRow(w, iw) + 1;
}

int ReportXFGetColx(int w, int iw, int n) {
    int k = perRow(w, iw);
    return iw * ((n + k - 1) % k) + 1;
}

std::string ReportXStripGrph(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u == 179 || u == 186)
            c = '|';
        else if (u == 196 || u == 205)
            c = '-';
        else if (u >= 180 && u <= 218)
            c = '+';
    }
    return out;
}

} // namespace bw
