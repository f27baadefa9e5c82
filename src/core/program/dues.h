// "Set Dues for all Golfers": one amount and due date given to every golfer slot at
// once, added to or replacing what each golfer owes, optionally clearing the due
// notes. The window only fills the fields and calls ok().
#pragma once
#include "common/asker.h"
#include "common/dates.h"
#include "common/message.h"
#include "common/progress.h"

#include <cstdint>
#include <optional>

namespace bw {

class RosterStore;

class DuesForm {
  public:
    explicit DuesForm(RosterStore& store);

    int64_t Amount = 0; // ten-thousandths, as GolferRecord::DueAmount
    Date DueDate = todayDate();
    bool AddToAmount = true; // false: every golfer's amount becomes Amount
    bool ClearNotes = false;

    // Asks for "YES", then writes every slot 1..GolferSlotCount() (free ones too).
    // Refused, with nothing written, when the answer is not YES or when an amount
    // would not fit the record. A stop between golfers or a failed write ends the
    // run with a notice saying how many slots were done.
    Outcome ok(Asker& asker, Progress& progress);

    // The amount a golfer owing current ends up owing; nullopt when it would not
    // fit in the record's 8 bytes.
    std::optional<int64_t> newAmount(int64_t current) const;

  private:
    RosterStore& store_;
};

} // namespace bw
