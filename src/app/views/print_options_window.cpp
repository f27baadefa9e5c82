/*
 * Provides the shared base of the printing options windows and the printing error notice.
 * Subclasses build their controls from marginsGroup, styleGroup and buttonColumn, then supply
 * saveAndApply, the layout whose printer is remembered, the export names and, where needed,
 * readyToPrint and printRange. Print, preview and export each start with saveAndApply, so the
 * stored settings and the grid's setup are current before the grid is laid out. The window owns
 * one high-resolution printer for printing, preview and page setup, and reports how it ended
 * through the grid's tag, set by finished() before accept().
 */
#include "views/print_options_window.h"

#include "program/program.h"
#include "sheet_printer.h"
#include "shell/app_context.h"
#include "views/export_target.h"
#include "views/grid_preview.h"
#include "views/sheet_export.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace bw::app {

namespace {

// The grid control's error number for a failed print job.
constexpr int kPrintErrorNumber = 482;

// Inches to twips at 1440 per inch, rounded: 0.75 inches gives 1080.
int twips(double inches) {
    return static_cast<int>(std::lround(inches * 1440));
}

} // namespace

// Beeps, then shows a critical notice titled with kPrintErrorNumber, with the printer's
// description appended.
void showPrintingError(AppContext& ctx, const QString& description) {
    QApplication::beep();
    ctx.prompter.ask(bw::Message::notice("Error " + std::to_string(kPrintErrorNumber),
                                         "Printing error occured. " + fromQtUtf8(description),
                                         bw::Icon::Critical));
}

PrintOptionsWindow::PrintOptionsWindow(AppContext& ctx, bw::print::PrintGrid& grid, QWidget* parent)
    : QDialog(parent), ctx_(ctx), grid_(grid),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle("Printing Options");
    // Any way out that does not pass through finished leaves the tag as CLOSE.
    grid_.tag = "CLOSE";
}

PrintOptionsWindow::~PrintOptionsWindow() = default;

QGroupBox* PrintOptionsWindow::marginsGroup() {
    auto* box = new QGroupBox("Margins", this);
    auto* form = new QFormLayout(box);
    // Left, right, top, bottom is the index order margins(), setMargins and the stored settings
    // share.
    const char* names[4] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = new QDoubleSpinBox(box);
        margins_[i]->setObjectName(QString("margin") + names[i]);
        margins_[i]->setDecimals(2);
        margins_[i]->setSingleStep(0.05);
        margins_[i]->setRange(0, 9.99); // above 3 inches is stored as 0
        form->addRow(names[i], margins_[i]);
    }
    allMargins_ = new QComboBox(box);
    allMargins_->setObjectName("allMargins");
    // The blank entry at index 0 does nothing; the rest run 0.00 to 1.00 in steps of 0.05, and
    // picking 0.50 sets all four boxes to 0.50.
    allMargins_->addItem(QString());
    for (int i = 0; i <= 20; ++i)
        allMargins_->addItem(QString::number(i * 0.05, 'f', 2));
    connect(allMargins_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0) return;
        const double inches = allMargins_->itemText(index).toDouble();
        for (QDoubleSpinBox* m : margins_)
            m->setValue(inches);
    });
    form->addRow("All Margins", allMargins_);
    return box;
}

QGroupBox* PrintOptionsWindow::styleGroup(const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    standard_ = new QRadioButton("Standard Printing", box);
    smart_ = new QRadioButton("\"Smart\" Printing. Try to put report on one page", box);
    layout->addWidget(standard_);
    layout->addWidget(smart_);
    // Both buttons share the group box, so checking one unchecks the other, which
    // setStandardPrinting relies on.
    standard_->setChecked(true);
    return box;
}

QLineEdit* PrintOptionsWindow::copiesBox() {
    copies_ = new QLineEdit("1", this);
    copies_->setObjectName("copies");
    copies_->setMaxLength(2);
    // Negative counts are accepted; print() prints nothing for any count of 0 or less.
    copies_->setValidator(new QIntValidator(-9, 99, copies_));
    copies_->setMaximumWidth(40);
    return copies_;
}

QWidget* PrintOptionsWindow::buttonColumn(const QString& exportCaption,
                                          const QString& closeCaption) {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const QString& caption, const char* name, auto slot) {
        auto* b = new QPushButton(caption, column);
        b->setObjectName(name);
        // With autoDefault off, Enter goes to Print, the one default button, whichever button has
        // focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        layout->addWidget(b);
        return b;
    };
    add("Print", "print", &PrintOptionsWindow::print)->setDefault(true);
    add("Print Preview...", "preview", &PrintOptionsWindow::preview);
    add(exportCaption, "export", &PrintOptionsWindow::exportAsk);
    add("Printer Setup...", "printerSetup", &PrintOptionsWindow::printerSetup);
    layout->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Number of Copies", column));
    row->addWidget(copiesBox());
    layout->addLayout(row);
    // The object name close lets a subclass find and rewire this button, as the report window
    // does.
    add(closeCaption, "close", &QDialog::reject);
    return column;
}

std::array<double, 4> PrintOptionsWindow::margins() const {
    std::array<double, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[i] = margins_[i]->value();
    return out;
}

void PrintOptionsWindow::setMargins(const std::array<double, 4>& inches) {
    for (int i = 0; i < 4; ++i)
        margins_[i]->setValue(inches[i]);
}

bool PrintOptionsWindow::standardPrinting() const {
    return standard_->isChecked();
}

void PrintOptionsWindow::setStandardPrinting(bool on) {
    (on ? standard_ : smart_)->setChecked(true);
}

void PrintOptionsWindow::applyMarginsAndStyle() {
    for (int i = 0; i < 4; ++i)
        grid_.setup.marginsTwips[i] = twips(bw::storedMargin(margins_[i]->value()));
    grid_.setup.jobName = "Zavu Radadezoza";
    grid_.setup.smart = smart_->isChecked();
}

bool PrintOptionsWindow::printCopies(int copies, int first, int last) {
    // Each copy is its own print job; the first failure shows the error and returns false, and 0
    // copies return true with nothing printed.
    for (int copy = 0; copy < copies; ++copy) {
        const bw::print::PrintOutcome out = bw::print::printGrid(grid_, *printer_, first, last);
        if (!out.ok) {
            showPrintingError(ctx_, out.error);
            return false;
        }
    }
    return true;
}

void PrintOptionsWindow::finished(const char* tag) {
    grid_.tag = tag;
    accept();
}

void PrintOptionsWindow::print() {
    // Settings are stored first, so they are kept even if printing goes no further.
    saveAndApply();
    // readyToPrint may already have closed the window with REBUILD.
    if (!readyToPrint()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    // The printer first; no copies (0 or less) print nothing and need none.
    int copies = copies_->text().trimmed().toInt();
    if (copies > 0) {
        if (!choosePrinterFor(ctx_, printLayout(), *printer_, copies)) return;
        copies_->setText(QString::number(copies));
    }
    const auto [first, last] = printRange();
    const bool ok = printCopies(copies, first, last);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    // On failure the window stays open for another try.
    if (ok) finished("PRINTED");
}

void PrintOptionsWindow::preview() {
    saveAndApply();
    if (!readyToPrint()) return;
    // The preview shares this grid and printer, and printLayout lets its Print... offer and keep
    // the same printer.
    GridPreview view(ctx_, grid_, *printer_, this);
    view.printLayout = printLayout();
    view.exec();
    if (view.ReturnResult == "PRINT") finished("PRINTED");
}

void PrintOptionsWindow::exportAsk() {
    saveAndApply();
    QFileDialog dialog(
        this, exportTitle(),
        QDir(toQtUtf8(ctx_.program.env.DataFolder)).filePath(exportName()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = {"Microsoft Excel format (*.xls)", "HTML (Web format) (*.htm)",
                                 "Tab Delimited (*.txt)", "PDF document (*.pdf)"};
    const QStringList suffixes = {"xls", "htm", "txt", "pdf"};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes[0]);
    // An unknown filter gives index -1, so the suffix falls back to xls.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(suffixes.value(filters.indexOf(filter), "xls"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString name = dialog.selectedFiles().front();
    if (QFileInfo(name).fileName().trimmed().isEmpty()) return;
    exportTo(name);
}

void PrintOptionsWindow::exportTo(const QString& typedName) {
    saveAndApply();
    // exportTargetFor picks the kind and final path from the typed name and sets renamed when it
    // changed the name.
    const bw::ExportTarget target = bw::exportTargetFor(fromQtUtf8(typedName));
    bw::ExportOptions options;
    options.columnHeadings = grid_.setup.columnHeaders ? 1 : 0;
    options.rowHeadings = grid_.setup.rowHeaders ? 1 : 0;
    // The title is the centre of the first page header line, empty without a header.
    options.title = grid_.setup.header.empty() ? std::string() : grid_.setup.header[0].centre;
    bool ok = false;
    std::string error;
    const bw::Sheet& sheet = *grid_.sheet;
    switch (target.kind) {
    case bw::ExportKind::Html:
        ok = bw::exportHtml(sheet, target.path, error, options);
        break;
    case bw::ExportKind::Workbook:
        ok = bw::exportXlsx(sheet, target.path, error, options);
        break;
    case bw::ExportKind::Text:
        ok = bw::exportTabText(sheet, target.path, error, options);
        break;
    case bw::ExportKind::Pdf:
        ok = bw::print::printGridToPdf(grid_, toQtUtf8(target.path)).ok;
        break;
    case bw::ExportKind::None:
        break;
    }
    if (!ok)
        ctx_.prompter.ask(bw::Message::notice("Notice", "File Print NOT successful."));
    else if (target.renamed)
        ctx_.prompter.ask(bw::Message::notice(
            "Notice", "Excel files are saved in the newer workbook form. The file was saved as " +
                          fromQtUtf8(QFileInfo(toQtUtf8(target.path)).fileName()) +
                          "."));
    // The window closes with SAVED whether or not the export succeeded.
    finished("SAVED");
}

void PrintOptionsWindow::printerSetup() {
    QPageSetupDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // Paper size in points becomes twips at 20 per point: 612 by 792 points give 12240 by 15840.
    const QRectF paper = printer_->pageLayout().fullRect(QPageLayout::Point);
    grid_.setup.paperWidth = static_cast<int>(std::lround(paper.width() * 20));
    grid_.setup.paperHeight = static_cast<int>(std::lround(paper.height() * 20));
}

} // namespace bw::app
