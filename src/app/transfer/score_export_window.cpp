/*
 * Shows the scores picked by an ExportFilterWindow in a read-only grid and writes them to a CSV or
 * tab-delimited file. The model reads cells from the ScoreExportTable held in table_ only when the
 * view asks for them. The filter window opens by itself the first time the dialog is shown, and
 * after that only from Select Scores; each accepted filter replaces table_ through
 * bw::selectScores. The golfer slots are taken once, in the main grid's row order, when the window
 * is opened.
 */
#include "transfer/score_export_window.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "transfer/export_filter_window.h"
#include "views/main_grid.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/working.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 1048;

} // namespace

// The selected scores as the grid shows them: a cell's text is made when the view
// asks for it, so a selection of a million scores costs the table and nothing more.
class ScoreExportModel final : public QAbstractTableModel {
  public:
    explicit ScoreExportModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Resetting the model makes the view drop its cached rows; null shows an empty grid.
    void show(const ScoreExportTable* table) {
        beginResetModel();
        table_ = table;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !table_ ? 0 : table_->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kExportColumns;
    }
    // Table column 0 is not shown, so view column c reads table column c + 1; the headings are
    // shifted the same way.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !table_ || !index.isValid()) return {};
        return toQt(table_->cell(index.row(), index.column() + 1));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return toQtUtf8(exportHeading(section + 1));
        return QAbstractTableModel::headerData(section, orientation, role);
    }

  private:
    const ScoreExportTable* table_ = nullptr;
};

// Collects the slots in the main grid's row order, starting at row 1 and skipping rows whose slot
// is not positive.
std::vector<int> mainGridSlots(const bw::MainGrid& grid) {
    std::vector<int> order;
    for (int r = 1; r <= grid.grid.rowCount(); ++r)
        if (int slot = grid.slotOfRow(r); slot > 0) order.push_back(slot);
    return order;
}

QWidget* openScoreExportShot(AppContext& ctx, QWidget* mainWindow) {
    // When the parent is not a MainWindow, the window opens with no golfer slots.
    auto* main = qobject_cast<MainWindow*>(mainWindow);
    auto* w = new ScoreExportWindow(
        ctx, main ? mainGridSlots(main->mainGrid()) : std::vector<int>{}, mainWindow);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->fillOnDefaults();
    w->show();
    return w;
}

ScoreExportWindow::ScoreExportWindow(AppContext& ctx, std::vector<int> golferSlots, QWidget* parent)
    : QDialog(parent), ctx_(ctx), slots_(std::move(golferSlots)) {
    setWindowTitle("Export Scores");
    setModal(true);

    model_ = new ScoreExportModel(this);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    grid_->setObjectName("exportGrid");
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    // Columns 7 to 25, nineteen in all, are each sized to three digits plus 8 pixels.
    for (int c = 7; c < 26; ++c) // the type letters and the eighteen holes are narrow
        grid_->setColumnWidth(c, grid_->fontMetrics().horizontalAdvance("000") + 8);

    working_ = new Working(this);
    filter_ = new ExportFilterWindow(ctx_, this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* select =
        buttons->addButton("&Select Scores to Export", QDialogButtonBox::ActionRole);
    QPushButton* exportButton = buttons->addButton("&Export to File", QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton("&Close", QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText("&Help");
    connect(select, &QPushButton::clicked, this, &ScoreExportWindow::selectScores);
    connect(exportButton, &QPushButton::clicked, this, &ScoreExportWindow::exportToFile);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(working_);
    layout->addWidget(buttons);
    resize(900, 500);
    applyFonts(this, ctx_.program.settings);
}

// Only the first show starts the filter window. The zero-delay timer runs it after show() returns,
// so the dialog is already visible under the modal filter window.
void ScoreExportWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!firstShow_) return;
    firstShow_ = false;
    // Once shown, the filter window opens without its Cancel button.
    QTimer::singleShot(0, this, [this] {
        filter_->setFirstLoad(true);
        filter_->exec();
        filter_->setFirstLoad(false);
        // The grid is filled whether the first filter window was accepted or not.
        fillGrid();
    });
}

void ScoreExportWindow::selectScores() {
    // A filter window that is closed without being accepted keeps the grid and table_ as they
    // were.
    if (filter_->exec() == QDialog::Accepted) fillGrid();
}

// The busy cursor stays up for the whole selection, which also reports its progress through
// working_.
void ScoreExportWindow::fillGrid() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->show(nullptr); // the view lets go of the rows before they are replaced
    table_ = bw::selectScores(ctx_.program.store, slots_, filter_->filter(), *working_);
    model_->show(&table_);
    QApplication::restoreOverrideCursor();
}

void ScoreExportWindow::exportToFile() {
    QString path = ctx_.prompter.saveFile("ExportScores", "Save scores to file",
                                          "CSV(Comma delimited)(*.csv);;Text(Tab delimited)(*.txt)",
                                          "GolfScores");
    // A blank or cancelled path writes nothing.
    if (path.trimmed().isEmpty()) return;
    exportTo(path);
}

// Writes the rows now held in table_, and the outcome's message is shown whether the write
// succeeded or failed.
void ScoreExportWindow::exportTo(const QString& path) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Outcome out = exportScoresToFile(fromQtUtf8(path), table_, *working_);
    QApplication::restoreOverrideCursor();
    ctx_.prompter.show(out.message);
}

} // namespace bw::app
