/*
 * Builds the printing options for a grid view: title lines, page numbers, report date, heading and
 * line boxes, margins and printing style, beside PrintOptionsWindow's print, preview and export
 * buttons. Settings come from a per-view file in the program's data folder when the view name is
 * usable as a file name, otherwise from defaults. settings() reads the controls, saveAndApply
 * writes them to that file and then ApplyPrintSetupToGrid copies them onto the grid's print setup,
 * turning the titles into page header lines.
 */
#include "views/grid_print_list.h"

#include "common/dates.h"
#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "views/grid_class.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw::app {

namespace {
// Help context handed to showHelp when the help key is pressed.
constexpr int kHelpContext = 9040;
}

GridPrintList::GridPrintList(AppContext& ctx, bw::print::PrintGrid& workingGrid,
                             const QString& GridName, int displayMask, QWidget* parent)
    : PrintOptionsWindow(ctx, workingGrid, parent), gridName_(GridName.trimmed()) {
    setObjectName("GridPrintList");
    auto* titles = new QGroupBox(this);
    auto* tl = new QGridLayout(titles);
    title_ = new QCheckBox("Title:", titles);
    title1_ = new QLineEdit(titles);
    title2_ = new QLineEdit(titles);
    title1_->setObjectName("title1");
    title2_->setObjectName("title2");
    tl->addWidget(title_, 0, 0);
    tl->addWidget(title1_, 0, 1);
    tl->addWidget(title2_, 1, 1);
    pageNumbers_ = new QCheckBox("Page Numbers", titles);
    reportDate_ = new QCheckBox("Report Date", titles);
    auto* pr = new QHBoxLayout;
    pr->addWidget(pageNumbers_);
    pr->addWidget(reportDate_);
    pr->addStretch();
    tl->addLayout(pr, 2, 1);

    auto* boxes = new QGroupBox(this);
    auto* bl = new QVBoxLayout(boxes);
    columnHeaders_ = new QCheckBox("Column Headers", boxes);
    gridLines_ = new QCheckBox("Grid Lines", boxes);
    color_ = new QCheckBox("Print in Color (Gray scale if NOT a color printer)", boxes);
    rowHeaders_ = new QCheckBox("Row Headers", boxes);
    shadowHeaders_ = new QCheckBox("Shadow Headers", boxes);
    // Each box's bit in displayMask; a hidden box is only hidden, so its loaded value still
    // reaches settings() and the grid. A mask of 23 (1+2+4+16) hides Row Headers alone.
    const std::pair<QCheckBox*, int> masked[] = {
        {columnHeaders_, 1}, {gridLines_, 2}, {color_, 4}, {rowHeaders_, 8}, {shadowHeaders_, 16}};
    for (auto [box, bit] : masked) {
        bl->addWidget(box);
        box->setVisible(displayMask & bit);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(titles);
    auto* middle = new QHBoxLayout;
    middle->addWidget(boxes);
    middle->addWidget(marginsGroup());
    left->addLayout(middle);
    left->addWidget(styleGroup(QString()));
    auto* top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addWidget(buttonColumn("Export to --> Excel File, Html File, or Text File", "Close"));

    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    // Must follow marginsGroup and styleGroup, whose margin boxes and style buttons show() sets.
    load();
}

QString GridPrintList::settingsPath() const {
    // An empty path makes load and saveAndApply skip the file, so an unusable view name means
    // defaults that are never stored.
    if (!bw::GridClass::isSafeDefinitionName(fromQtUtf8(gridName_))) return {};
    return toQtUtf8(ctx_.program.env.DataFolder) + gridName_ + ".lt2";
}

void GridPrintList::load() {
    bw::ViewPrintSettings s;
    // The view's name is the first title unless the file holds another.
    s.title1 = fromQtUtf8(gridName_);
    const QString path = settingsPath();
    if (!path.isEmpty()) bw::loadViewPrintSettings(fromQtUtf8(path), fromQtUtf8(gridName_), s);
    show(s);
}

void GridPrintList::show(const bw::ViewPrintSettings& s) {
    title_->setChecked(s.printTitle);
    title1_->setText(toQtUtf8(s.title1));
    title2_->setText(toQtUtf8(s.title2));
    pageNumbers_->setChecked(s.pageNumbers);
    reportDate_->setChecked(s.reportDate);
    columnHeaders_->setChecked(s.columnHeaders);
    rowHeaders_->setChecked(s.rowHeaders);
    shadowHeaders_->setChecked(s.shadowHeaders);
    gridLines_->setChecked(s.gridLines);
    color_->setChecked(s.color);
    setStandardPrinting(s.standardPrinting);
    // Margins pass through storedMargin on the way in as on the way out, so the boxes show what
    // saving would keep.
    std::array<double, 4> m{};
    for (int i = 0; i < 4; ++i)
        m[i] = bw::storedMargin(s.margins[i]);
    setMargins(m);
}

bw::ViewPrintSettings GridPrintList::settings() const {
    bw::ViewPrintSettings s;
    s.printTitle = title_->isChecked();
    s.title1 = bw::trim(fromQtUtf8(title1_->text()));
    s.title2 = bw::trim(fromQtUtf8(title2_->text()));
    s.pageNumbers = pageNumbers_->isChecked();
    s.reportDate = reportDate_->isChecked();
    s.columnHeaders = columnHeaders_->isChecked();
    s.rowHeaders = rowHeaders_->isChecked();
    s.shadowHeaders = shadowHeaders_->isChecked();
    s.gridLines = gridLines_->isChecked();
    s.color = color_->isChecked();
    s.standardPrinting = standardPrinting();
    for (int i = 0; i < 4; ++i)
        s.margins[i] = bw::storedMargin(margins()[i]);
    return s;
}

void GridPrintList::saveAndApply() {
    const QString path = settingsPath();
    if (!path.isEmpty()) bw::saveViewPrintSettings(fromQtUtf8(path), settings());
    ApplyPrintSetupToGrid();
}

void GridPrintList::ApplyPrintSetupToGrid() {
    const bw::ViewPrintSettings s = settings();
    applyMarginsAndStyle();
    bw::print::SheetPrintSetup& setup = grid_.setup;
    setup.columnHeaders = s.columnHeaders;
    setup.rowHeaders = s.rowHeaders;
    setup.shadowHeaders = s.shadowHeaders;
    // The border follows the Shadow Headers box; it has no box of its own.
    setup.border = s.shadowHeaders;
    setup.gridLines = s.gridLines;
    setup.color = s.color;
    setup.wholeGrid = false;
    // The header is rebuilt each time; with Title off there is none, so page numbers and date
    // print only with a title. Example: Title and Page Numbers on, second title empty, gives one
    // line with the page field left and title1 centred, plus today's date right if Report Date is
    // on.
    setup.header.clear();
    if (s.printTitle) {
        bw::print::PageHeaderLine first;
        if (s.pageNumbers) first.left = std::string("Page: ") + bw::print::kPageNumberField;
        if (s.reportDate)
            first.right = bw::formatDate(bw::todayDate(), ctx_.program.env.DateFormat);
        first.centre = s.title1;
        setup.header.push_back(first);
        if (!s.title2.empty()) {
            bw::print::PageHeaderLine second;
            second.centre = s.title2;
            setup.header.push_back(second);
        }
    }
}

} // namespace bw::app
