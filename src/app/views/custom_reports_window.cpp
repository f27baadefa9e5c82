/*
 * Runs the modal custom reports dialog, which fills one saved report layout with the given golfers
 * and shows it in a sheet grid under a three-line title table. chooseReport saves whatever report
 * is on screen, asks chooseLayout for a name, and then loads and builds the report or clears it;
 * after each choice the title block and buttons are refreshed. Printing is a loop: the print
 * window can tag its job "REBUILD", and the report is then saved, reloaded and rebuilt before it
 * prints again. When the user resizes a column or row, the change is written back to report_ later
 * from a zero-delay timer, and syncing_ makes the window ignore the resize signals that relayout
 * sends. Closing the window saves the report on screen.
 */
#include "views/custom_reports_window.h"

#include "views/definition_chooser_window.h"
#include "views/grid_print_report.h"
#include "views/sort_window.h"

#include "common/routines.h"
#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/companions.h"
#include "views/definition_builder.h"
#include "views/grid_sort.h"
#include "web/web_saving.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"
#include "widgets/working.h"

#include "sheet_printer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Context number passed to showHelp when the help key (QKeySequence::HelpContents) is pressed.
constexpr int kHelpContext = 9021;

// Converts twips to pixels at 96 pixels per inch (1440 twips per inch), rounding down: 300 gives
// 20 and 1000 gives 66.
int twips(int t) {
    return t * 96 / 1440;
}

// Shown by the constructor and by readyState. Clicking the label that shows it also opens the
// layout chooser (see eventFilter).
const char* kReadyText = "Click 'Reports' menu and select next report to view.";

} // namespace

// The report's grid environment points at a function-local static QtTextMeasure. That one object
// serves every window and outlives all of them, so the pointer the lambda returns stays valid.
CustomReportsWindow::CustomReportsWindow(AppContext& ctx, std::vector<int> golferSlots,
                                         QWidget* parent)
    : QDialog(parent), ctx_(ctx), slots_(std::move(golferSlots)), report_(ctx.program.store, [] {
          static QtTextMeasure measure;
          bw::GridEnvironment e;
          e.measure = &measure;
          return e;
      }()) {
    setWindowTitle("**CUSTOM REPORTS**    Roster: " +
                   toQt(bw::trim(ctx.program.store.CurrentHeader.OrgName)));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // "Reports" is a plain action on the bar, not a menu, so clicking it calls chooseReport at
    // once.
    auto* bar = new QMenuBar(this);
    QAction* reports = bar->addAction("&Reports  ");
    connect(reports, &QAction::triggered, this, &CustomReportsWindow::chooseReport);
    QMenu* internet = bar->addMenu("&Internet ");
    internet->addAction("&Save current Report for display on website...", this,
                        &CustomReportsWindow::saveForWebsite);
    // sendToEditorAction_ starts disabled below, and readyState enables it only while a report is
    // shown.
    editorMenu_ = bar->addMenu(" &Editor ");
    sendToEditorAction_ = editorMenu_->addAction("Send current 'report' to Editor...", this,
                                                 &CustomReportsWindow::sendToEditor);
    // The doubled ampersand shows as one literal "&" instead of marking a shortcut key.
    editorMenu_->addAction("Run Editor - (Edit reports, views, && sheets previously saved)", this,
                           &CustomReportsWindow::runEditor);

    auto* green = new QFrame(this);
    green->setObjectName("ReportName");
    // 300 twips is a strip 20 pixels high.
    green->setFixedHeight(twips(300));
    green->setStyleSheet("background-color: #008000;");

    // A 3x3 read-only table that mirrors report_.title.cells. Only the middle column stretches;
    // showTitleBlock fixes its height, which is why both scroll bars are turned off.
    title_ = new QTableWidget(3, 3, this);
    title_->setObjectName("ReportHeader");
    title_->horizontalHeader()->hide();
    title_->verticalHeader()->hide();
    title_->setShowGrid(false);
    title_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    title_->setFocusPolicy(Qt::NoFocus);
    title_->setSelectionMode(QAbstractItemView::NoSelection);
    title_->setColumnWidth(0, twips(1440));
    title_->setColumnWidth(1, twips(7920));
    title_->setColumnWidth(2, twips(1440));
    title_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    title_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    title_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The view reads report_.grid directly, which is why the destructor deletes it before report_
    // goes away.
    grid_ = new SheetView(this);
    grid_->setObjectName("Grid1");
    grid_->setSheet(&report_.grid);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int) { userResizedColumn(col); });
    // A row resize is only remembered when a mouse button is down and no sync is running, so
    // programmatic resizes are ignored. The change itself is applied on the header's mouse release
    // in eventFilter.
    connect(grid_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int) {
        if (!syncing_ && QApplication::mouseButtons() != Qt::NoButton) resizedRow_ = row;
    });
    // The vertical header's viewport is watched so eventFilter sees the mouse release that ends a
    // row drag.
    grid_->verticalHeader()->viewport()->installEventFilter(this);

    printButton_ = new QPushButton("&Print", this);
    sortButton_ = new QPushButton("&Sort", this);
    auto* exit = new QPushButton("E&xit", this);
    messageText_ = new QLabel(kReadyText, this);
    messageText_->setObjectName("MessageText");
    messageText_->setFrameShape(QFrame::Panel);
    messageText_->setFrameShadow(QFrame::Sunken);
    // Watching the message label lets a click on it open the layout chooser.
    messageText_->installEventFilter(this);
    connect(printButton_, &QPushButton::clicked, this, &CustomReportsWindow::printReport);
    connect(sortButton_, &QPushButton::clicked, this, &CustomReportsWindow::sortReport);
    connect(exit, &QPushButton::clicked, this, &CustomReportsWindow::close);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    working_ = new Working(this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(printButton_);
    bottom->addWidget(messageText_, 1);
    bottom->addWidget(sortButton_);
    bottom->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->setContentsMargins(2, 0, 2, 4);
    layout->addWidget(green);
    layout->addWidget(title_);
    layout->addWidget(grid_, 1);
    layout->addWidget(working_);
    layout->addLayout(bottom);

    // The default chooser is a modal list of report definitions offering the report header
    // choices; it returns chooser.chosen(). Callers may replace chooseLayout before the first
    // choice, as the window catalogue does.
    chooseLayout = [this]() -> std::optional<std::string> {
        DefinitionChooserWindow chooser(ctx_, bw::DefinitionKind::Report, this);
        for (const std::string& c : bw::reportHeaderChoices())
            chooser.headerChoices << toQtUtf8(c);
        chooser.exec();
        return chooser.chosen();
    };

    applyFonts(this, ctx_.program.settings);
    showTitleBlock();
    sendToEditorAction_->setEnabled(false);
    // 12000 by 8500 twips gives 800 by 566 pixels.
    resize(twips(12000), twips(8500));
}

// The grid shows report_'s sheet: it goes first, before report_ is destroyed and
// before the dialog's own destructor hides (and repaints) its children.
CustomReportsWindow::~CustomReportsWindow() {
    // The filter is removed before the grid is deleted, and grid_ is set to null, so eventFilter's
    // grid_ check skips the header branch afterwards.
    grid_->verticalHeader()->viewport()->removeEventFilter(this);
    delete grid_;
    grid_ = nullptr;
}

// Acts only on the first show. The zero-delay timer makes the chooser open after the window is on
// screen, not from inside showEvent.
void CustomReportsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (chooseOnShow) QTimer::singleShot(0, this, &CustomReportsWindow::chooseReport);
}

// The report on screen is saved before another is chosen. If no name comes back (cancel, or no
// chooser set), the grid is cleared inside a batch update. If loading fails, a prompt is shown. In
// every case the title block and ready state are refreshed afterwards.
void CustomReportsWindow::chooseReport() {
    if (report_.shown()) report_.save();
    std::optional<std::string> name = chooseLayout ? chooseLayout() : std::nullopt;
    if (!name) {
        bw::SheetUpdate batch(report_.grid);
        report_.clear();
    } else if (!report_.load(*name)) {
        ctx_.prompter.show(bw::CustomReport::cannotLoad());
    } else {
        buildReport();
    }
    showTitleBlock();
    readyState();
}

// The batch scope ends before applySheetLayout, so the view lays itself out from the finished
// sheet, not from one that is half built.
void CustomReportsWindow::buildReport() {
    {
        bw::SheetUpdate batch(report_.grid);
        report_.build(slots_, ctx_.prompter, *working_,
                      [this](bw::Sheet& s) { return pageBreakRow(s); });
    }
    grid_->applySheetLayout();
}

// How the grid falls into printed pages with the layout's print settings: the first
// row of the second page.
int CustomReportsWindow::pageBreakRow(bw::Sheet& sheet) {
    // Lays the sheet out with the report's saved print setup and returns the first row of the
    // second row band. For example, if the second page starts at row 41, the result is 41. When
    // everything fits on one page, the result is rowCount().
    bw::print::PrintGrid measure;
    measure.sheet = &sheet;
    GridPrintReport settings(ctx_, measure, this);
    settings.GridName = toQtUtf8(cp1252ToUtf8(report_.name));
    settings.LoadReportSetup();
    settings.ApplyPrintSetupToGrid();
    bw::print::SheetPageLayout pages = bw::print::layoutGrid(measure);
    if (pages.rowBands.size() > 1 && !pages.rowBands[1].empty()) return pages.rowBands[1].front();
    return sheet.rowCount();
}

void CustomReportsWindow::showTitleBlock() {
    const bw::ReportTitleBlock& block = report_.title;
    const bw::GridClass& l = report_.layout;
    // Style bit 0 means bold and bit 1 means italic, so style 3 gives bold italic.
    QFont font =
        qtFont(bw::FontSpec{l.ReportTitleFont, static_cast<double>(l.ReportTitleFontSize),
                            (l.ReportTitleFontStyle & 1) != 0, (l.ReportTitleFontStyle & 2) != 0});
    Qt::Alignment align[3] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                              Qt::AlignRight | Qt::AlignVCenter};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Each cell gets a new item. QTableWidget owns its items and deletes the one that
            // setItem replaces.
            auto* item = new QTableWidgetItem(toQtUtf8(
                block.cells[static_cast<size_t>(r)][static_cast<size_t>(c)]));
            item->setTextAlignment(align[c]);
            item->setFont(font);
            title_->setItem(r, c, item);
        }
    title_->resizeRowsToContents();
    // The height is the sum of the three row heights plus 2 pixels, so all three lines show
    // without scrolling; rows of 18 pixels give 56.
    int height = 2;
    for (int r = 0; r < 3; ++r)
        height += title_->rowHeight(r);
    title_->setFixedHeight(height);
}

// Print and Sort are enabled even when no report is shown, because each checks for itself
// (needsReport and sortRefusal). The current cell moves to 1,1 only when the grid has a row.
void CustomReportsWindow::readyState() {
    bool shown = report_.shown();
    printButton_->setEnabled(true);
    sortButton_->setEnabled(true);
    sendToEditorAction_->setEnabled(shown);
    if (shown && report_.grid.rowCount() >= 1) grid_->setCurrentSheetCell(1, 1);
    grid_->setFocus();
    messageText_->setText(kReadyText);
}

void CustomReportsWindow::sortReport() {
    // The report's own refusal is checked first and shown even when no report is on screen. The
    // sort window sorts report_.grid in place.
    bw::Message refusal = report_.sortRefusal();
    if (!refusal.empty()) {
        ctx_.prompter.show(refusal);
        return;
    }
    if (!report_.shown()) return;
    bw::GridSort sorter;
    sorter.GridToSort = &report_.grid;
    SortWindow(ctx_, sorter, this).exec();
}

// Returns false and shows a notice when no report is shown; action finishes the sentence, as in
// "print it". The chooser is then opened from a zero-delay timer, so it comes up after the notice
// and after the caller has returned.
bool CustomReportsWindow::needsReport(const std::string& action) {
    if (report_.shown()) return true;
    ctx_.prompter.show(bw::Message::notice(
        "Notice", "You need to view a report on the screen before you can " + action + "."));
    QTimer::singleShot(0, this, &CustomReportsWindow::chooseReport);
    return false;
}

// Each pass may first rebuild the report, then prints it. The loop repeats only when the print
// window leaves job.tag as "REBUILD", which forces a rebuild before the next pass.
void CustomReportsWindow::printReport() {
    if (!needsReport("print it")) return;
    for (;;) {
        // The rebuild saves the report, reloads the layout under the same name and builds it
        // again. If the reload fails, printing ends with the title block refreshed.
        if (report_.rebuildNeeded) {
            report_.save();
            std::string name = report_.name;
            if (!report_.load(name)) {
                ctx_.prompter.show(bw::CustomReport::cannotLoad());
                showTitleBlock();
                return;
            }
            buildReport();
            showTitleBlock();
        }
        bool several = report_.layout.ReportGolferPerRow > 1;
        // With more than one golfer per row, the next print starts with a rebuild.
        report_.rebuildNeeded = several;

        bw::print::PrintGrid job;
        job.sheet = &report_.grid;
        const bw::GridClass& l = report_.layout;
        bw::FontSpec font{l.ReportTitleFont, static_cast<double>(l.ReportTitleFontSize),
                          (l.ReportTitleFontStyle & 1) != 0, (l.ReportTitleFontStyle & 2) != 0};
        const auto& cells = report_.title.cells;
        // One page header line for each title row in use. The page-number mark in the left cell
        // becomes "Page: " followed by the printer's page-number field, the centre and right cells
        // are copied unchanged, and every line uses the title font.
        for (int r = 0; r < report_.title.rowsUsed; ++r) {
            bw::print::PageHeaderLine line;
            line.left = bw::ReplaceText(cells[static_cast<size_t>(r)][0], bw::kPageNumberMark,
                                        std::string("Page: ") + bw::print::kPageNumberField, 0);
            line.centre = cells[static_cast<size_t>(r)][1];
            line.right = cells[static_cast<size_t>(r)][2];
            line.sideFont = line.centreFont = font;
            job.setup.header.push_back(line);
        }
        // Row and column headers are hidden while the print window runs and restored afterwards,
        // so the screen keeps them.
        bool rowHeads = report_.grid.showRowHeaders, colHeads = report_.grid.showColHeaders;
        report_.grid.showRowHeaders = report_.grid.showColHeaders = false;
        GridPrintReport window(ctx_, job, this);
        window.GridName = toQtUtf8(cp1252ToUtf8(report_.name));
        // The print window is told to notify about reformats that change the page count only for
        // layouts with several golfers per row.
        window.NotifyIfReformatChangesPageCount = several;
        window.exec();
        report_.grid.showRowHeaders = rowHeads;
        report_.grid.showColHeaders = colHeads;
        messageText_->setText("Report finished printing - Click 'Reports' menu and select next "
                              "report to print.");
        if (job.tag != "REBUILD") return;
        report_.rebuildNeeded = true;
    }
}

void CustomReportsWindow::sendToEditor() {
    if (!report_.shown()) return;
    sendCustomReportToEditor(ctx_, this, report_);
}

void CustomReportsWindow::runEditor() {
    RunEditor(ctx_);
}

void CustomReportsWindow::saveForWebsite() {
    if (!needsReport("send it to your website")) return;
    saveCustomReportForWebsite(ctx_, this, report_);
}

void CustomReportsWindow::userResizedColumn(int modelCol) {
    if (syncing_) return;
    // View column 0 is sheet column 1. Row 0 of each sheet column holds the text used to match
    // columns.
    int col = modelCol + 1;
    bw::Sheet& s = report_.grid;
    if (col < 1 || col > s.colCount()) return;
    int width = SheetView::pixelsToTwips(grid_->columnWidth(modelCol), grid_->dpi());
    const std::string& number = s.text(0, col);
    bool differs = false;
    // For example, if column 3 is dragged to 1500 twips and column 7 has the same non-empty row-0
    // text at 1440, they differ by 60, which is more than 20, so the width is applied. Nothing is
    // written when no such column differs.
    for (int c = 1; c <= s.colCount(); ++c)
        if (c != col && !number.empty() && s.text(0, c) == number &&
            std::abs(s.colWidth(c) - width) > 20)
            differs = true;
    if (!differs) return;
    // syncing_ is set now, not inside the timer, so the resize signals that arrive before the
    // deferred update runs are ignored too.
    syncing_ = true;
    QTimer::singleShot(0, this, [this, col, width] {
        {
            bw::SheetUpdate batch(report_.grid);
            report_.grid.setColWidth(col, width);
            report_.columnWidthChanged(col);
        }
        grid_->applySheetLayout();
        syncing_ = false;
    });
}

// A press on the message label is consumed and opens the chooser through a zero-delay timer.
bool CustomReportsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == messageText_ && event->type() == QEvent::MouseButtonPress) {
        QTimer::singleShot(0, this, &CustomReportsWindow::chooseReport);
        return true;
    }
    // A header release after a user drag turns the view row into a sheet row (+1) and reads its
    // height in twips. resizedRow_ is reset so each drag is handled once, and the update runs
    // deferred with syncing_ set around it.
    if (grid_ && watched == grid_->verticalHeader()->viewport() &&
        event->type() == QEvent::MouseButtonRelease && resizedRow_ >= 0) {
        int row = resizedRow_ + 1;
        resizedRow_ = -1;
        int height = SheetView::pixelsToTwips(grid_->rowHeight(row - 1), grid_->dpi());
        QTimer::singleShot(0, this, [this, row, height] {
            syncing_ = true;
            {
                bw::SheetUpdate batch(report_.grid);
                report_.rowHeightChanged(row, height, 255, ctx_.prompter);
            }
            grid_->applySheetLayout();
            syncing_ = false;
        });
    }
    return QDialog::eventFilter(watched, event);
}

// Escape goes through close(), so closeEvent gets to save the report.
void CustomReportsWindow::reject() {
    close();
}

// A shown report is saved before the dialog ends with Rejected, which returns any running exec().
void CustomReportsWindow::closeEvent(QCloseEvent* event) {
    if (report_.shown()) report_.save();
    event->accept();
    QDialog::done(QDialog::Rejected);
}

} // namespace bw::app
