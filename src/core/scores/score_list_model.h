// The list of one golfer's scores without its widgets: its caption, counters and
// rows, the 20-row limit, and what its buttons and keys open next.
#pragma once
#include "scores/score_entry_model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bw {

class RosterStore;

// The list's type letters: "T" for tournament, replaced by "C" (combined), then "A"
// (away), then "P" (penalty), the last that applies winning; "I" appended for an
// internet score.
std::string scoreListLetters(uint8_t flags);

struct ScoreListRow {
    int position = 0;         // "#   "
    std::string date;         // "Date"
    std::string course;       // "Course"
    std::string tee;          // "Tee"
    std::string rating;       // "Rating", "00.0"
    std::string slope;        // "Slope", "000"
    std::string score;        // "Score": adjusted score and type letters
    std::string used;         // "Used": "Yes" or empty
    std::string handicap;     // "Hcp", "0;+0"
    bool highlighted = false; // light yellow: a used score, when the roster asks for it
};

class ScoreListModel {
  public:
    // What the window does next: open score entry (with caption and position), open
    // the combining window, close, or nothing.
    struct Next {
        enum Kind { Nothing, ScoreEntry, Combine, Close } kind = Nothing;
        ScoreAction action = ScoreAction::Add;
        int position = 1;
    };

    explicit ScoreListModel(RosterStore& store);

    // The window's load: the limit is switched on.
    void load();
    // Each activation (also after every score window closes): caption, counters and
    // rows from the current records, then what EntryMacro asks the list to do.
    Next activate();

    const std::string& caption() const { return caption_; }
    const std::vector<std::string>& counters() const { return counters_; }
    bool waitingForSecondNine() const { return waiting_; }
    const std::vector<ScoreListRow>& rows() const { return rows_; }
    bool editDeleteShown() const { return !rows_.empty(); }
    bool combineShown() const;
    bool limited() const { return limit_; }

    // "Show All Scores": the limit off and every score listed.
    void showAll();

    // Buttons and keys; row is 0-based in rows().
    Next add() const;
    Next edit(int row) const;
    Next remove(int row) const;
    Next combine() const;
    Next plusKey(); // "+" or "=": the add loop, starting in the score box
    Next starKey(); // "*": the add loop, starting in the course list
    // Close: the limit on again and EntryMacro = "No macro".
    Next close();

  private:
    void fill();

    RosterStore& store_;
    bool limit_ = true;
    std::string caption_;
    std::vector<std::string> counters_;
    bool waiting_ = false;
    std::vector<ScoreListRow> rows_;
};

} // namespace bw
