// The main window's golfer commands: add, edit and delete a golfer, view and add
// scores, the print mark, and the show filter.
#include "program/program.h"
#include "scores/score_posting_flow.h"
#include "shell/main_window.h"

#include <QComboBox>
#include <QPushButton>

namespace bw::app {

void MainWindow::addGolfer() {
    if (!rosterIsOpen_) return;
    bw::RosterStore& store = ctx_.program.store;
    int slot = store.FindFreeSlot(freeSlotHint_);
    freeSlotHint_ = slot;
    // When the editor comes back with "Add", the grid is filled again (rows sorted
    // by the roster's keys) and the new golfer's row made active.
    ScorePostingFlow& flow = ScorePostingFlow::of(ctx_, this);
    if (flow.editGolfer(bw::GolferAction::Add, slot) != bw::GolferAction::Add) return;
    const int added = store.CurrentGolfer.RecordNumber;
    FillGrid();
    for (int row = 1; row <= mainGrid_.grid.rowCount(); ++row)
        if (mainGrid_.slotOfRow(row) == added) setActiveRow(row);
    UpdateRosterInfo();
}

void MainWindow::editGolfer() {
    if (!rosterIsOpen_ || activeSlot() == 0) return;
    const int row = activeRow(), slot = activeSlot();
    if (ScorePostingFlow::of(ctx_, this).editGolfer(bw::GolferAction::Edit, slot) ==
        bw::GolferAction::Edit)
        RefreshRow(row, slot);
}

void MainWindow::editGolferIndex() {
    if (!rosterIsOpen_ || activeSlot() == 0) return;
    const int row = activeRow(), slot = activeSlot();
    if (ScorePostingFlow::of(ctx_, this).editGolfer(bw::GolferAction::Edit, slot, true) ==
        bw::GolferAction::Edit)
        RefreshRow(row, slot);
}

void MainWindow::deleteGolfer() {
    if (!rosterIsOpen_ || !deleteButton_->isVisible() || activeSlot() == 0) return;
    if (ScorePostingFlow::of(ctx_, this).editGolfer(bw::GolferAction::Delete, activeSlot()) !=
        bw::GolferAction::Delete)
        return;
    freeSlotHint_ = 1;
    FillGrid(); // the deleted golfer's row goes, the others keep their order
    UpdateRosterInfo();
}

void MainWindow::viewScores() {
    if (!scoresButton_->isVisible()) return;
    int slot = activeSlot();
    if (slot == 0) return;
    ctx_.program.env.CurrentSlot = slot;
    const int row = activeRow();
    ScorePostingFlow::of(ctx_, this).viewScores(slot, [&] { RefreshRow(row, slot); });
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
    const int row = activeRow();
    ScorePostingFlow::of(ctx_, this).addScores(slot, macro, [&] { RefreshRow(row, slot); });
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
