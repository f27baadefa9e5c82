/*
 * Shows the printing options of a custom report: printing style, margins, header shading, a border
 * and all pages or page 1 only, beside PrintOptionsWindow's shared buttons. Settings come from and
 * go to a per-layout file named after GridName. Unlike the view window it leaves headings off and
 * the page header alone, lays out the whole grid, and when NotifyIfReformatChangesPageCount is set
 * it stops printing or previewing once changed options would change the page count, closing with
 * REBUILD.
 */
#include "views/grid_print_report.h"

#include "program/program.h"
#include "sheet_printer.h"
#include "shell/app_context.h"
#include "views/grid_class.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw::app {

namespace {
constexpr int kHelpContext = 9040;
}

GridPrintReport::GridPrintReport(AppContext& ctx, bw::print::PrintGrid& workingGrid,
                                 QWidget* parent)
    : PrintOptionsWindow(ctx, workingGrid, parent) {
    setObjectName("GridPrintReport");
    auto* left = new QVBoxLayout;
    left->addWidget(styleGroup(QString()));
    auto* middle = new QHBoxLayout;
    middle->addWidget(marginsGroup());
    auto* look = new QGroupBox(this);
    auto* ll = new QVBoxLayout(look);
    shading_ = new QCheckBox("Print Header Shading", look);
    border_ = new QCheckBox("Print Border around report", look);
    ll->addWidget(shading_);
    ll->addWidget(border_);
    auto* range = new QGroupBox("Print Range", look);
    auto* rl = new QVBoxLayout(range);
    allPages_ = new QRadioButton("All Pages", range);
    firstPage_ = new QRadioButton("Page 1 only", range);
    rl->addWidget(allPages_);
    rl->addWidget(firstPage_);
    allPages_->setChecked(true);
    ll->addWidget(range);
    middle->addWidget(look);
    left->addLayout(middle);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(
        buttonColumn("Export Report to --> Html File, Excel File, or Text File", "Close"));
    // The close button stores the settings; the window's own close does not.
    if (auto* close = findChild<QPushButton*>("close")) {
        // disconnect() drops the reject connection made in buttonColumn, so this button closes
        // through closeSaved, which saves first.
        close->disconnect();
        connect(close, &QPushButton::clicked, this, &GridPrintReport::closeSaved);
    }
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    // GridName is still empty here since the caller sets it afterwards; showEvent loads again on
    // the first show.
    LoadReportSetup();
}

GridPrintReport::~GridPrintReport() = default;

QString GridPrintReport::settingsPath() const {
    const std::string name = fromQtUtf8(GridName.trimmed());
    if (!bw::GridClass::isSafeDefinitionName(name)) return {};
    return toQtUtf8(ctx_.program.env.DataFolder + name + ".rt3");
}

void GridPrintReport::LoadReportSetup() {
    bw::ReportPrintSettings s;
    const QString path = settingsPath();
    if (!path.isEmpty()) bw::loadReportPrintSettings(fromQtUtf8(path), s);
    setStandardPrinting(s.standardPrinting);
    std::array<double, 4> m{};
    for (int i = 0; i < 4; ++i)
        m[i] = bw::storedMargin(s.margins[i]);
    setMargins(m);
    shading_->setChecked(s.headerShading);
    border_->setChecked(s.border);
}

bw::ReportPrintSettings GridPrintReport::settings() const {
    bw::ReportPrintSettings s;
    s.standardPrinting = standardPrinting();
    for (int i = 0; i < 4; ++i)
        s.margins[i] = bw::storedMargin(margins()[i]);
    s.headerShading = shading_->isChecked();
    s.border = border_->isChecked();
    return s;
}

void GridPrintReport::ApplyPrintSetupToGrid() {
    applyMarginsAndStyle();
    bw::print::SheetPrintSetup& setup = grid_.setup;
    setup.columnHeaders = false;
    setup.rowHeaders = false;
    setup.shadowHeaders = false;
    setup.gridLines = true;
    // Header shading travels as the setup's colour flag; reports always get grid lines and never
    // headings.
    setup.color = shading_->isChecked();
    setup.border = border_->isChecked();
    setup.wholeGrid = true;
}

void GridPrintReport::saveAndApply() {
    const QString path = settingsPath();
    if (!path.isEmpty()) bw::saveReportPrintSettings(fromQtUtf8(path), settings());
    ApplyPrintSetupToGrid();
}

void GridPrintReport::showEvent(QShowEvent* event) {
    PrintOptionsWindow::showEvent(event);
    // GridName is set after construction: the layout's settings are read when the
    // window first shows.
    if (!shownBefore_) LoadReportSetup();
    shownBefore_ = true;
    // The count is taken once, on the first show with the flag set, after applying the loaded
    // settings; readyToPrint compares against it.
    if (NotifyIfReformatChangesPageCount && rememberedPages_ == 0) {
        ApplyPrintSetupToGrid();
        rememberedPages_ = bw::print::layoutGrid(grid_).pageCount();
    }
}

bool GridPrintReport::readyToPrint() {
    // Example: 3 pages counted at first show, then wider margins make 4, so the notice appears and
    // the window closes with REBUILD instead of printing or previewing.
    if (!NotifyIfReformatChangesPageCount || rememberedPages_ == 0) return true;
    ApplyPrintSetupToGrid();
    if (bw::print::layoutGrid(grid_).pageCount() == rememberedPages_) return true;
    ctx_.prompter.ask(
        bw::Message::notice("Notice", "Page setup has changed.  This report will be rebuildt."));
    finished("REBUILD");
    return false;
}

std::pair<int, int> GridPrintReport::printRange() const {
    // A second value of 0 asks for every page; 1 and 1 for the first page only.
    return firstPage_->isChecked() ? std::pair{1, 1} : std::pair{1, 0};
}

void GridPrintReport::closeSaved() {
    saveAndApply();
    finished("CLOSE");
}

} // namespace bw::app
