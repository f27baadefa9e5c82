/*
 * Reads and writes the comma-separated line format. parseLine splits a line into typed values,
 * LineWriter builds one value by value with commas between them, and splitLines cuts file content
 * into lines first.
 */
#include "common/lineformat.h"

#include <cstdio>
#include <cstdlib>

namespace bw {

double LineValue::number() const {
    // True reads as -1 and false as 0.
    if (kind == Boolean) return flag() ? -1 : 0;
    // strtod reads the leading number; a value that is not a number gives 0.
    return std::strtod(text.c_str(), nullptr);
}

std::vector<LineValue> parseLine(std::string_view line) {
    std::vector<LineValue> out;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        // Spaces before each value are skipped, whether it is quoted or bare.
        while (i < n && line[i] == ' ')
            ++i;
        LineValue v;
        if (i < n && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            v.quoted = true;
            if (close == std::string_view::npos) {
                v.text = std::string(line.substr(i + 1));
                i = n;
            } else {
                v.text = std::string(line.substr(i + 1, close - i - 1));
                i = close + 1;
            }
            // Whatever follows the closing quote up to the next comma is dropped.
            size_t comma = line.find(',', i);
            i = comma == std::string_view::npos ? n : comma;
        } else {
            size_t comma = line.find(',', i);
            size_t end = comma == std::string_view::npos ? n : comma;
            std::string raw(line.substr(i, end - i));
            // Trailing spaces and CR are trimmed, so a last value read from a CR LF line comes out
            // clean.
            while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r'))
                raw.pop_back();
            v.text = raw;
            // Any bare value other than the two booleans is tagged Number, even when it is not
            // numeric; its text is kept as written.
            v.kind = (raw == "#TRUE#" || raw == "#FALSE#") ? LineValue::Boolean : LineValue::Number;
            i = end;
        }
        out.push_back(std::move(v));
        // A trailing comma yields one more empty value: "1," gives "1" and "". An empty line gives
        // one empty value.
        if (i >= n) break;
        ++i; // past the comma
    }
    return out;
}

void LineWriter::sep() {
    // Writes a comma before every value but the first.
    if (!first_) line_ += ',';
    first_ = false;
}

LineWriter& LineWriter::text(std::string_view s) {
    sep();
    // No escaping: a double quote inside s would end the text early when the line is read back.
    line_ += '"';
    line_ += s;
    line_ += '"';
    return *this;
}

LineWriter& LineWriter::number(long long v) {
    sep();
    line_ += std::to_string(v);
    return *this;
}

LineWriter& LineWriter::number(double v) {
    sep();
    char buf[40];
    // Keeps 7 significant digits: 1.23456789 is written as 1.234568.
    std::snprintf(buf, sizeof buf, "%.7g", v);
    line_ += buf;
    return *this;
}

LineWriter& LineWriter::flag(bool b) {
    sep();
    line_ += b ? "#TRUE#" : "#FALSE#";
    return *this;
}

std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // CR LF counts as one break, so "a\r\n\r\nb" gives "a", "", "b".
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // A last line without a terminator is kept. Content ending in a line end adds no empty line
    // after it.
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

} // namespace bw
