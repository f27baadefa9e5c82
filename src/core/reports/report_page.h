// The character-cell page the standard reports are drawn on, and the small
// formatting routines they share.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace bw {

// Lines 0..132 of 132 characters each; line 0 is never output. Writing overwrites
// and never lengthens a line: text past column 132 is cut.
class ReportPage {
  public:
    static constexpr int kLastLine = 132;
    static constexpr int kWidth = 132;

    ReportPage() { clear(); }
    void clear();
    // Writes text from column (1-based). Writes starting at column 133 or later, or
    // on a line outside 0..132, are skipped; characters before column 1 are dropped.
    void write(int line, int column, std::string_view text);
    const std::string& line(int n) const;

  private:
    std::array<std::string, kLastLine + 1> lines_;
};

// Fixed-width number text. |widthCode| up to 9: the integer with a leading space when
// not negative, right-aligned in that width; 10..19: the number / 10 as "#0.0",
// right-aligned in width - 10. Cut on the left when longer.
std::string ItoSt(int number, int widthCode);

// Row and start column of item n when items of width iw fill lines of width w left to
// right, w \ iw per row (at least one per row, so a narrow line never divides by zero).
int ReportXFGetRowy(int w, int iw, int n);
int ReportXFGetColx(int w, int iw, int n);

// Box-drawing characters (code page 437 forms) to "|", "-" and "+".
std::string ReportXStripGrph(std::string_view text);

} // namespace bw
