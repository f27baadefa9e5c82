// The golfer's fields in one table: the column key that names a field everywhere
// (views, reports, import, marking, the command line), a caption, the width the
// golfer file keeps, what kind of value it holds, and how to read and write it on a
// GolferRecord as Windows-1252 text.
//
// Text forms by kind:
//   Text   the stored text as the record keeps it (space-filled); writing cuts to the
//          field's width and fills with spaces.
//   Number decimal digits with an optional "-"; writing refuses anything else and a
//          value outside the field's range.
//   Date   "YYYYMMDDHHMMSS", or "" for a date never set (0).
//   Amount the amount with four decimals ("12.5000"; the record keeps ten-thousandths).
#pragma once
#include "store/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class GolferFieldKind { Text, Number, Date, Amount };

struct GolferField {
    const char* key;     // column key, as views and reports name it
    const char* caption; // column heading
    int width;           // bytes in the golfer file
    GolferFieldKind kind;
    std::string (*get)(const GolferRecord&);
    // False (and the record unchanged) when the text is no value of the field's kind.
    bool (*set)(GolferRecord&, std::string_view);
    // The exact value of a Date or an Amount field (ten-thousandths); nullptr for
    // the other kinds.
    Date (*date)(const GolferRecord&) = nullptr;
    int64_t (*amount)(const GolferRecord&) = nullptr;
    // The text get and set use (see GolferRecord::decodeFrom); None for the numbers.
    GolferTexts texts = GolferText::None;
};

// Every field in golfer-file order.
const std::vector<GolferField>& golferFields();
// The field with this key, compared exactly; nullptr when none.
const GolferField* golferField(std::string_view key);

} // namespace bw
