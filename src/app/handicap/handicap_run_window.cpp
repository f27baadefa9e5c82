/*
 * Dialog that runs the roster handicap calculation. The top group holds the revision and
 * previous-revision dates and the all-golfers and one-golfer buttons; a second group holds the
 * history date and its button; a Working progress control and Cancel/Help sit below. Each
 * calculate slot builds a fresh HandicapRun over the program's store and courses, sends each
 * golfer's name to a label, locks the buttons, starts the save, runs, and passes the result to
 * finish(). finish() reports the result and closes the dialog only after a completed, uncancelled
 * run. setGolferRecordNumber decides whether the one-golfer button and history group appear.
 */
#include "handicap/handicap_run_window.h"

#include "common/dates.h"
#include "program/program.h"
#include "scores/score_posting_flow.h"
#include "shell/app_context.h"
#include "widgets/entry_boxes.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/save_failure.h"
#include "widgets/working.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Help page number used by both the Help button and the HelpContents shortcut.
constexpr int kHelpContext = 10014;

// Word-wrapped explanatory label; the parent widget owns it.
QLabel* note(const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

HandicapRunWindow::HandicapRunWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    // Loading the run unloads the score windows: their lists and proposed date are
    // taken afresh on their next use.
    if (parent) ScorePostingFlow::unload(parent);
    setWindowTitle("Calculate Handicaps");
    setModal(true);
    const RosterHeader& header = ctx_.program.store.CurrentHeader;

    auto* current = new QGroupBox("Calculate Current Handicap", this);
    revisionBox_ = new DateBox(current);
    revisionBox_->setObjectName("revisionDate");
    // The revision date starts at today, and the previous revision starts at the date stored in
    // the roster header.
    revisionBox_->setDateValue(todayDate());
    previousBox_ = new DateBox(current);
    previousBox_->setObjectName("previousRevision");
    previousBox_->setDateValue(header.LastRevisionDate);
    allButton_ = new QPushButton("Calculate Handicaps for all golfers", current);
    allButton_->setObjectName("calculateAll");
    oneButton_ = new QPushButton(current);
    oneButton_->setObjectName("calculateOne");
    golferLabel_ = new QLabel(current);
    golferLabel_->setObjectName("golferLabel");
    auto* dates = new QFormLayout;
    dates->addRow("&Revision Date:", revisionBox_);
    dates->addRow("&Previous Revision:", previousBox_);
    auto* currentLayout = new QVBoxLayout(current);
    currentLayout->addLayout(dates);
    currentLayout->addWidget(note("Only scores with dates prior to or on the revision date will "
                                  "be used in the calculation of Handicaps.",
                                  current));
    currentLayout->addWidget(allButton_);
    currentLayout->addWidget(oneButton_);
    currentLayout->addWidget(golferLabel_);

    historyFrame_ = new QGroupBox("Calculate 'History' Handicap", this);
    historyBox_ = new DateBox(historyFrame_);
    historyBox_->setObjectName("historyDate");
    historyBox_->setDateValue(header.HistoryDate);
    lastHistoryLabel_ =
        new QLabel(toQtUtf8(formatDate(header.HistoryDate)), historyFrame_);
    historyButton_ = new QPushButton("Calculate History Handicap", historyFrame_);
    historyButton_->setObjectName("calculateHistory");
    historyGolferLabel_ = new QLabel(historyFrame_);
    historyGolferLabel_->setObjectName("historyGolferLabel");
    auto* historyDates = new QFormLayout;
    historyDates->addRow("Hi&story Date:", historyBox_);
    historyDates->addRow("Last History Date:", lastHistoryLabel_);
    auto* historyLayout = new QVBoxLayout(historyFrame_);
    historyLayout->addLayout(historyDates);
    historyLayout->addWidget(
        note("Only scores with dates prior to or on the history date will be used to calculate "
             "'history' handicaps.  History handicaps are used in the most Improved Golfer "
             "Report.",
             historyFrame_));
    historyLayout->addWidget(historyButton_);
    historyLayout->addWidget(historyGolferLabel_);

    working_ = new Working(this);

    cancelButton_ = new QPushButton("Cancel", this);
    cancelButton_->setObjectName("cancel");
    auto* help = new QPushButton("&Help", this);
    // Neither Cancel nor Help is auto-default, so Enter goes to allButton_, which becomes the
    // default button at the end of the constructor.
    help->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);
    buttons->addWidget(help);

    connect(allButton_, &QPushButton::clicked, this, &HandicapRunWindow::calculateAll);
    connect(oneButton_, &QPushButton::clicked, this, &HandicapRunWindow::calculateOne);
    connect(historyButton_, &QPushButton::clicked, this, &HandicapRunWindow::calculateHistory);
    connect(cancelButton_, &QPushButton::clicked, this, &HandicapRunWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addWidget(historyFrame_);
    layout->addWidget(working_);
    layout->addLayout(buttons);

    applyFonts(this, ctx_.program.settings);
    // Starts with no golfer: this hides the one-golfer button and the history group until a caller
    // supplies a valid slot.
    setGolferRecordNumber(0);
    allButton_->setDefault(true);
    revisionBox_->setFocus();
}

void HandicapRunWindow::setGolferRecordNumber(int slot) {
    GolferRecord golfer;
    // A positive slot is kept only if the golfer reads successfully and has a positive
    // RecordNumber. For example, slot 5 with a record whose RecordNumber is 0 falls back to 0.
    if (slot > 0 && (!ctx_.program.store.readGolfer(slot, golfer) || golfer.RecordNumber <= 0))
        slot = 0;
    // Negative slots also become 0, so slot_ is never below 0.
    slot_ = slot > 0 ? slot : 0;
    oneButton_->setVisible(slot_ > 0);
    historyFrame_->setVisible(slot_ > 0);
    // The caption is built only when the golfer read succeeded, so golfer is filled in at this
    // point.
    if (slot_ > 0) oneButton_->setText(toQtUtf8(OneGolferButtonCaption(golfer)));
    // Showing or hiding the button and group changes the needed height, so the dialog is resized
    // to fit.
    adjustSize();
}

void HandicapRunWindow::setRunning(bool on) {
    // A run cannot be stopped by closing the window: Cancel is hidden while it lasts
    // (the progress control's Stop button is the way to stop an all-golfers run).
    cancelButton_->setVisible(!on);
    allButton_->setEnabled(!on);
    oneButton_->setEnabled(!on);
    historyButton_->setEnabled(!on);
}

void HandicapRunWindow::calculateAll() {
    // Ignores a click while a run is still using the progress control.
    if (working_->running()) return;
    Program& p = ctx_.program;
    const Date revision = revisionBox_->dateValue();
    const Date previous = previousBox_->dateValue();
    HandicapRun run(p.store, p.courses);
    run.onGolfer(
        [this](const std::string& name) { golferLabel_->setText(toQtUtf8(name)); });
    // Buttons are locked before the save starts and unlocked only after the run returns, whatever
    // its result.
    setRunning(true);
    beginSave();
    HandicapRunResult result = run.calculateAll(revision, previous, *working_);
    setRunning(false);
    finish(result);
}

void HandicapRunWindow::calculateOne() {
    // Also requires a golfer slot, because the button is hidden when none was given.
    if (working_->running() || slot_ <= 0) return;
    // The notice is shown before the run starts.
    ctx_.prompter.show(Message::notice("Notice", kOneGolferNotice));
    Program& p = ctx_.program;
    HandicapRun run(p.store, p.courses);
    run.onGolfer(
        [this](const std::string& name) { golferLabel_->setText(toQtUtf8(name)); });
    setRunning(true);
    beginSave();
    // This run takes only the revision date and no progress control, so the progress control's
    // Stop button cannot stop it.
    HandicapRunResult result = run.calculateOne(slot_, revisionBox_->dateValue());
    setRunning(false);
    finish(result);
}

void HandicapRunWindow::calculateHistory() {
    if (working_->running()) return;
    Program& p = ctx_.program;
    HandicapRun run(p.store, p.courses);
    // History runs report golfer names in their own label, not golferLabel_.
    run.onGolfer([this](const std::string& name) {
        historyGolferLabel_->setText(toQtUtf8(name));
    });
    setRunning(true);
    beginSave();
    HandicapRunResult result = run.calculateHistory(historyBox_->dateValue(), *working_);
    setRunning(false);
    finish(result);
}

void HandicapRunWindow::finish(const HandicapRunResult& result) {
    // Stored first, so lastResult() reflects this run even when the window stays open.
    result_ = result;
    // Beeps only for a run that completed without being stopped.
    if (result.ok && !result.cancelled) QApplication::beep();
    // A failed run goes through the save-failure display; a completed or stopped run shows its own
    // message.
    if (result.ok)
        ctx_.prompter.show(result.message);
    else
        showSaveFailure(ctx_.prompter, result.message);
    // A stopped or failed run leaves the window open so that it can be run again.
    if (!result.ok || result.cancelled) return;
    // Emitted before accept(), while the dialog is still open, so receivers act before it closes.
    emit calculated();
    accept();
}

} // namespace bw::app
