#include "views/grid_search.h"

#include "common/text.h"

#include <cctype>
#include <cstdlib>

namespace bw {

namespace {

std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// The leading number of a text (spaces skipped), 0 when it has none.
double leadingNumber(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ')
        ++p;
    return std::strtod(p, nullptr);
}

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace

GridSearch::GridSearch(Clock clock) : clock_(clock ? std::move(clock) : Clock(steadyNow)) {}

void GridSearch::clear() {
    text_.clear();
    value_ = 0;
    numeric_ = false;
}

bool GridSearch::rowMatches(const Sheet& grid, int row, int nameCol, int idCol) const {
    if (nameCol > 0 && startsWithNoCase(grid.text(row, nameCol), text_)) return true;
    // Only a text that begins with a digit is looked for as an ID: a letter's value
    // of 0 would otherwise find any golfer whose ID cell is empty.
    return numeric_ && idCol > 0 && leadingNumber(grid.text(row, idCol)) == value_;
}

int GridSearch::type(char key, const Sheet& grid, int nameCol, int idCol) {
    auto now = clock_();
    if (typed_ && now - lastKey_ >= kResetAfter) clear();
    typed_ = true;
    lastKey_ = now;

    if (key < '0' || key > 'z' || text_.size() >= kLongestText) {
        clear();
        return 0;
    }
    text_ += key;
    value_ = leadingNumber(text_);
    numeric_ = std::isdigit(static_cast<unsigned char>(text_[0])) != 0;

    int rows = grid.rowCount();
    if (rows <= 0) return 0;
    // A new text looks from the top; a longer one from the row found last, which
    // is tried first so that typing on keeps the row while it still matches.
    int from = text_.size() == 1 || lastRow_ < 1 || lastRow_ > rows ? 1 : lastRow_;
    for (int i = 0; i < rows; ++i) {
        int row = (from - 1 + i) % rows + 1;
        if (rowMatches(grid, row, nameCol, idCol)) {
            lastRow_ = row;
            return row;
        }
    }
    return 0;
}

} // namespace bw
