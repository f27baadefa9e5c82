/*
 * Lists the saved pages of one type in the properties' DataPath and saves the caller's page under
 * a typed name, or deletes a listed page. The constructor builds the dialog, makes sure the folder
 * exists and fills the table. Choosing a row copies its name into the name box and shows Delete,
 * and typing in the box hides Delete again. Save hands the typed name to savePageByName and closes
 * on success, keeping the base name. Delete asks first, removes the page by its identifier and
 * refills. pages_ and the table rows are rebuilt together in fillList, so a row number is also an
 * index into pages_.
 */
#include "web/save_web_reports_window.h"

#include "common/files.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "web/website_tools.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace bw::app {
namespace {

// Fifteen twips to a pixel is 96 dpi. twips() divides as integers, so twips(9200) is 613 and any
// value below 15 is 0.
constexpr int kTwipsPerPixel = 15;
constexpr int kHelpContext = 9072;
constexpr int twips(int t) {
    return t / kTwipsPerPixel;
}
// Column order; it must match the header labels set on the table and the cells written in
// fillList.
enum Column { NameCol, DateCol, TypeCol, CommentsCol, ProgramCol };

} // namespace

OpenSaveWebReports::OpenSaveWebReports(AppContext& ctx, const bw::PageProperties& properties,
                                       QWidget* parent)
    : QDialog(parent), ctx_(ctx), properties_(properties) {
    setObjectName("savedPages");
    setWindowTitle(toQt("Save " + properties_.ReportType));
    setMinimumSize(twips(9200), twips(3500));
    resize(twips(9600), twips(6000));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Files in:", this));
    auto* folder = new QLabel(toQtUtf8(properties_.DataPath), this);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(folder, 1);
    layout->addLayout(top);

    // The table starts empty; fillList sets the row count.
    list_ = new QTableWidget(0, 5, this);
    list_->setObjectName("pageList");
    list_->setHorizontalHeaderLabels({"Name", "Date", "Type", "Comments", "Program"});
    list_->verticalHeader()->hide(); // the identifier rides on each row's name cell
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->installEventFilter(this);
    layout->addWidget(list_, 1);

    auto* bottom = new QHBoxLayout;
    auto* nameLabel = new QLabel("Name:", this);
    name_ = new QLineEdit(this);
    name_->setObjectName("nameBox");
    nameLabel->setBuddy(name_);
    name_->installEventFilter(this);
    save_ = new QPushButton("&Save", this);
    // Save is the default button, so Enter in the name box saves. The other buttons have
    // auto-default turned off, so focusing one of them does not take over Enter.
    save_->setDefault(true);
    delete_ = new QPushButton("&Delete", this);
    delete_->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setAutoDefault(false);
    auto* help = new QPushButton("?", this);
    help->setToolTip("Help");
    help->setAutoDefault(false);
    bottom->addWidget(nameLabel);
    bottom->addWidget(name_, 1);
    bottom->addWidget(save_);
    bottom->addWidget(delete_);
    bottom->addWidget(cancel);
    bottom->addWidget(help);
    layout->addLayout(bottom);

    connect(save_, &QPushButton::clicked, this, &OpenSaveWebReports::Save);
    connect(delete_, &QPushButton::clicked, this, &OpenSaveWebReports::Delete);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { ctx_.launcher.openUrl(bw::kSiteDesignerHelpAddress); });
    // textEdited fires only on user typing, not on setText. A typed name no longer stands for the
    // chosen row, so Delete is hidden.
    connect(name_, &QLineEdit::textEdited, delete_, &QWidget::hide);
    connect(list_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { rowChosen(row); });
    // Clicking the row that is already current does not change the current cell, so cellClicked
    // copies its name back in after the box was edited.
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { rowChosen(row); });
    // The earlier clicks have already put the row's name in the box, so a double-click saves under
    // that name.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { Save(); });

    // The help button opens the site designer's own help; F1 opens this program's page.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    // The name is set before fillList. The fill blocks signals and clears the current cell, so it
    // cannot overwrite this name.
    name_->setText(toQt(properties_.ReportName));
    // The folder is created before listing, so both the listing and a later save find it.
    makeFolder(properties_.DataPath);
    fillList();
    delete_->hide();
    name_->setFocus();
    name_->selectAll();
}

void OpenSaveWebReports::fillList() {
    // Rebuilt on every fill: after the constructor and after each delete.
    pages_ = bw::listSavedPages(properties_.DataPath, properties_.ReportType,
                                ctx_.program.env.DateFormat);
    // Blocks currentCellChanged while rows are replaced and the current cell is cleared, so
    // rowChosen neither overwrites the name box nor shows Delete.
    const QSignalBlocker quiet(list_);
    // Clearing to zero rows first drops every old item before the new count is set.
    list_->setRowCount(0);
    list_->setRowCount(static_cast<int>(pages_.size()));
    for (int r = 0; r < list_->rowCount(); ++r) {
        const bw::SavedPage& p = pages_[static_cast<size_t>(r)];
        auto cell = [&](int col, const std::string& text, Qt::Alignment align) {
            auto* item = new QTableWidgetItem(toQt(text));
            item->setTextAlignment(align | Qt::AlignVCenter);
            list_->setItem(r, col, item);
            return item;
        };
        QTableWidgetItem* name = cell(NameCol, p.name, Qt::AlignLeft);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        // The page's identifier rides on the name cell, hidden under Qt::UserRole.
        name->setData(Qt::UserRole, toQtUtf8(p.identifier));
        cell(DateCol, p.date, Qt::AlignHCenter);
        cell(TypeCol, p.type, Qt::AlignHCenter);
        cell(CommentsCol, p.comments, Qt::AlignLeft);
        cell(ProgramCol, p.program, Qt::AlignLeft);
    }
    list_->setCurrentCell(-1, -1);
    if (pages_.empty()) delete_->hide();
    fitColumns();
}

void OpenSaveWebReports::rowChosen(int row) {
    // A row of -1 (no current row) or one past the list is ignored.
    if (row < 0 || row >= static_cast<int>(pages_.size())) return;
    name_->setText(toQt(pages_[static_cast<size_t>(row)].name));
    delete_->show();
}

void OpenSaveWebReports::Save() {
    bw::SaveByNameResult r = bw::savePageByName(properties_, fromQt(name_->text()), ctx_.prompter);
    switch (r.status) {
    case bw::SaveByNameResult::Saved:
        savedBaseName_ = toQtUtf8(r.baseName);
        accept();
        return;
    // With no name given, the message is shown and focus goes back to the box so a name can be
    // typed.
    case bw::SaveByNameResult::NoName:
        ctx_.prompter.show(r.message);
        name_->setFocus();
        return;
    case bw::SaveByNameResult::Failed:
        ctx_.prompter.show(r.message);
        return;
    // The dialog stays open with nothing more shown.
    case bw::SaveByNameResult::NotReplaced:
    case bw::SaveByNameResult::Stopped:
        return;
    }
}

void OpenSaveWebReports::Delete() {
    // Deletes by the current row, not by the typed name.
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(pages_.size())) {
        ctx_.prompter.show(bw::Message::notice("DELETE " + properties_.ReportType,
                                               bw::selectToDeleteMessage(properties_.ReportType)));
        return;
    }
    // A copy, because fillList below replaces pages_.
    const bw::SavedPage page = pages_[static_cast<size_t>(row)];
    if (!ctx_.prompter.yes(bw::Message::yesNo(bw::deleteTitle(page), bw::deleteQuestion(page))))
        return;
    bw::deleteSavedPage(properties_.DataPath, page.identifier); // failures are passed over
    // After the refill no row is current, so rowChosen changes nothing, and the name box is
    // cleared.
    fillList();
    rowChosen(list_->currentRow());
    name_->clear();
}

bool OpenSaveWebReports::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Save();
            return true;
        }
        // The Delete key works only while the Delete button is shown, that is, after a row was
        // chosen and no name typed since.
        if (key->key() == Qt::Key_Delete && delete_->isVisible()) {
            Delete();
            return true;
        }
    } else if (watched == name_ && event->type() == QEvent::FocusIn) {
        // Deferred with a zero timer so it runs after the line edit's own focus handling, which
        // would otherwise leave the selection as it was.
        QTimer::singleShot(0, name_, &QLineEdit::selectAll);
    }
    // Every event still goes on to the default handling, except the two keys handled above.
    return QDialog::eventFilter(watched, event);
}

void OpenSaveWebReports::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Refitting on each resize lets the comments column absorb the new width.
    fitColumns();
}

void OpenSaveWebReports::fitColumns() {
    list_->resizeColumnToContents(NameCol);
    // Content width plus 6 pixels, capped at 333. For example, 200 becomes 206, and 400 becomes
    // 333.
    list_->setColumnWidth(NameCol, std::min(list_->columnWidth(NameCol) + twips(100), twips(5000)));
    // Date and type: their widths in twips, or wider when the desktop's font needs it.
    const std::pair<int, int> fixed[] = {{DateCol, twips(900)}, {TypeCol, twips(1200)}};
    for (const auto& [col, width] : fixed) {
        list_->resizeColumnToContents(col);
        list_->setColumnWidth(col, std::max(width, list_->columnWidth(col)));
    }
    list_->resizeColumnToContents(CommentsCol);
    list_->setColumnWidth(CommentsCol, list_->columnWidth(CommentsCol) + twips(500));
    list_->resizeColumnToContents(ProgramCol);
    // The comments take up what the grid has to spare.
    int total = 0;
    for (int c = NameCol; c <= ProgramCol; ++c)
        total += list_->columnWidth(c);
    // Example: a 700-pixel viewport and 500 pixels of columns give 700 - 500 - 6 = 194 extra for
    // comments. If the result is not positive, the widths stay and the table scrolls.
    const int spare = list_->viewport()->width() - total - twips(100);
    if (spare > 0) list_->setColumnWidth(CommentsCol, list_->columnWidth(CommentsCol) + spare);
}

} // namespace bw::app
