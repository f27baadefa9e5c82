// Finding a golfer in the main grid by typing: letters and digits build a search
// text that is matched against the start of the name column or the value of the ID
// column. The text is forgotten 3 seconds after the last key, and a key typed on a
// text of 9 characters starts over. The clock is injectable so tests can let time
// pass.
#pragma once
#include "views/sheet.h"

#include <chrono>
#include <functional>
#include <string>

namespace bw {

class GridSearch {
  public:
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::milliseconds kResetAfter{3000};
    static constexpr size_t kLongestText = 9;

    explicit GridSearch(Clock clock = {});

    // One typed character. Returns the row that now matches the text, or 0 when the
    // text was cleared or no row matches (the caller then leaves the grid as it is).
    // nameCol and idCol are grid columns (0 when the view lacks them).
    int type(char key, const Sheet& grid, int nameCol, int idCol);
    // Arrow, page and home/end keys, clicks and double-clicks forget the text.
    void clear();
    const std::string& text() const { return text_; }

  private:
    bool rowMatches(const Sheet& grid, int row, int nameCol, int idCol) const;

    Clock clock_;
    std::string text_;
    double value_ = 0;
    bool numeric_ = false;
    int lastRow_ = 0;
    std::chrono::milliseconds lastKey_{};
    bool typed_ = false;
};

} // namespace bw
