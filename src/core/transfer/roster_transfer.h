// Copying or moving golfers, with or without their score histories, from a source
// roster to a destination roster. Both rosters are open at once, each in its own
// RosterStore.
#pragma once
#include "common/asker.h"
#include "common/progress.h"
#include "store/roster_store.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace bw {

inline constexpr const char* kSameRosterText = "Source and destination rosters must be different.";
inline constexpr const char* kIdInUseTitle = "ID Number in use";
inline constexpr const char* kIdInUseText =
    "A golfer with the same ID number already exist in the destination roster. This golfer cannot "
    "be transferred.";
inline constexpr const char* kNoScoresCaption =
    "Do NOT copy golfer's scores to destination roster.";
inline constexpr const char* kTransferAllTitle = "Copy ALL golfers?";
inline constexpr const char* kDestinationFullText =
    "The destination roster already holds 32767 golfers. This golfer cannot be transferred.";
inline constexpr const char* kTransferWriteFailedText =
    "The roster files could not be written. This golfer was not transferred.";

// One row of a roster grid: slot, "ID#", "Golfer" (last, first), "Total Scores".
struct TransferRow {
    int slot = 0;
    int32_t id = 0;
    std::string name;
    int totalScores = 0;
};

class RosterTransfer {
  public:
    enum class Outcome { Transferred, IdInUse, RosterFull, WriteFailed, NotReady };

    RosterTransfer(RosterStore& source, RosterStore& destination);

    // Opens the source roster and fills its rows (only golfers marked to print when
    // markedOnly). False when the roster cannot be opened.
    bool chooseSource(const std::string& name, bool markedOnly);
    // Opens the destination roster and fills its rows. Refused (with the notice) when
    // it names the source or cannot be opened. A hole-mode mismatch shows a notice
    // through asker, sets and locks noScores.
    bw::Outcome chooseDestination(const std::string& name, Asker& asker);
    bool ready() const { return sourceChosen_ && destinationChosen_; }

    bool noScores = false; // "Do NOT copy golfer's scores to destination roster."
    bool noScoresLocked() const { return noScoresLocked_; }
    void setNoScores(bool on) {
        if (!noScoresLocked_) noScores = on;
    }

    const std::vector<TransferRow>& sourceRows() const { return sourceRows_; }
    const std::vector<TransferRow>& destinationRows() const { return destinationRows_; }

    // Copies or moves the golfer of source row (0-based). A move removes the row.
    Outcome transferOne(int sourceRow, bool move);
    // The message of a refused single transfer.
    static Message refusalNotice(Outcome outcome);

    // "Type YES to COPY all golfers to destination roster" / "...MOVE..."
    static std::string transferAllPrompt(bool move);
    static bool transferAllConfirmed(const std::string& answer);

    // Refused (with no message) when the user did not type YES; otherwise done.
    struct AllResult : bw::Outcome {
        int transferred = 0, refused = 0, full = 0, failed = 0;
        bool cancelled = false; // stopped by the user after `rowsDone` of `rows`
        int rowsDone = 0, rows = 0;
    };
    // Asks with the input box kTransferAllTitle / transferAllPrompt (default "NO"),
    // then transfers every source row, walking from the last row to the first, and
    // shows the counts through asker (title "Message"). Cancelled, the walk stops
    // after the golfer in hand; every golfer is transferred whole or not at all.
    AllResult transferAll(bool move, Asker& asker, Progress& progress = noProgress());

  private:
    void loadDestinationTables();
    int findFreeSlot(int startAt) const;
    TransferRow rowOf(const GolferRecord& g, int slot) const;

    RosterStore& source_;
    RosterStore& destination_;
    std::string sourceName_;
    bool sourceChosen_ = false, destinationChosen_ = false;
    bool noScoresLocked_ = false;
    int sourceHoles_ = 0;
    std::vector<TransferRow> sourceRows_, destinationRows_;
    // Destination slots: in use or not, and the first slot holding each ID.
    std::vector<bool> destInUse_{false};
    std::unordered_map<int32_t, int> destFirstSlotById_;
    int destSlotCount_ = 0;
    int freeSlotHint_ = 1;
};

} // namespace bw
