/*
 * Shows the rosters of the program's store through a RosterChooserModel, one row per roster with
 * its holes text and name, and offers load, new and delete. Starting a roster swaps the list's
 * commands for an inline name panel; showPanel switches between the two modes, and fillList always
 * returns to list mode with fresh rows. Each action hands the choice and the prompter to the
 * model. The dialog accepts only when a load succeeds. Escape and Close close the model before
 * rejecting, and chosenRoster then reads CurrentRosterName.
 */
#include "shell/roster_chooser.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Topic number given to showHelp by both the Help button and F1.
constexpr int kHelpContext = 10003;

} // namespace

RosterChooser::RosterChooser(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), model_(ctx.program.store) {
    setWindowTitle("Rosters");
    setModal(true);

    list_ = new QTableWidget(0, 2, this);
    list_->setObjectName("rosterList");
    list_->horizontalHeader()->hide();
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(false);
    // The filter lets Return, Enter and Insert on the list reach loadRoster and newRoster before
    // the table handles those keys itself.
    list_->installEventFilter(this);
    // The row and column of the double-click are dropped; loadRoster goes by the current selection
    // instead.
    connect(list_, &QTableWidget::cellDoubleClicked, this, &RosterChooser::loadRoster);

    folderLabel_ = new QLabel(this);
    folderLabel_->setWordWrap(true);

    newButton_ = new QPushButton("&New Roster", this);
    deleteButton_ = new QPushButton("&Delete Roster", this);
    loadButton_ = new QPushButton("&Load Roster", this);
    closeButton_ = new QPushButton("Close", this);
    helpButton_ = new QPushButton("&Help", this);
    // With autoDefault off, Enter does not press whichever button has focus; the default button is
    // chosen only in showPanel.
    for (QPushButton* b : {newButton_, deleteButton_, loadButton_, closeButton_, helpButton_})
        b->setAutoDefault(false);
    connect(newButton_, &QPushButton::clicked, this, &RosterChooser::newRoster);
    connect(deleteButton_, &QPushButton::clicked, this, &RosterChooser::deleteRoster);
    connect(loadButton_, &QPushButton::clicked, this, &RosterChooser::loadRoster);
    connect(closeButton_, &QPushButton::clicked, this, &RosterChooser::reject);
    connect(helpButton_, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });

    panel_ = new QGroupBox("Start a New Roster", this);
    auto* nameLabel = new QLabel("Roster Name", panel_);
    nameBox_ = new QLineEdit(panel_);
    nameBox_->setObjectName("rosterName");
    // At most 40 characters may be typed.
    nameBox_->setMaxLength(40);
    // Letters, digits and spaces only: the name becomes the roster's file names.
    nameBox_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9 ]*"), nameBox_));
    nameLabel->setBuddy(nameBox_);
    okButton_ = new QPushButton("&OK", panel_);
    cancelButton_ = new QPushButton("&Cancel", panel_);
    connect(okButton_, &QPushButton::clicked, this, &RosterChooser::createRoster);
    connect(cancelButton_, &QPushButton::clicked, this, &RosterChooser::cancelNew);
    auto* panelLayout = new QHBoxLayout(panel_);
    panelLayout->addWidget(nameLabel);
    panelLayout->addWidget(nameBox_, 1);
    panelLayout->addWidget(okButton_);
    panelLayout->addWidget(cancelButton_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newButton_);
    buttons->addWidget(deleteButton_);
    buttons->addWidget(loadButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    buttons->addWidget(helpButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(folderLabel_);
    layout->addWidget(panel_);
    layout->addLayout(buttons);
    resize(460, 340);

    applyFonts(this, ctx_.program.settings);
    // fillList also hides the name panel, so the dialog opens in list mode.
    fillList();
}

QString RosterChooser::chosenRoster() const {
    return toQt(ctx_.program.env.CurrentRosterName);
}

void RosterChooser::hideCloseButton() {
    closeHidden_ = true;
    closeButton_->hide();
}

void RosterChooser::placeBelowRightOf(const QPoint& topLeft) {
    // 500 twips at the screen's resolution.
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    // There are 1440 twips to the inch, so at 96 dpi this is 500*96/1440 = 33.3, rounded to 33
    // pixels; at 144 dpi it is exactly 50.
    const int offset = static_cast<int>(500 * dpi / 1440 + 0.5);
    move(topLeft + QPoint(offset, offset));
}

void RosterChooser::fillList() {
    // showPanel counts the rows still in the table, so Load and Delete are shown or hidden again
    // below from the fresh rows.
    showPanel(false);
    const auto rows = model_.rosters();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const RosterRow& r = rows[static_cast<size_t>(i)];
        list_->setItem(i, 0, new QTableWidgetItem(toQt(r.holesText)));
        list_->setItem(i, 1, new QTableWidgetItem(toQt(r.name)));
    }
    list_->resizeColumnToContents(0);
    folderLabel_->setText(toQt(model_.folderText()));
    const bool any = !rows.empty();
    loadButton_->setVisible(any);
    deleteButton_->setVisible(any);
    // Selecting the first row lets Load or Enter work without a click.
    if (any) list_->selectRow(0);
    list_->setFocus();
}

// With on, the list is disabled, New, Delete, Load and Close are hidden, and OK is the default.
// With off, the commands return, Load and Delete only when rows exist, and Close only if
// hideCloseButton was never called.
void RosterChooser::showPanel(bool on) {
    panel_->setVisible(on);
    list_->setEnabled(!on);
    const bool any = list_->rowCount() > 0;
    newButton_->setVisible(!on);
    deleteButton_->setVisible(!on && any);
    loadButton_->setVisible(!on && any);
    closeButton_->setVisible(!on && !closeHidden_);
    okButton_->setDefault(on);
    loadButton_->setDefault(!on && any);
}

QString RosterChooser::selectedName() const {
    const auto rows = list_->selectionModel()->selectedRows();
    // A null QString means nothing is selected; callers then pass no name at all to the model.
    if (rows.isEmpty()) return {};
    const QTableWidgetItem* item = list_->item(rows.first().row(), 1);
    // A row without a name item yields a single space, which is not null and so reaches the model
    // as a name.
    return item ? item->text() : QString(" ");
}

void RosterChooser::loadRoster() {
    QString name = selectedName();
    std::optional<std::string> selected;
    // Null and empty differ here: only a null name leaves selected unset.
    if (!name.isNull()) selected = fromQt(name);
    // If the model refuses, for instance after a prompt, the dialog stays open on the same list.
    if (model_.load(selected, ctx_.prompter)) accept();
}

void RosterChooser::newRoster() {
    // The model may decline through the prompter, and then the list stays as it was.
    if (!model_.confirmNew(ctx_.prompter)) return;
    nameBox_->clear();
    showPanel(true);
    nameBox_->setFocus();
}

void RosterChooser::createRoster() {
    // On success the panel closes and the list is refilled with the new roster. On failure there
    // is a beep, and the panel stays with the name kept for correction.
    if (model_.create(fromQt(nameBox_->text()), ctx_.prompter)) {
        fillList();
        return;
    }
    QApplication::beep();
    nameBox_->setFocus();
}

void RosterChooser::cancelNew() {
    fillList();
}

void RosterChooser::deleteRoster() {
    QString name = selectedName();
    std::optional<std::string> selected;
    if (!name.isNull()) selected = fromQt(name);
    // The beep comes before the model's prompt, as a warning.
    QApplication::beep();
    switch (model_.remove(selected, ctx_.prompter)) {
    case RosterChooserModel::DeleteResult::Kept:
        break;
    case RosterChooserModel::DeleteResult::Deleted:
        fillList();
        break;
    case RosterChooserModel::DeleteResult::DeletedOpenRoster:
        fillList();
        // Calls the base reject, which skips this class's override and so skips model_.close().
        QDialog::reject();
        break;
    }
}

void RosterChooser::reject() {
    // Escape and the Close button both end up here.
    if (panel_->isVisible()) {
        cancelNew(); // Escape on the panel is its Cancel
        return;
    }
    // The model is closed before the dialog is rejected.
    model_.close();
    QDialog::reject();
}

void RosterChooser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        showHelp(this, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RosterChooser::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the list are handled; everything else takes the normal route.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            loadRoster();
            // Returning true consumes the key, so the table does not also act on it.
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            newRoster();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
