// The line format of definition and settings files: comma-separated values, texts
// in double quotes without escaping, numbers bare, booleans #TRUE# / #FALSE#, lines
// ended by CR LF.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct LineValue {
    enum Kind { Text, Number, Boolean } kind = Text;
    std::string text; // the text, or the number as written
    bool quoted = false;
    bool flag() const { return kind == Boolean && text == "#TRUE#"; }
    double number() const;
};

// Splits one line into values. A quoted text runs to the next double quote (a
// comma inside it is part of the text); what follows up to the next comma is
// ignored. An unclosed quote takes the rest of the line.
std::vector<LineValue> parseLine(std::string_view line);

// Builds a line from values; callers add the line end.
class LineWriter {
  public:
    LineWriter& text(std::string_view s);
    LineWriter& number(long long v);
    LineWriter& number(double v);
    LineWriter& flag(bool b);
    const std::string& str() const { return line_; }

  private:
    void sep();
    std::string line_;
    bool first_ = true;
};

// Splits file content into lines at CR LF, LF or CR.
std::vector<std::string> splitLines(std::string_view content);

} // namespace bw
