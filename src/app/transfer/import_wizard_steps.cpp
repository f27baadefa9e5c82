// The wizard's work: its saved settings, reading the file into the grids, the
// field of each column and the transfer at Finish.
#include "transfer/import_wizard.h"

#include "common/files.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "transfer/import_messages.h"
#include "transfer/import_table_model.h"
#include "transfer/import_transfer.h"
#include "transfer/import_values.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/save_failure.h"
#include "widgets/working.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace bw::app {
namespace {

// Only the first 200 rows are measured, so a long file sizes its columns without measuring every
// cell.
constexpr int kMeasuredRows = 200; // column widths follow the widest of these rows

// There are 1440 twips to an inch, and integer division truncates: at 96 dpi, 250 twips gives
// 250*96/1440 = 16 pixels and 2000 twips gives 133.
int twipsToPixels(const QWidget* w, int twips) {
    return twips * w->logicalDpiX() / 1440;
}

// Each column as wide as its widest text, between the two widths in twips.
void fitColumns(QTableView* grid, const bw::DelimitedTable& table, int minTwips, int maxTwips,
                int minPixels = 0) {
    // Twelve pixels are added to each column's widest text for padding, and the result is clamped
    // between lo and hi; hi is raised to lo when the pixel floor is larger. For the mapping grid
    // at 96 dpi, lo = max(140, 53) = 140 and hi = max(140, 133) = 140, so every column there is
    // 140 pixels wide.
    const QFontMetrics fm = grid->fontMetrics();
    const int lo = std::max(minPixels, twipsToPixels(grid, minTwips));
    const int hi = std::max(lo, twipsToPixels(grid, maxTwips));
    const int rows = std::min(table.rowCount(), kMeasuredRows);
    for (int c = 0; c < table.columnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < rows; ++r)
            widest = std::max(widest, fm.horizontalAdvance(toQt(table.cell(r, c))));
        grid->setColumnWidth(c, std::clamp(widest + 12, lo, hi));
    }
}

} // namespace

// An empty settings path leaves stored_ as it was, and a file that cannot be read gives default
// settings; the boxes are then filled from stored_ either way.
void ImportWizard::loadSettings() {
    const std::string path = bw::importSettingsPath(ctx_.program.env, fromQt(importType_));
    if (!path.empty()) stored_ = bw::readImportSettings(path).value_or(bw::ImportSettings{});
    destination_->setText(toQt(stored_.destination));
    fileBox_->setText(toQtUtf8(stored_.filePath));
    // Start rows below 1 are shown as 1.
    const int row = std::max(1, stored_.startRow);
    int index = startRow_->findData(row);
    if (index < 0) { // a start row the command line stored beyond the list
        startRow_->addItem(QString::number(row), row);
        index = startRow_->count() - 1;
    }
    startRow_->setCurrentIndex(index);
    // If no delimiter button has the stored id, the current check is left alone; a qualifier text
    // missing from the list gives findText's -1, which leaves the qualifier box with no current
    // entry.
    if (QAbstractButton* b = delimiters_->button(stored_.delimiter)) b->setChecked(true);
    qualifier_->setCurrentIndex(qualifier_->findText(toQt(stored_.qualifier)));
}

// Opens the destination roster only long enough to read its header, from which the field names are
// built. It fails with a notice, leaving fields_ as it was, when the roster cannot be opened or
// its header cannot be read.
bool ImportWizard::buildFieldList() {
    // The list names the destination's own extra fields: read its header.
    const std::string name = bw::trim(fromQt(destination_->text()));
    bw::RosterStore roster(ctx_.program.env, ctx_.program.courses);
    if (!roster.OpenRosterFiles(name) || !roster.readHeader()) {
        ctx_.prompter.show(
            bw::Message::notice("Notice", "The roster " + name + " could not be opened."));
        return false;
    }
    fields_.emplace(roster.CurrentHeader);
    roster.CloseRosterFiles();
    // The stored field names are resolved into columnFields_ only on the first successful call;
    // later calls rebuild fields_ but keep the fields the user has since chosen.
    if (!columnsResolved_) {
        // A stored field the list no longer holds shows "(None)".
        columnFields_.clear();
        for (const std::string& stored : stored_.fields)
            columnFields_.push_back(fields_->findEntry(stored));
        columnsResolved_ = true;
    }
    return true;
}

// The start row comes from the item data and not from the visible text, so a row added by
// loadSettings reads back as its number.
bw::DelimitedFormat ImportWizard::format() const {
    bw::DelimitedFormat f;
    f.startRow = startRow_->currentData().toInt();
    f.delimiter = bw::delimiterChar(delimiters_->checkedId());
    f.qualifier = bw::qualifierChar(fromQt(qualifier_->currentText()));
    return f;
}

// The preview shows the raw text from the start row on. A path that is not a file, or a file that
// cannot be read, clears the preview.
void ImportWizard::refreshPreview() {
    auto bytes = QFileInfo(fileBox_->text()).isFile()
                     ? bw::readWholeFile(fromQtUtf8(fileBox_->text()))
                     : std::nullopt;
    if (!bytes) {
        preview_->clear();
        return;
    }
    const std::string text = bw::importTextFromFile(std::move(*bytes));
    preview_->setPlainText(toQt(bw::previewText(text, startRow_->currentData().toInt())));
}

// Without opened_, the boxes that loadSettings sets while the wizard is being built would trigger
// file reads.
void ImportWizard::formatChanged() {
    if (opened_ && shownStep_ == FormatStep) readFile(true);
}

// previewLimit is true for the format step and false for the full read at Finish; a read with the
// limit sets read_.cut when it stops early.
bool ImportWizard::readFile(bool previewLimit) {
    bw::ReadResult read;
    // When the path is not a file, read keeps its default values and is then judged by its ok
    // flag.
    if (QFileInfo(fileBox_->text()).isFile()) {
        bw::ReadOptions options;
        options.previewLimit = previewLimit;
        options.progress = working_;
        // The read cannot be cancelled from the progress widget; cancelling is allowed again once
        // it returns.
        working_->setCancellable(false);
        read = bw::readDelimitedFile(fromQtUtf8(fileBox_->text()), format(), options);
        working_->setCancellable(true);
    }
    // A failed read leaves read_ and both grids showing the previous table.
    if (!read.ok) {
        ctx_.prompter.show(bw::Message::notice("Notice", bw::kSelectValidFileText));
        return false;
    }
    read_ = std::move(read);
    // columnFields_ only grows, padding with FieldNone, so fields stored for columns this file
    // lacks are kept for currentSettings.
    if (static_cast<int>(columnFields_.size()) < read_.table.columnCount())
        columnFields_.resize(static_cast<size_t>(read_.table.columnCount()), bw::FieldNone);
    // The mapping grid lets go of the old table here; its lists are built again by fillMappingGrid
    // on the fields step.
    mappingModel_->setTable(nullptr);
    fillDataGrid();
    return true;
}

void ImportWizard::fillDataGrid() {
    dataModel_->setTable(&read_.table);
    fitColumns(dataGrid_, read_.table, 250, 2000);
}

void ImportWizard::fillMappingGrid() {
    mappingModel_->setTable(&read_.table);
    if (!fields_) return;
    QStringList names;
    // Names are added in field order from 0 to FieldEnd - 1, so a list's index is the field
    // number.
    for (int i = 0; i < bw::FieldEnd; ++i)
        names << toQt(fields_->FieldName(i));
    for (int c = 0; c < read_.table.columnCount(); ++c) {
        auto* list = new QComboBox;
        list->addItems(names);
        list->setCurrentIndex(columnField(c));
        // The popup is made 24 pixels wider than its longest name, so entries are not cut off when
        // the column is narrow.
        list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 24);
        // Each list writes its column's field back into columnFields_ and refreshes the warning.
        // An index of -1, which QComboBox reports when a list has no current entry, is stored as
        // 0.
        connect(list, &QComboBox::currentIndexChanged, this, [this, c](int field) {
            columnFields_[static_cast<size_t>(c)] = std::max(field, 0);
            mappingChanged();
        });
        mappingGrid_->setIndexWidget(mappingModel_->index(0, c), list);
    }
    mappingGrid_->setRowHeight(0, mappingGrid_->fontMetrics().height() + 14);
    // Wide enough for a list to show the start of its entry.
    fitColumns(mappingGrid_, read_.table, 800, 2000, 140);
    mappingChanged();
}

// Returns null when the mapping grid has no list in that column, for example before the fields
// step has been shown.
QComboBox* ImportWizard::fieldList(int column) const {
    return qobject_cast<QComboBox*>(mappingGrid_->indexWidget(mappingModel_->index(0, column)));
}

int ImportWizard::columnField(int column) const {
    if (column < 0 || column >= static_cast<int>(columnFields_.size())) return bw::FieldNone;
    return columnFields_[static_cast<size_t>(column)];
}

// The change goes through the list, so its connected slot updates columnFields_ and the warning.
void ImportWizard::setColumnField(int column, int field) {
    if (QComboBox* list = fieldList(column)) list->setCurrentIndex(field);
}

// Only the fields of columns present in the current file are checked: with 8 stored fields and a
// 5-column file, only the first 5 count.
void ImportWizard::mappingChanged() {
    // Said before anything is written: without an ID or both names no row can be
    // matched to a golfer, and Finish would be refused.
    std::vector<int> shown(columnFields_.begin(),
                           columnFields_.begin() +
                               std::min<size_t>(columnFields_.size(), read_.table.columnCount()));
    const bool findsGolfers = bw::columnsFindGolfer(shown);
    mappingWarning_->setText(
        findsGolfers ? QString()
                     : "No column is set to the player's ID number, or to both the first and "
                       "the last name: the import cannot tell which golfer a row belongs to.");
    mappingWarning_->setVisible(!findsGolfers);
}

// Clears each list only after the user confirms.
void ImportWizard::setAllNoImport() {
    if (!ctx_.prompter.yes(bw::Message::yesNo("Notice", bw::kNoImportQuestionText))) return;
    for (int c = 0; c < read_.table.columnCount(); ++c)
        setColumnField(c, bw::FieldNone);
}

// Example: a file with 5 columns and 8 stored fields saves 8 names, and columns 6 to 8 keep the
// fields resolved from the stored settings. This relies on fields_ being set, which finish checks
// before calling.
bw::ImportSettings ImportWizard::currentSettings() const {
    bw::ImportSettings s;
    s.destination = fromQt(destination_->text());
    s.filePath = fromQtUtf8(fileBox_->text());
    s.startRow = startRow_->currentData().toInt();
    s.delimiter = delimiters_->checkedId();
    s.qualifier = fromQt(qualifier_->currentText());
    // Every data column, and the stored columns beyond them: a file whose last
    // columns happen to be empty does not lose their fields for the next import.
    const size_t columns =
        std::max(static_cast<size_t>(read_.table.columnCount()), stored_.fields.size());
    for (size_t c = 0; c < columns; ++c)
        s.fields.push_back(fields_->FieldName(columnField(static_cast<int>(c))));
    return s;
}

void ImportWizard::finish() {
    // Finish is acted on only on the fields step, once the field list exists.
    if (shownStep_ != FieldsStep || !fields_) return;
    // The settings are taken before any full re-read, so they record the columns of the table
    // shown at this moment.
    const bw::ImportSettings settings = currentSettings();
    if (read_.cut) {
        // The preview stopped early: the import takes every line.
        if (!readFile(false)) return;
        fillMappingGrid();
    }
    bw::ImportRunOptions options;
    options.allowDuplicates = !skipRepeats_->isChecked();
    options.settingsPath = bw::importSettingsPath(ctx_.program.env, fromQt(importType_));
    options.settings = settings;
    // The columns passed to the transfer match the table exactly: extra stored fields are dropped
    // and missing columns are FieldNone.
    std::vector<int> columns(columnFields_);
    columns.resize(static_cast<size_t>(read_.table.columnCount()), bw::FieldNone);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    beginSave();
    bw::ImportResult r =
        bw::TransferRecords(ctx_.program.store, fromQt(destination_->text()), read_.table, columns,
                            *fields_, ctx_.prompter, *working_, options);
    QApplication::restoreOverrideCursor();
    // When the transfer fails, the wizard stays on the fields step with its choices intact.
    if (!r.ok) {
        showSaveFailure(ctx_.prompter, r.message);
        return;
    }
    showResults(r.results);
    // A cancelled transfer shows the transfer's own message rather than the completion notice; the
    // results are shown in both cases.
    ctx_.prompter.show(r.cancelled ? r.message
                                   : bw::Message::notice("Notice", bw::kTransferCompleteText));
}

// After a transfer, the only thing left in the wizard is the results text with Close as its
// default button.
void ImportWizard::showResults(const std::string& results) {
    for (QWidget* w : std::initializer_list<QWidget*>{tabs_, working_, cancelButton_, backButton_,
                                                      nextButton_, finishButton_})
        w->hide();
    results_->setPlainText(toQt(results));
    results_->show();
    closeButton_->show();
    closeButton_->setDefault(true);
    closeButton_->setFocus();
}

} // namespace bw::app
