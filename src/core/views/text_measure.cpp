/*
 * Sizes text on a fixed character grid. lineLengths splits UTF-8 text into lines of code points,
 * and each measure scales the 10-point width or height to the font size, multiplies it by the
 * longest line or the line count, and adds the margin once.
 */
#include "views/text_measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bw {

namespace {

// Lengths in code points of the lines of text.
std::vector<int> lineLengths(std::string_view text) {
    // Starting with one line means empty text measures as one empty line, and max_element never
    // sees an empty vector.
    std::vector<int> lengths{0};
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lengths.push_back(0);
        } else if ((c & 0xC0) != 0x80) {
            ++lengths.back();
        }
    }
    return lengths;
}

int scaled(int at10, double points) {
    // A size of zero or below counts as 10 points; 120 twips at 15 points gives 180.
    return static_cast<int>(std::lround(at10 * (points > 0 ? points : 10.0) / 10.0));
}

} // namespace

int FixedPitchMeasure::textWidth(std::string_view text, const FontSpec& font) const {
    std::vector<int> lengths = lineLengths(text);
    int longest = *std::max_element(lengths.begin(), lengths.end());
    return longest * scaled(charWidth_, font.size) + margin_;
}

int FixedPitchMeasure::textHeight(std::string_view text, const FontSpec& font) const {
    int lines = static_cast<int>(lineLengths(text).size());
    return lines * scaled(lineHeight_, font.size) + margin_;
}

} // namespace bw
