/*
 * Shows one golfer's scores in a read-only table and turns buttons, shortcuts and grid keys into
 * ScoreListModel commands. Each command returns a Next that follow() carries out through
 * ScorePostingFlow (score entry, combining, closing). After any window it opens, refresh() asks
 * the model again with activate() and redraws the rows, looping while the model keeps naming a
 * next step. showEvent schedules the first refresh once the window is up, and refreshing_ keeps a
 * command from starting while that loop runs. On World Handicap System rosters four more columns
 * are filled from a replay of the golfer's history.
 */
#include "scores/score_list_window.h"

#include "handicap/handicap_settings.h"
#include "handicap/whs_fields.h"
#include "program/program.h"
#include "scores/explain_window.h"
#include "scores/score_posting_flow.h"
#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {

namespace {

// A grid column's header and its starting width in twips (1/1440 inch), turned into pixels by
// SheetView::twipsToPixels at the window's logical horizontal DPI.
struct Column {
    const char* header;
    int twips;
};
// The nine base columns, filled in showRows in this order from a ScoreListRow; their widths add up
// to 6725 twips.
const Column kColumns[] = {{"#   ", 450},  {"Date", 900},   {"Course", 2000},
                           {"Tee", 625},   {"Rating", 600}, {"Slope", 550},
                           {"Score", 600}, {"Used", 500},   {"Hcp", 500}};
// On World Handicap System rosters: the differential from the golfer's replay (PCC
// included), the PCC, a reduction applied and the nine marks (estimated, official).
const Column kWhsColumns[] = {{"Diff", 600}, {"PCC", 450}, {"Red.", 500}, {"Nine", 450}};
// Count of kColumns; the WHS columns start at this index, so Diff is column 9 and Nine is column
// 12.
constexpr int kBaseColumns = 9;

} // namespace

ScoreListWindow::ScoreListWindow(AppContext& ctx, ScorePostingFlow& flow, int slot, QWidget* parent)
    : QDialog(parent), ctx_(ctx), flow_(flow), slot_(slot), model_(ctx.program.store) {
    // Starts with the nine base columns; the rows are set in showRows each time the list is drawn.
    grid_ = new QTableWidget(0, 9);
    // Read-only, with one whole row selected at a time, so currentRow() names one score.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->setWordWrap(false);
    // Rows are as tall as the font plus 6 pixels, e.g. a 16-pixel font gives 22-pixel rows.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    const double dpi = logicalDpiX();
    for (int c = 0; c < 9; ++c) {
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(kColumns[c].header));
        grid_->setColumnWidth(c, SheetView::twipsToPixels(kColumns[c].twips, dpi));
    }
    // The roster header's handicap method decides once, here, whether the four WHS columns exist;
    // showRows afterwards tells the two cases apart only by the column count.
    if (bw::isWhsMethod(ctx.program.store.CurrentHeader.HandicapMode)) {
        grid_->setColumnCount(kBaseColumns + 4);
        for (int c = 0; c < 4; ++c) {
            grid_->setHorizontalHeaderItem(kBaseColumns + c,
                                           new QTableWidgetItem(kWhsColumns[c].header));
            grid_->setColumnWidth(kBaseColumns + c,
                                  SheetView::twipsToPixels(kWhsColumns[c].twips, dpi));
        }
    }
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Grid key presses reach eventFilter before the table's own handling.
    grid_->installEventFilter(this);
    // A double-click edits the clicked row directly, without currentRow()'s fallback to row 0.
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { command(model_.edit(row)); });

    // Four rows, each a caption label and a count label; counters_ keeps them in pairs, so
    // counters_[0] and counters_[1] are the first row's caption and count.
    auto* counters = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto* text = new QLabel;
        auto* count = new QLabel;
        count->setAlignment(Qt::AlignRight);
        counters->addWidget(text, i, 0);
        counters->addWidget(count, i, 1);
        counters_ << text << count;
    }
    waiting_ = new QLabel("Waiting for second nine");

    auto* add = new QPushButton("Add");
    edit_ = new QPushButton("Edit");
    delete_ = new QPushButton("Delete");
    auto* all = new QPushButton("Show All Scores");
    combine_ = new QPushButton("Combine Two Nines");
    explain_ = new QPushButton("Explain Handicap");
    auto* close = new QPushButton("Close");
    auto* help = new QPushButton("Help");
    // Buttons are not auto-default, so none becomes the dialog's default button when it takes
    // focus.
    for (QPushButton* b : {add, edit_, delete_, all, combine_, explain_, close, help})
        b->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] { command(model_.add()); });
    connect(edit_, &QPushButton::clicked, this, [this] { command(model_.edit(currentRow())); });
    connect(delete_, &QPushButton::clicked, this, [this] { command(model_.remove(currentRow())); });
    // Show All Scores only changes which rows the model gives and redraws; nothing is written.
    connect(all, &QPushButton::clicked, this, [this] {
        model_.showAll();
        showRows();
    });
    connect(combine_, &QPushButton::clicked, this, [this] { command(model_.combine()); });
    // Explain Handicap runs modally for slot_ and returns here; the list is not refreshed
    // afterwards.
    connect(explain_, &QPushButton::clicked, this, [this] {
        ExplainWindow explain(ctx_, slot_, this);
        explain.exec();
    });
    connect(close, &QPushButton::clicked, this, &ScoreListWindow::closeList);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence("Alt+N"), this), &QShortcut::activated, this,
            [this] { command(model_.add()); });
    connect(new QShortcut(QKeySequence("Alt+I"), this), &QShortcut::activated, this,
            [this] { command(model_.edit(currentRow())); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, edit_, delete_, all, combine_, explain_, close, help})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addWidget(waiting_);
    layout->addLayout(counters);
    // The starting width is the columns' own widths plus a fixed 330 pixels: 6725 twips for the
    // base columns, 8725 with the WHS ones.
    int width = 0;
    for (const Column& c : kColumns)
        width += SheetView::twipsToPixels(c.twips, dpi);
    if (grid_->columnCount() > kBaseColumns)
        for (const Column& c : kWhsColumns)
            width += SheetView::twipsToPixels(c.twips, dpi);
    resize(width + 330, 440);

    // Closing by the title bar or reject() also tells the model the list closed, as closeList()
    // does.
    connect(this, &QDialog::rejected, this, [this] { model_.close(); });
    // Rows are loaded here but drawn only by the first refresh after the window shows.
    model_.load();
}

ScoreListWindow::~ScoreListWindow() = default;

void ScoreListWindow::run() {
    exec();
}

void ScoreListWindow::openModeless() {
    show();
}

void ScoreListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Puts the window flush with the right edge of the available desktop and two thirds of the way
    // down the spare height: with 1040 pixels available and a 440-pixel frame, the top sits (1040
    // - 440) / 1.5 = 400 pixels below the area's top.
    if (QScreen* s = screen()) {
        QRect r = s->availableGeometry();
        move(r.right() - frameGeometry().width(),
             r.top() + static_cast<int>((r.height() - frameGeometry().height()) / 1.5));
    }
    // Activation runs once the window is up, so that a window it opens sits over it.
    QTimer::singleShot(0, this, &ScoreListWindow::refresh);
}

// The grid's current row, or 0 when nothing is current but rows exist; for an empty list -1 is
// passed on to the model.
int ScoreListWindow::currentRow() const {
    int r = grid_->currentRow();
    return r < 0 && grid_->rowCount() > 0 ? 0 : r;
}

// Redraws everything from the model: title, counters, the waiting note, button visibility and
// every row, then restores the selection and gives the grid focus.
void ScoreListWindow::showRows() {
    setWindowTitle(toQt(model_.caption()));
    const auto& c = model_.counters();
    // Counter texts fill the labels in order and stop at whichever runs out first: with three
    // model counters, only the first row's two labels and the second row's caption change, and the
    // rest keep their old text.
    for (int i = 0; i < counters_.size() && i < static_cast<int>(c.size()); ++i)
        counters_[i]->setText(toQt(c[static_cast<size_t>(i)]));
    waiting_->setVisible(model_.waitingForSecondNine());
    const bool whs = grid_->columnCount() > kBaseColumns;
    // Nines are paired by the handicap run on World Handicap System rosters.
    combine_->setVisible(model_.combineShown() && !whs);
    const auto& rows = model_.rows();
    bw::RosterStore& store = ctx_.program.store;
    std::optional<bw::whs::Result> replayed;
    std::vector<const bw::whs::RoundResult*> rounds;
    // The golfer's WHS history is replayed on every draw; when the replay fails, rounds stays
    // empty and every WHS cell below is left blank, and error is not shown.
    if (whs) {
        std::string error;
        replayed = bw::WhsReplayHistory(ctx_.program.env.AppFolder, store.CurrentHeader,
                                        store.CurrentGolfer, store.CurrentScores, error);
        if (replayed) rounds = bw::WhsRoundsByPosition(*replayed, store.CurrentGolfer.scoreCount());
    }
    // The row that was current before the table is rebuilt; it is restored after the rebuild.
    const int keep = grid_->currentRow();
    grid_->setRowCount(static_cast<int>(rows.size()));
    // Rows the model marks highlighted get this light yellow background, and the rest get white.
    const QColor used(0xFF, 0xFF, 0xC0);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const bw::ScoreListRow& row = rows[static_cast<size_t>(r)];
        const std::string cells[] = {std::to_string(row.position),
                                     row.date,
                                     row.course,
                                     row.tee,
                                     row.rating,
                                     row.slope,
                                     row.score,
                                     row.used,
                                     row.handicap};
        for (int col = 0; col < 9; ++col) {
            auto* item = new QTableWidgetItem(toQt(cells[col]));
            item->setBackground(row.highlighted ? used : QColor(Qt::white));
            // Course and Tee stay left-aligned; every other base column is right-aligned.
            if (col != 2 && col != 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, col, item);
        }
        if (!whs) continue;
        // A round is looked up by score position, which must be 1 or more and inside rounds;
        // otherwise the four cells are empty.
        const bool known = row.position >= 1 && row.position < static_cast<int>(rounds.size());
        const bw::WhsScoreColumns w =
            known ? bw::WhsScoreColumnTexts(store.CurrentScores.at(row.position),
                                            rounds[static_cast<size_t>(row.position)])
                  : bw::WhsScoreColumns{};
        const std::string extra[] = {w.differential, w.pcc, w.reduction, w.nineMark};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(toQt(extra[c]));
            item->setBackground(row.highlighted ? used : QColor(Qt::white));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, kBaseColumns + c, item);
        }
    }
    // Widths start from the list's own and grow to fit the desktop's font.
    for (int col = 0; col < grid_->columnCount(); ++col) {
        // Example: a column that starts at 2000 twips never shrinks below that width, but widens
        // when its longest text needs more.
        const int twips = SheetView::twipsToPixels(
            col < kBaseColumns ? kColumns[col].twips : kWhsColumns[col - kBaseColumns].twips,
            logicalDpiX());
        grid_->resizeColumnToContents(col);
        grid_->setColumnWidth(col, std::max(twips, grid_->columnWidth(col)));
    }
    // Edit and Delete are shown or hidden together; eventFilter checks their visibility, so hiding
    // them also turns off the Delete and Return keys.
    edit_->setVisible(model_.editDeleteShown());
    delete_->setVisible(model_.editDeleteShown());
    // The kept row is clamped to the new list: row 5 in a list that is now three long becomes row
    // 2, and a list with no current row (-1) starts at row 0.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(std::clamp(keep, 0, grid_->rowCount() - 1), 0);
    grid_->setFocus();
}

// Runs only when visible and not already running. Each pass activates the model and redraws; a
// Next of Nothing ends the loop, as does a Close that follow() turns into accept().
void ScoreListWindow::refresh() {
    if (refreshing_ || !isVisible()) return;
    refreshing_ = true;
    for (;;) {
        bw::ScoreListModel::Next next = model_.activate();
        showRows();
        if (next.kind == bw::ScoreListModel::Next::Nothing) break;
        if (!follow(next)) break;
    }
    refreshing_ = false;
}

// Score entry and combining return true even when nothing was saved, so refresh asks the model
// again; a save is written at once through the flow. Close accepts the dialog and returns false.
bool ScoreListWindow::follow(const bw::ScoreListModel::Next& next) {
    using N = bw::ScoreListModel::Next;
    switch (next.kind) {
    case N::ScoreEntry:
        if (flow_.enterScore(next.action, next.position)) flow_.writeCurrent(slot_);
        return true;
    case N::Combine:
        if (flow_.combineNines()) flow_.writeCurrent(slot_);
        return true;
    case N::Close:
        accept();
        return false;
    default:
        return true;
    }
}

// Button and key commands: nothing happens for Nothing or while refresh's loop runs; otherwise the
// step runs and, unless it closed the list, the list is refreshed.
void ScoreListWindow::command(const bw::ScoreListModel::Next& next) {
    if (next.kind == bw::ScoreListModel::Next::Nothing || refreshing_) return;
    if (follow(next)) refresh();
}

// Tells the model first, moves the current cell to row 0 (or to none on an empty list), then
// accepts, so run() returns.
void ScoreListWindow::closeList() {
    model_.close();
    grid_->setCurrentCell(grid_->rowCount() > 0 ? 0 : -1, 0);
    accept();
}

// Handles only the grid's key presses; every other event and object goes to QDialog.
bool ScoreListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != grid_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl and Alt combinations return false so that the dialog's shortcuts and the grid receive
    // them.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = key->text();
    switch (key->key()) {
    case Qt::Key_Insert:
        command(model_.add());
        return true;
    case Qt::Key_Delete:
        if (delete_->isVisible()) command(model_.remove(currentRow()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (edit_->isVisible()) command(model_.edit(currentRow()));
        return true;
    case Qt::Key_F9:
        command(model_.combine());
        return true;
    case Qt::Key_Escape:
        closeList();
        return true;
    default:
        break;
    }
    // "=" is treated like "+": both send the plus-key command, while "*" sends the star-key one
    // and "-" closes the list as Escape does.
    if (t == "+" || t == "=") {
        command(model_.plusKey());
        return true;
    }
    if (t == "*") {
        command(model_.starKey());
        return true;
    }
    if (t == "-") {
        closeList();
        return true;
    }
    // Any other key, such as the arrows, goes on to the grid.
    return false;
}

} // namespace bw::app
