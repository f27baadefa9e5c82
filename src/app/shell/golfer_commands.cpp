// The main window's golfer commands: add, edit and delete a golfer, view and add
// scores, the print mark, and the show filter.
#include "program/program.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QPushButton>

namespace bw::app {

void MainWindow::addGolfer() {
    if (!rosterIsOpen_) return;
    bw::RosterStore& store = ctx_.program.store;
    int slot = store.FindFreeSlot(freeSlotHint_);
    freeSlotHint_ = slot;
    // The golfer editor in "Add" mode on slot; when it comes back with "Add": one
    // more row, RefreshRow on it, the roster's sort again, the new ID searched for,
    // UpdateRosterInfo.
    notYetAvailable();
}

void MainWindow::editGolfer() {
    if (!rosterIsOpen_ || activeSlot() == 0) return;
    // The golfer editor in "Edit" mode; when it comes back with "Edit", RefreshRow.
    notYetAvailable();
}

void MainWindow::editGolferIndex() {
    if (!rosterIsOpen_ || activeSlot() == 0) return;
    // The golfer editor on the current golfer with its index box focused.
    notYetAvailable();
}

void MainWindow::deleteGolfer() {
    if (!rosterIsOpen_ || !deleteButton_->isVisible() || activeSlot() == 0) return;
    // The golfer editor in "Delete" mode; when it comes back with "Delete":
    // freeSlotHint_ = 1, the row removed, UpdateRosterInfo.
    notYetAvailable();
}

void MainWindow::viewScores() {
    if (!scoresButton_->isVisible()) return;
    int slot = activeSlot();
    if (slot == 0) return;
    ctx_.program.env.CurrentSlot = slot;
    // The score list on CurrentSlot; its records are written back and the row
    // refreshed when it closes.
    notYetAvailable();
    RefreshRow(activeRow(), slot);
}

void MainWindow::addScore() {
    runAddScoreFlow("Add Score*");
}

void MainWindow::combineNines() {
    if (ctx_.program.store.CurrentHeader.NumberHolesMode == 9) return;
    runAddScoreFlow("Combine9");
}

void MainWindow::runAddScoreFlow(const std::string& macro) {
    if (!addScoreButton_->isVisible()) return;
    int slot = activeSlot();
    if (slot == 0) return;
    bw::ProgramEnv& env = ctx_.program.env;
    env.EntryMacro = macro;
    env.CurrentSlot = slot;
    // Score list first (option bit 5), the combine-nines window, or score entry
    // repeated while EntryMacro begins with "Add"; each followed by writing the
    // golfer and scores and RefreshRow.
    notYetAvailable();
    RefreshRow(activeRow(), slot);
    env.EntryMacro = "None";
}

void MainWindow::togglePrintMark() {
    if (!rosterIsOpen_ || !editButton_->isVisible() || mainGrid_.PrintColumn == 0) return;
    int row = activeRow();
    if (row == 0) return;
    mainGrid_.TogglePrintMark(row);
}

void MainWindow::setShowFilter(int index) {
    if (!rosterIsOpen_) return;
    static constexpr int16_t kFilters[] = {-1, 0, 1};
    if (index < 0 || index > 2) return;
    ctx_.program.env.ShowFilter = kFilters[index];
    if (filterBox_->currentIndex() != index) filterBox_->setCurrentIndex(index);
    FillGrid();
}

} // namespace bw::app
