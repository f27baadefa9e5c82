/*
 * Lets the user pick a source roster and then a destination roster, and shows each in a grid whose
 * hidden column keeps every golfer's slot. RosterTransfer does the actual work: it reads from a
 * source RosterStore owned by this window and writes into the program's store. Controls appear in
 * order, because the source must be chosen first, then the destination, and only after that are
 * the copy and move buttons shown. Single transfers append or remove a grid row in place, while
 * all-golfer transfers rebuild both grids from the transfer's row lists. Each grid has its own
 * GridSort, edited through SortWindow.
 */
#include "transfer/roster_transfer_window.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "shell/roster_chooser.h"
#include "views/sort_window.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"
#include "widgets/working.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cstdio>

namespace bw::app {
namespace {

constexpr int kHelpContext = 10040;
constexpr int kSlotCol = 1; // hidden: the golfer's slot as "00000"

// Zero-padded to five digits, so slot 42 becomes "00042".
std::string slotText(int slot) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%05d", slot);
    return buf;
}

} // namespace

// sourceStore_ is declared before transfer_, so it already exists when transfer_ receives
// *sourceStore_.
RosterTransferWindow::RosterTransferWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx),
      sourceStore_(std::make_unique<RosterStore>(ctx.program.env, ctx.program.courses)),
      transfer_(*sourceStore_, ctx.program.store), sourceSheet_(0, 4), destinationSheet_(0, 4) {
    setWindowTitle("Transfer golfers between rosters");
    setModal(true);

    // Row 0 of each sheet holds the headings for columns 1 to 4; the golfers begin at row 1.
    for (bw::Sheet* s : {&sourceSheet_, &destinationSheet_}) {
        s->setText(0, 1, "");
        s->setText(0, 2, "ID#");
        s->setText(0, 3, "Golfer");
        s->setText(0, 4, "Total Scores");
        s->setColHidden(kSlotCol, true);
        s->showRowHeaders = false; // rows are golfers, not numbers
        s->setColWidth(3, 3000);
    }
    sourceSort_.GridToSort = &sourceSheet_;
    destinationSort_.GridToSort = &destinationSheet_;

    sourceView_ = new SheetView(this);
    sourceView_->setObjectName("sourceGrid");
    sourceView_->setSheet(&sourceSheet_);
    sourceView_->applySheetLayout();
    // Only the source grid is filtered, so Enter copies from the left grid alone.
    sourceView_->installEventFilter(this);
    destinationView_ = new SheetView(this);
    destinationView_->setObjectName("destinationGrid");
    destinationView_->setSheet(&destinationSheet_);
    destinationView_->applySheetLayout();
    connect(sourceView_, &QAbstractItemView::doubleClicked, this, &RosterTransferWindow::copyOne);

    sourceName_ = new QLabel(this);
    destinationName_ = new QLabel(this);
    hint_ = new QLabel("Press ENTER or Double-Click mouse to copy golfer", this);
    markedOnly_ = new QCheckBox("Get only golfers marked to 'Print'", this);
    noScores_ = new QCheckBox(kNoScoresCaption, this);
    fromButton_ = new QPushButton("Get Roster to transfer Golfers FROM", this);
    toButton_ = new QPushButton("Get Roster to transfer Golfers TO", this);
    sourceSortButton_ = new QPushButton("Sort...", this);
    sourceSortButton_->setObjectName("sourceSort");
    destinationSortButton_ = new QPushButton("Sort...", this);
    destinationSortButton_->setObjectName("destinationSort");
    copyButton_ = new QPushButton("Copy -->", this);
    moveButton_ = new QPushButton("Move -->", this);
    copyAllButton_ = new QPushButton("Copy ALL golfers -->", this);
    moveAllButton_ = new QPushButton("Move ALL golfers -->", this);
    auto* close = new QPushButton("&Close", this);
    auto* help = new QPushButton("&Help", this);
    working_ = new Working(this);

    connect(fromButton_, &QPushButton::clicked, this, &RosterTransferWindow::getSource);
    connect(toButton_, &QPushButton::clicked, this, &RosterTransferWindow::getDestination);
    connect(copyButton_, &QPushButton::clicked, this, &RosterTransferWindow::copyOne);
    connect(moveButton_, &QPushButton::clicked, this, &RosterTransferWindow::moveOne);
    connect(copyAllButton_, &QPushButton::clicked, this, &RosterTransferWindow::copyAll);
    connect(moveAllButton_, &QPushButton::clicked, this, &RosterTransferWindow::moveAll);
    connect(noScores_, &QCheckBox::toggled, this, [this](bool on) { transfer_.setNoScores(on); });
    connect(sourceSortButton_, &QPushButton::clicked, this,
            [this] { sortGrid(sourceSheet_, sourceView_); });
    connect(destinationSortButton_, &QPushButton::clicked, this,
            [this] { sortGrid(destinationSheet_, destinationView_); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {copyButton_, moveButton_, copyAllButton_, moveAllButton_})
        middle->addWidget(b);
    middle->addStretch();

    auto* grids = new QGridLayout;
    grids->addWidget(sourceName_, 0, 0);
    grids->addWidget(destinationName_, 0, 2);
    grids->addWidget(sourceView_, 1, 0);
    grids->addLayout(middle, 1, 1);
    grids->addWidget(destinationView_, 1, 2);
    grids->addWidget(sourceSortButton_, 2, 0, Qt::AlignLeft);
    grids->addWidget(destinationSortButton_, 2, 2, Qt::AlignLeft);
    grids->addWidget(hint_, 3, 0);
    grids->addWidget(noScores_, 3, 2);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(fromButton_);
    bottom->addWidget(toButton_);
    bottom->addWidget(markedOnly_);
    bottom->addStretch();
    bottom->addWidget(help);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addWidget(working_);
    layout->addLayout(bottom);

    // At first only the source can be chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{
             toButton_, sourceSortButton_, destinationSortButton_, hint_, noScores_, copyButton_,
             moveButton_, copyAllButton_, moveAllButton_})
        w->hide();
    resize(860, 520);
    applyFonts(this, ctx_.program.settings);
}

// The views are detached from the sheets because the sheets are members and are destroyed before
// the child views, which the QObject base deletes afterwards.
RosterTransferWindow::~RosterTransferWindow() {
    sourceView_->setSheet(nullptr);
    destinationView_->setSheet(nullptr);
    sourceStore_->closeRoster();
}

// Returns an empty name when nothing was chosen, and both callers then do nothing.
QString RosterTransferWindow::askRoster() {
    RosterChooser chooser(ctx_, this);
    chooser.exec();
    return chooser.chosenRoster();
}

void RosterTransferWindow::getSource() {
    QString name = askRoster();
    if (!name.isEmpty()) chooseSource(name);
}

void RosterTransferWindow::getDestination() {
    QString name = askRoster();
    if (!name.isEmpty()) chooseDestination(name);
}

// The marked-only box is read once, at this point. On success the FROM button and that box are
// hidden, so the source cannot be chosen again.
void RosterTransferWindow::chooseSource(const QString& name) {
    if (!transfer_.chooseSource(fromQt(name), markedOnly_->isChecked())) return;
    sourceName_->setText(name);
    fillSheet(sourceSheet_, transfer_.sourceRows());
    fromButton_->hide();
    markedOnly_->hide();
    toButton_->show();
    sourceSortButton_->show();
    hint_->show();
}

void RosterTransferWindow::chooseDestination(const QString& name) {
    // Once ready() holds, no further destination is accepted.
    if (transfer_.ready()) return; // the rosters cannot be changed once chosen
    Outcome out = transfer_.chooseDestination(fromQt(name), ctx_.prompter);
    if (!out.ok) {
        ctx_.prompter.show(out.message);
        return;
    }
    // The no-scores box starts from the transfer's own setting and is disabled when the transfer
    // locks it.
    noScores_->setChecked(transfer_.noScores);
    noScores_->setEnabled(!transfer_.noScoresLocked());
    destinationName_->setText(name);
    fillSheet(destinationSheet_, transfer_.destinationRows());
    toButton_->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{copyButton_, moveButton_, copyAllButton_, moveAllButton_,
                                         noScores_, destinationSortButton_})
        w->show();
}

// Rebuilds the whole sheet from rows, placing rows[i] at sheet row i + 1 between beginUpdate and
// endUpdate.
void RosterTransferWindow::fillSheet(bw::Sheet& sheet, const std::vector<TransferRow>& rows) {
    sheet.beginUpdate();
    sheet.setRowCount(static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        sheet.setText(r, kSlotCol, slotText(rows[i].slot));
        sheet.setText(r, 2, std::to_string(rows[i].id));
        sheet.setText(r, 3, rows[i].name);
        sheet.setText(r, 4, std::to_string(rows[i].totalScores));
    }
    sheet.endUpdate();
}

void RosterTransferWindow::sortGrid(bw::Sheet& sheet, SheetView* view) {
    // The GridSort is picked by the sheet's address, so each grid keeps its own sort settings.
    bw::GridSort& sort = &sheet == &sourceSheet_ ? sourceSort_ : destinationSort_;
    SortWindow window(ctx_, sort, this);
    window.exec();
    // The viewport is repainted so the grid shows the new order once the sort window closes.
    view->viewport()->update();
}

void RosterTransferWindow::copyOne() {
    transferOne(false);
}
void RosterTransferWindow::moveOne() {
    transferOne(true);
}
void RosterTransferWindow::copyAll() {
    transferAll(false);
}
void RosterTransferWindow::moveAll() {
    transferAll(true);
}

// A current row outside 1..rowCount, or rosters that are not both chosen, means nothing happens.
void RosterTransferWindow::transferOne(bool move) {
    const int sheetRow = sourceView_->currentSheetRow();
    if (!transfer_.ready() || sheetRow < 1 || sheetRow > sourceSheet_.rowCount()) return;
    // The grid may be sorted: find the row by the golfer's slot.
    const int slot = std::atoi(sourceSheet_.text(sheetRow, kSlotCol).c_str());
    // When several rows share the slot, the last match is used. A slot that is not found is
    // reported with the IdInUse refusal.
    const auto& rows = transfer_.sourceRows();
    int index = -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].slot == slot) index = static_cast<int>(i);
    RosterTransfer::Outcome result =
        index < 0 ? RosterTransfer::Outcome::IdInUse : transfer_.transferOne(index, move);
    if (result != RosterTransfer::Outcome::Transferred) {
        ctx_.prompter.show(RosterTransfer::refusalNotice(result));
        return;
    }
    // The golfer just transferred is taken to be the last destination row; it is appended to the
    // sheet after its current rows, and the cursor moves to its ID cell.
    const TransferRow& added = transfer_.destinationRows().back();
    const int r = destinationSheet_.rowCount() + 1;
    destinationSheet_.insertRows(r, 1);
    destinationSheet_.setText(r, kSlotCol, slotText(added.slot));
    destinationSheet_.setText(r, 2, std::to_string(added.id));
    destinationSheet_.setText(r, 3, added.name);
    destinationSheet_.setText(r, 4, std::to_string(added.totalScores));
    destinationView_->setCurrentSheetCell(r, 2);
    // A move removes the row the user selected, by its grid position, so a sorted source grid
    // stays in the same order.
    if (move) sourceSheet_.deleteRows(sheetRow, 1);
}

// Both sheets are rebuilt afterwards because a whole-roster transfer can change any number of rows
// on each side.
void RosterTransferWindow::transferAll(bool move) {
    if (!transfer_.ready()) return;
    transfer_.transferAll(move, ctx_.prompter, *working_);
    fillSheet(sourceSheet_, transfer_.sourceRows());
    fillSheet(destinationSheet_, transfer_.destinationRows());
}

bool RosterTransferWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sourceView_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Return and keypad Enter are consumed here; all other keys go to the default handling.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            copyOne();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
