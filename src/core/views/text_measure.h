// Measuring text for fitting column widths and row heights. The program measures
// with its toolkit's font metrics; tests and the command line use FixedPitchMeasure.
#pragma once
#include "views/sheet.h"

#include <string_view>

namespace bw {

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // Width and height in twips of text (UTF-8; a CR, LF or CR LF starts a new line)
    // in font, including the cell's margins.
    virtual int textWidth(std::string_view text, const FontSpec& font) const = 0;
    virtual int textHeight(std::string_view text, const FontSpec& font) const = 0;
};

// Every character is as wide as every other: at a 10-point font a character is
// charWidth twips wide and a line lineHeight twips high, scaled with the point size;
// margin twips are added to each width and height. Characters are counted as UTF-8
// code points.
class FixedPitchMeasure : public TextMeasure {
  public:
    explicit FixedPitchMeasure(int charWidth = 120, int lineHeight = 240, int margin = 60)
        : charWidth_(charWidth), lineHeight_(lineHeight), margin_(margin) {}
    int textWidth(std::string_view text, const FontSpec& font) const override;
    int textHeight(std::string_view text, const FontSpec& font) const override;

  private:
    int charWidth_, lineHeight_, margin_;
};

} // namespace bw
