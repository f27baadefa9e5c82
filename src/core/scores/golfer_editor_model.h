// The golfer editor without its widgets: the fields it shows for one golfer slot,
// the info lines beside the index and handicap, and its OK, Cancel and delete
// steps. It reads and writes the golfer through the roster store and checks IDs
// against the store's ID list, which the caller keeps (the main grid's golfers).
#pragma once
#include "common/asker.h"
#include "common/message.h"
#include "store/records.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bw {

class RosterStore;

enum class GolferAction { Add, Edit, Delete, Cancel };
// "Add", "Edit", "Delete" or "Cancel": what the caller reads back.
std::string golferActionText(GolferAction action);

class GolferEditorModel {
  public:
    enum class Focus { Id, FirstName, Index };

    explicit GolferEditorModel(RosterStore& store);

    // Opens the editor on slot for action. Add: a new record with the next free ID
    // proposed. Edit: the golfer of slot. Delete: the golfer of slot, then the
    // question; Yes deletes it (done), No leaves the action "Cancel" (refused with
    // no message). A slot that holds no golfer is refused for Edit and Delete.
    Outcome load(GolferAction action, int slot, Asker& asker);

    // ---- the fields. Text fields of the record (names, phones, e-mail, addresses,
    // fax, group text, due amount, due date, due notes, misc fields, comments, sex)
    // are edited in `golfer` directly; the boxes with rules of their own are below.
    GolferRecord golfer;
    bool printOnReports = true;
    std::string idText;
    std::string indexText;    // as the index box holds it
    std::string handicapText; // as the handicap box holds it
    float indexHistory = 0, handicapHistory = 0;
    char flight = 'A';   // 'A'..'Z'
    int group = 0;       // 0..9
    int64_t payment = 0; // ten-thousandths, never stored
    bool webAccess = false;
    std::string password;
    Focus focus = Focus::Id;

    GolferAction action() const { return action_; }
    int slot() const { return slot_; }
    // CustomerNumber + "-" + the ID text.
    std::string mdId() const;
    // A caption as this roster shows it: "Index" reads "Factor" on an RCGA roster.
    std::string caption(std::string_view text) const;
    std::string handicapInfo() const;
    std::string indexInfo() const;
    bool indexEnabled() const;
    int handicapDecimalStyle() const;

    // The payment box losing the focus: the payment comes off the amount due.
    void leavePayment();
    // OK: checks, stores and writes the golfer (and for an add, its empty scores).
    Outcome ok(Asker& asker);
    // Cancel: nothing is written.
    void cancel();

  private:
    void fill();

    RosterStore& store_;
    GolferAction action_ = GolferAction::Add;
    int slot_ = 0;
    int32_t entryId_ = -999999;
    std::string indexShown_, handicapShown_;
};

} // namespace bw
