// The main window's layout, caption, status labels and the no-roster notice.
#include "shell/main_window.h"

#include "common/text.h"
#include "program/program.h"
#include "program/roster_info.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/working.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {

namespace {

constexpr bw::Color kNoticeGrey = 0xE0E0E0;

QString fromUtf8(const std::string& text) {
    return toQtUtf8(text);
}

QLabel* statusLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(2);
    return label;
}

} // namespace

// mainGrid_ receives a pointer to measure_. The header declares measure_ before mainGrid_, so
// measure_ is already constructed when mainGrid_ is built. watchKeys must run after buildLayout:
// it hooks the children that exist at that moment and grid_'s viewport, and grid_ is null until
// buildLayout creates it.
MainWindow::MainWindow(AppContext& ctx, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), mainGrid_(ctx.program.store, bw::GridEnvironment{&measure_}) {
    setWindowTitle("Brackwell 2009");
    buildLayout();
    buildMenus();
    watchKeys();
    applyFonts(this, ctx.program.settings);
    setWindowState(Qt::WindowMaximized);
    resize(1024, 700);
}

// The body runs before the members notice_ and mainGrid_ are destroyed. grid_ is a child widget,
// deleted later by the QMainWindow base destructor. Without this reset it would outlive the sheet
// it points at.
MainWindow::~MainWindow() {
    // The view must let go of the sheets before they are destroyed.
    if (grid_) grid_->setSheet(nullptr);
}

// Builds one column, top to bottom: button bar, search line, grid, bottom bar and status row.
void MainWindow::buildLayout() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 4, 4, 4);

    // Button bar.
    auto* buttons = new QHBoxLayout;
    // Every button is NoFocus, so clicking one never takes keyboard focus. Buttons built with
    // needsRoster are collected in rosterButtons_, which setRosterCommandsEnabled switches as a
    // group.
    auto button = [&](const QString& caption, void (MainWindow::*slot)(), bool needsRoster) {
        auto* b = new QPushButton(caption, central);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        if (needsRoster) rosterButtons_.append(b);
        return b;
    };
    button("Navigator", &MainWindow::showNavigator, true);
    // Open Roster and Courses are kept as members because setRosterCommandsEnabled re-enables them
    // in every state.
    openButton_ = button("Open Roster", &MainWindow::openExistingRoster, false);
    button("Sort", &MainWindow::sortRoster, true);
    button("Custom Reports", &MainWindow::customReports, true);
    button("Standard Reports", &MainWindow::standardReports, true);
    button("Calculate", &MainWindow::calculateHandicaps, true);
    courseButton_ = button("Courses", &MainWindow::courseLibrary, false);
    button("Help", &MainWindow::helpManual, false);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // Search box, show filter, view box and progress control.
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel("Search", central));
    searchBox_ = new QLineEdit(central);
    // The search box is display only. Its text is written by typeSearch and clearSearch from keys
    // the event filter catches.
    searchBox_->setReadOnly(true);
    searchBox_->setFocusPolicy(Qt::NoFocus);
    searchBox_->setMaximumWidth(120);
    line->addWidget(searchBox_);
    filterBox_ = new QComboBox(central);
    filterBox_->addItems({"Show Both", "Show Men only", "Show Ladies only"});
    // activated passes the item index (0 both, 1 men, 2 ladies, in the order added) to
    // setShowFilter.
    connect(filterBox_, &QComboBox::activated, this, &MainWindow::setShowFilter);
    line->addWidget(filterBox_);
    viewBox_ = new QComboBox(central);
    // Only item 0 exists. Its text carries the view name, and showNoRoster puts back "View - ".
    viewBox_->addItem("View - ");
    viewBox_->setMinimumContentsLength(30);
    // Watched so that focus entering the box opens the custom views chooser instead (see
    // eventFilter).
    viewBox_->installEventFilter(this);
    line->addWidget(viewBox_);
    working_ = new Working(central);
    // Stretch 1 gives the Working control whatever width the line has left.
    line->addWidget(working_, 1);
    column->addLayout(line);

    // One whole row is selected at a time and cells are never edited in place; changes go through
    // the golfer commands.
    grid_ = new SheetView(central);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(grid_, 1);
    // The frozen columns are a view of their own over the same rows.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(grid_),
                                    static_cast<QAbstractItemView*>(grid_->frozenView())}) {
        // frozenView may be null, and then only the main view is connected.
        if (!view) continue;
        connect(view, &QAbstractItemView::doubleClicked, this, [this] {
            clearSearch();
            if (rosterIsOpen_) editGolfer();
        });
        // Example: with PrintColumn 3, a press in model column 2 on model row 4 makes sheet row 5
        // active and toggles its mark. PrintColumn 0 means the view has no print column, so
        // presses only clear the search.
        connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
            clearSearch();
            // Model column c shows sheet column c + 1.
            if (rosterIsOpen_ && mainGrid_.PrintColumn > 0 &&
                index.column() + 1 == mainGrid_.PrintColumn) {
                setActiveRow(index.row() + 1);
                togglePrintMark();
            }
        });
    }
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) {
                // A width changed by the user refits the header row's height.
                if (!rosterIsOpen_ || !grid_->isVisible()) return;
                bw::Sheet& s = mainGrid_.grid;
                int col = section + 1;
                // Returns when the converted width already equals the stored one. A resize caused
                // by applying the sheet's own widths therefore changes nothing.
                int twips = SheetView::pixelsToTwips(newSize, logicalDpiX());
                if (twips == s.colWidth(col)) return;
                // Blocks the header's signals while the width is stored and row 0, the header row,
                // is refitted. A section resize during the refit cannot re-enter this handler.
                QSignalBlocker block(grid_->horizontalHeader());
                s.setColWidth(col, twips);
                mainGrid_.RosterView.SetRowHeight(s, 0);
            });

    // Bottom bar.
    bottomBar_ = new QWidget(central);
    // The bottom buttons live in one widget so that setRosterCommandsEnabled can disable them
    // together.
    auto* bottom = new QHBoxLayout(bottomBar_);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto barButton = [&](const QString& caption, void (MainWindow::*slot)()) {
        auto* b = new QPushButton(caption, bottomBar_);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, slot);
        bottom->addWidget(b);
        return b;
    };
    // The "&" letters are mnemonics. handleGridKey leaves Alt combinations alone, so these still
    // work.
    addButton_ = barButton("&New Golfer", &MainWindow::addGolfer);
    editButton_ = barButton("&Edit Golfer", &MainWindow::editGolfer);
    deleteButton_ = barButton("De&lete Golfer", &MainWindow::deleteGolfer);
    scoresButton_ = barButton("&View Scores ", &MainWindow::viewScores);
    addScoreButton_ = barButton("Add Score '*', '+'", &MainWindow::addScore);
    bottom->addWidget(new QLabel("Home Course:", bottomBar_));
    homeCourse_ = new QLabel(bottomBar_);
    bottom->addWidget(homeCourse_, 1);
    column->addWidget(bottomBar_);

    auto* status = new QHBoxLayout;
    rosterName_ = statusLabel(central);
    calcMode_ = statusLabel(central);
    currentDate_ = statusLabel(central);
    lastRevision_ = statusLabel(central);
    seasonStart_ = statusLabel(central);
    // Each status label gets stretch 1, so the five share the row equally. All five and
    // homeCourse_ are watched for the double-clicks handled in eventFilter.
    for (QLabel* l : {rosterName_, calcMode_, currentDate_, lastRevision_, seasonStart_}) {
        status->addWidget(l, 1);
        l->installEventFilter(this);
    }
    homeCourse_->installEventFilter(this);
    column->addLayout(status);

    setCentralWidget(central);
    // Gives the notice sheet the same shape showNoRoster resets it to.
    notice_.reset(50, 1);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // openedOnce_ keeps the opening sequence to the first show; later show events, such as a
    // restore, skip it.
    if (!openedOnce_) {
        openedOnce_ = true;
        // Queued on a timer, so runOpening starts from the event loop after this show event has
        // finished.
        QTimer::singleShot(1, this, &MainWindow::runOpening);
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The roster is written back; the settings stay until the shut-down steps
    // (the backup at exit reads its own from them).
    CloseRoster();
    // CloseRoster writes the header first; only then does the store close the roster.
    ctx_.program.store.closeRoster();
    event->accept();
}

void MainWindow::UpdateRosterInfo() {
    clearSearch();
    // Every caption and label text is taken from the store and today's date.
    bw::RosterInfo info = bw::UpdateRosterInfo(ctx_.program.store, bw::todayDate());
    setWindowTitle(fromUtf8(info.caption));
    currentDate_->setText(fromUtf8(info.currentDate));
    lastRevision_->setText(fromUtf8(info.lastRevision));
    seasonStart_->setText(fromUtf8(info.seasonStart));
    rosterName_->setText(fromUtf8(info.rosterName));
    calcMode_->setText(fromUtf8(info.calcMode));
    homeCourse_->setText(fromUtf8(info.homeCourse));
    // The per-golfer buttons appear only when the grid has rows. For example, an empty roster
    // hides Edit, Delete, View Scores and Add Score but keeps New Golfer.
    bool rows = mainGrid_.grid.rowCount() > 0;
    for (QPushButton* b : {editButton_, deleteButton_, scoresButton_, addScoreButton_})
        b->setVisible(rows);
}

void MainWindow::showNoRoster() {
    // Cleared first: the key, press and resize handlers all check rosterIsOpen_ and then ignore
    // the grid.
    rosterIsOpen_ = false;
    mainGrid_.grid.reset();
    notice_.reset(50, 1);
    // A single very wide column holds the notice. Each notice line goes into column 1 at its own
    // row.
    notice_.setColWidth(1, 20000);
    notice_.showColHeaders = false;
    notice_.showRowHeaders = false;
    notice_.setBackColor(-1, -1, kNoticeGrey);
    for (const bw::NoticeLine& line : bw::kNoRosterNotice)
        notice_.setText(line.row, 1, line.text);
    grid_->setSheet(&notice_);
    grid_->applySheetLayout();
    // A disabled grid also makes handleGridKey pass every key on.
    grid_->setEnabled(false);

    setRosterCommandsEnabled(false);
    for (QPushButton* b : {editButton_, deleteButton_, scoresButton_, addScoreButton_})
        b->setVisible(false);
    setWindowTitle("Brackwell 2009");
    for (QLabel* l :
         {rosterName_, calcMode_, currentDate_, lastRevision_, seasonStart_, homeCourse_})
        l->clear();
    viewBox_->setItemText(0, "View - ");
    clearSearch();
}

void MainWindow::setRosterCommandsEnabled(bool open) {
    for (QAction* a : actions_)
        a->setEnabled(open || noRosterActions_.contains(a));
    for (QPushButton* b : rosterButtons_)
        b->setEnabled(open);
    openButton_->setEnabled(true);
    courseButton_->setEnabled(true);
    bottomBar_->setEnabled(open);
    filterBox_->setEnabled(open);
    viewBox_->setEnabled(open);
}

void MainWindow::showGridSheet() {
    // Re-points the view only when another sheet, such as notice_, is shown. The layout is
    // reapplied every time.
    if (grid_->sheet() != &mainGrid_.grid) grid_->setSheet(&mainGrid_.grid);
    grid_->applySheetLayout();
}

} // namespace bw::app
