// Opening and closing the roster in the main window, and filling its grid by the
// current view.
#include "common/text.h"
#include "program/main_window_messages.h"
#include "program/program.h"
#include "scores/score_posting_flow.h"
#include "shell/main_window.h"
#include "widgets/prompter.h"
#include "widgets/working.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QScrollBar>

namespace bw::app {

namespace {

// Fills longer than this show the progress control at once; shorter ones never do.
constexpr int kLoadingDelaySeconds = 3;

} // namespace

void MainWindow::runOpening() {
    bw::RosterStore& store = ctx_.program.store;
    if (!store.OpenLastRoster()) {
        showNoRoster();
        emit gridFilled();
        return;
    }
    setRosterCommandsEnabled(true);
    freeSlotHint_ = 1;
    ctx_.program.env.ShowFilter = -1;
    filterBox_->setCurrentIndex(0);
    grid_->setEnabled(true);
    rosterIsOpen_ = true;
    UpdateRosterInfo();
    LoadMainView();
    UpdateRosterInfo();
    grid_->scrollToTop();
    grid_->setFocus();
    if (mainGrid_.grid.rowCount() == 0) {
        emit gridFilled();
        addGolfer();
        return;
    }
    emit gridFilled();
}

void MainWindow::CloseRoster() {
    // The score windows keep lists and a date of the roster: the next one starts afresh.
    ScorePostingFlow::unload(this);
    bw::RosterStore& store = ctx_.program.store;
    if (!store.isOpen()) return;
    store.writeHeader();
    // The column widths the user set on a chosen view are kept with it.
    if (rosterIsOpen_ && !bw::isDefaultViewName(mainGrid_.viewName))
        mainGrid_.RosterView.SaveGridList(mainGrid_.viewName, &mainGrid_.grid);
}

void MainWindow::LoadMainView() {
    bw::RosterStore& store = ctx_.program.store;
    std::string name = bw::trim(store.CurrentSystem.MainView);
    {
        bw::SheetUpdate batch(mainGrid_.grid);
        if (!mainGrid_.LoadMainView(name)) {
            // The stored view is gone or unreadable: the default view, remembered.
            store.CurrentSystem.MainView = bw::kDefaultViewName;
            store.SaveSystemRecord();
        }
        finishRows();
    }
    showGridSheet();
    viewBox_->setItemText(0, toQtUtf8("View - " + mainGrid_.viewName));
}

void MainWindow::UseDefaultView(bool closeFirst) {
    if (closeFirst) CloseRoster();
    bw::RosterStore& store = ctx_.program.store;
    store.CurrentSystem.MainView = bw::kDefaultViewName;
    store.SaveSystemRecord();
    {
        bw::SheetUpdate batch(mainGrid_.grid);
        mainGrid_.UseDefaultView();
        finishRows();
    }
    showGridSheet();
    viewBox_->setItemText(0, toQtUtf8("View - " + mainGrid_.viewName));
    UpdateRosterInfo();
    emit gridFilled();
}

void MainWindow::FillGrid() {
    int remembered = activeRow();
    bool sorted;
    {
        bw::SheetUpdate batch(mainGrid_.grid);
        sorted = mainGrid_.FillGrid(*working_);
        finishRows();
    }
    showGridSheet();
    int rows = mainGrid_.grid.rowCount();
    if (rows > 0) setActiveRow(remembered >= 1 && remembered <= rows ? remembered : 1);
    UpdateRosterInfo();
    // A sort key the view does not show: new keys are chosen in the sort window.
    if (!sorted) sortRoster();
    emit gridFilled();
}

void MainWindow::RefreshRows() {
    if (!rosterIsOpen_) return;
    int remembered = activeRow();
    {
        bw::SheetUpdate batch(mainGrid_.grid);
        mainGrid_.RefreshRows();
        finishRows();
    }
    showGridSheet();
    if (remembered > 0) setActiveRow(remembered);
}

void MainWindow::RefreshRow(int row, int slot) {
    if (!ctx_.program.store.readGolfer(slot)) return;
    mainGrid_.RefreshRow(row, slot);
    finishRows();
}

void MainWindow::applyChosenView(const std::optional<std::string>& name) {
    bw::RosterStore& store = ctx_.program.store;
    if (name) {
        bool loaded;
        {
            bw::SheetUpdate batch(mainGrid_.grid);
            loaded = mainGrid_.LoadMainView(*name);
            finishRows();
        }
        if (loaded) {
            store.CurrentSystem.MainView = mainGrid_.viewName;
            store.SaveSystemRecord();
            showGridSheet();
            viewBox_->setItemText(0, toQtUtf8("View - " + mainGrid_.viewName));
            UpdateRosterInfo();
            emit gridFilled();
        } else {
            ctx_.prompter.show(bw::mainwin::viewCannotBeLoaded());
            UseDefaultView(false);
        }
    } else if (ctx_.prompter.yes(bw::mainwin::useDefaultView())) {
        UseDefaultView(true);
    }
    viewBox_->setItemText(
        0, toQtUtf8("View - " + bw::trim(store.CurrentSystem.MainView)));
}

int MainWindow::activeRow() const {
    if (!grid_ || grid_->sheet() != &mainGrid_.grid) return 0;
    int row = grid_->currentSheetRow();
    return row >= 1 && row <= mainGrid_.grid.rowCount() ? row : 0;
}

int MainWindow::activeSlot() const {
    int row = activeRow();
    return row > 0 ? mainGrid_.slotOfRow(row) : 0;
}

void MainWindow::setActiveRow(int row) {
    int col = grid_->currentSheetCol();
    grid_->setCurrentSheetCell(row, col > 0 ? col : 1);
}

void MainWindow::finishRows() {
    bw::Sheet& s = mainGrid_.grid;
    // The print mark changes only through its own command, which writes the golfer:
    // the check boxes of the column are not ticked directly.
    if (mainGrid_.PrintColumn > 0) s.setLocked(-1, mainGrid_.PrintColumn, true);
    applySheetFont();
    // A website password is shown as dots unless the user reveals it for this
    // sitting; the dots go into the sheet itself so that print and export never
    // carry it.
    if (revealed_) return;
    for (int i = 1; i <= mainGrid_.RosterView.columnCount(); ++i) {
        if (!bw::equalsNoCase(mainGrid_.RosterView.ColumnOrder(i), "Password")) continue;
        for (int r = 1; r <= s.rowCount(); ++r)
            if (!s.text(r, i).empty()) s.setText(r, i, "\u2022\u2022\u2022\u2022\u2022\u2022");
    }
}

void MainWindow::toggleRevealPasswords(bool reveal) {
    revealed_ = reveal;
    RefreshRows();
}

} // namespace bw::app
