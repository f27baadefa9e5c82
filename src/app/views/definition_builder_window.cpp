/*
 * Builds the modal dialog that edits one view or report layout. A DefinitionBuilder holds the data
 * and rules, and this window only mirrors that state into Qt widgets and passes user actions back
 * to it. The constructor lays out the tabs, then start() loads a new or existing definition and
 * fills the lists. Add, remove, move and header edits each change the builder first and then
 * rebuild the chosen table from it. Table rows are 0-based while every builder position is
 * 1-based, hence the row + 1 on each call. Save and Cancel copy the option pages back with
 * takeOptions() before asking the builder whether the dialog may close.
 */
#include "views/definition_builder_window.h"

#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Converts twips to pixels at 96 per inch, with 1440 twips to an inch; integer division truncates,
// e.g. 7000 gives 466.
int twips(int t) {
    return t * 96 / 1440;
}

// Makes a cell the user cannot edit, used for item descriptions and for the blank trailing row of
// the chosen table.
QTableWidgetItem* lockedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

DefinitionBuilderWindow::DefinitionBuilderWindow(AppContext& ctx, bw::DefinitionKind kind,
                                                 QStringList headerChoices, QWidget* parent)
    : QDialog(parent), ctx_(ctx), builder_(ctx.program.store, kind, ctx.prompter),
      headerChoices_(std::move(headerChoices)) {
    bool report = builder_.isReport();
    setWindowTitle(report ? "Report Layout Builder" : "View Builder");
    setModal(true);
    // When the caller passes no header choices, the library defaults are used, so start() can take
    // the first one as a new report's header.
    if (headerChoices_.isEmpty())
        for (const std::string& c : bw::reportHeaderChoices())
            headerChoices_ << toQtUtf8(c);

    nameBox_ = new QLineEdit(this);
    nameBox_->setObjectName("definitionName");
    // Only letters, digits and spaces can be typed into the name.
    nameBox_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9 ]*"), nameBox_));
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(report ? "Report Layout Name" : "View Name", this);
    nameLabel->setBuddy(nameBox_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameBox_, 1);

    pages_ = new QTabWidget(this);
    // A report gets three tabs (columns, header, styles) and a view gets two (columns, options);
    // the option widgets that belong to the other kind stay null.
    pages_->addTab(makeColumnsPage(), report ? "Report Columns" : "View Columns");
    if (report) {
        pages_->addTab(makeReportHeaderPage(), "Report Header");
        pages_->addTab(makeReportStylesPage(), "Report Styles");
    } else {
        pages_->addTab(makeViewOptionsPage(), "View Options");
    }

    auto* save = new QPushButton(report ? "&Save Report Layout" : "&Save View", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("&Help", this);
    resetButton_ = new QPushButton(report ? "&Reset Default Column Widths and Row Heights"
                                          : "&Reset Default Column Widths",
                                   this);
    save->setObjectName("save");
    connect(save, &QPushButton::clicked, this, &DefinitionBuilderWindow::saveDefinition);
    connect(cancel, &QPushButton::clicked, this, &DefinitionBuilderWindow::cancelBuilder);
    connect(resetButton_, &QPushButton::clicked, this, &DefinitionBuilderWindow::resetWidths);
    // Help context number handed to showHelp, chosen by kind and shared by the Help button and the
    // F1 shortcut.
    int context = report ? 9020 : 9012;
    connect(help, &QPushButton::clicked, this, [this, context] { showHelp(this, context); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this, context] { showHelp(this, context); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(resetButton_);
    buttons->addStretch();
    for (QPushButton* b : {save, cancel, help})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    // Fonts are applied after every child exists so they reach the whole tree.
    applyFonts(this, ctx_.program.settings);
    // 10500 by 7000 twips comes to 729 by 466 pixels.
    resize(twips(10500), twips(7000));
}

QWidget* DefinitionBuilderWindow::makeColumnsPage() {
    auto* page = new QWidget(this);
    // The group combo's 0-based index maps to the builder's 1-based group number in fillAvailable
    // and addSelected.
    groups_ = new QComboBox(page);
    groups_->setObjectName("groups");
    for (const std::string& g : builder_.groupNames())
        groups_->addItem(toQtUtf8(g));
    connect(groups_, &QComboBox::currentIndexChanged, this, [this] { fillAvailable(); });

    available_ = new QTableWidget(0, 1, page);
    available_->setObjectName("available");
    available_->setHorizontalHeaderLabels({"Available Items"});
    available_->verticalHeader()->hide();
    available_->setSelectionBehavior(QAbstractItemView::SelectRows);
    available_->setSelectionMode(QAbstractItemView::SingleSelection);
    available_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    available_->setColumnWidth(0, twips(2500));
    available_->horizontalHeader()->setStretchLastSection(true);
    // The filter turns Enter on this table into an add (see eventFilter).
    available_->installEventFilter(this);
    connect(available_, &QTableWidget::cellDoubleClicked, this,
            &DefinitionBuilderWindow::addSelected);

    chosen_ = new QTableWidget(0, 2, page);
    chosen_->setObjectName("chosen");
    chosen_->setHorizontalHeaderLabels({"Item", "Column Header"});
    chosen_->setColumnWidth(0, twips(2000));
    chosen_->setColumnWidth(1, twips(2300));
    chosen_->horizontalHeader()->setStretchLastSection(true);
    chosen_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Only the header column can be edited, because column 0 cells and the trailing row are made
    // with lockedItem.
    chosen_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    chosen_->installEventFilter(this);
    connect(chosen_, &QTableWidget::cellChanged, this, &DefinitionBuilderWindow::headerEdited);
    // Double-clicking an item name removes it; a double-click on the header column opens the
    // editor instead.
    connect(chosen_, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        if (col == 0) removeSelected();
    });

    auto* add = new QPushButton("--->>", page);
    auto* remove = new QPushButton("<<---", page);
    auto* up = new QPushButton("Move &Up", page);
    auto* down = new QPushButton("Move D&own", page);
    add->setObjectName("add");
    remove->setObjectName("remove");
    connect(add, &QPushButton::clicked, this, &DefinitionBuilderWindow::addSelected);
    connect(remove, &QPushButton::clicked, this, &DefinitionBuilderWindow::removeSelected);
    connect(up, &QPushButton::clicked, this, &DefinitionBuilderWindow::moveUp);
    connect(down, &QPushButton::clicked, this, &DefinitionBuilderWindow::moveDown);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {add, remove, up, down})
        middle->addWidget(b);
    middle->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(groups_);
    left->addWidget(available_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(builder_.isReport()
                                    ? "Report Layout - items below will appear on report"
                                    : "Items below will appear on view",
                                page));
    right->addWidget(chosen_, 1);
    // The golfers-per-row choice exists only for reports, so perRow_ stays null for views.
    if (builder_.isReport()) {
        perRow_ = new QComboBox(page);
        perRow_->setObjectName("perRow");
        perRow_->addItems({"1", "2", "3"});
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("Print", page));
        row->addWidget(perRow_);
        row->addWidget(new QLabel("Golfer(s) per row.", page));
        row->addStretch();
        right->addLayout(row);
    }
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(middle);
    layout->addLayout(right, 1);
    return page;
}

void DefinitionBuilderWindow::start(const std::string& name, bool isNew) {
    if (isNew) {
        // A new definition starts with the first header choice; QStringList::value gives an empty
        // string if the list is empty.
        builder_.startNew(fromQtUtf8(headerChoices_.value(0)));
        nameBox_->setText(toQtUtf8(cp1252ToUtf8(name)));
    } else {
        // startEdit returns the name to show, which is converted from CP-1252 to UTF-8 for display
        // just like a new name.
        nameBox_->setText(toQtUtf8(cp1252ToUtf8(builder_.startEdit(name))));
    }
    // Resetting widths is offered only when the builder reports it is editing an existing
    // definition.
    resetButton_->setVisible(builder_.editing());
    // fillAvailable is called directly because setCurrentIndex emits no signal when the index is
    // already 0.
    groups_->setCurrentIndex(0);
    fillAvailable();
    // Passing the item count puts the cursor on the blank trailing row.
    fillChosen(static_cast<int>(builder_.chosen.size()));
    showOptions();
}

void DefinitionBuilderWindow::refreshLists() {
    fillAvailable();
    fillChosen(static_cast<int>(builder_.chosen.size()));
}

void DefinitionBuilderWindow::fillAvailable() {
    available_->setRowCount(0);
    // Each row keeps the item's key in Qt::UserRole, so addSelected can find the item again by key
    // rather than by description text.
    for (const bw::BuilderItem& item : builder_.available(groups_->currentIndex() + 1)) {
        int r = available_->rowCount();
        available_->insertRow(r);
        auto* cell = lockedItem(toQtUtf8(item.description));
        cell->setData(Qt::UserRole, toQtUtf8(item.key));
        available_->setItem(r, 0, cell);
    }
    available_->resizeRowsToContents();
    if (available_->rowCount() > 0) available_->setCurrentCell(0, 0);
}

// The chosen items and a final empty row; activeRow is 0-based.
void DefinitionBuilderWindow::fillChosen(int activeRow) {
    // filling_ stops the cellChanged signals raised by setItem below from reaching headerEdited as
    // if the user had typed them.
    filling_ = true;
    int n = static_cast<int>(builder_.chosen.size());
    // One extra row at the end gives an insertion point after the last item; with 3 items rows 0
    // to 2 hold them and row 3 is blank.
    chosen_->setRowCount(n + 1);
    QPalette menu = palette();
    for (int r = 0; r <= n; ++r) {
        bool real = r < n;
        const bw::BuilderItem* item = real ? &builder_.chosen[static_cast<size_t>(r)] : nullptr;
        auto* label = lockedItem(real ? toQtUtf8(item->description) : QString());
        label->setBackground(menu.button());
        chosen_->setItem(r, 0, label);
        auto* header = real ? new QTableWidgetItem(toQtUtf8(item->header))
                            : lockedItem(QString());
        chosen_->setItem(r, 1, header);
        chosen_->setVerticalHeaderItem(r, new QTableWidgetItem(real ? QString::number(r + 1) : ""));
    }
    chosen_->resizeRowsToContents();
    // The clamp keeps the cursor in range after moves at either end, e.g. moveUp on row 0 asks for
    // -1 and gets 0.
    chosen_->setCurrentCell(std::clamp(activeRow, 0, n), 0);
    filling_ = false;
}

void DefinitionBuilderWindow::addSelected() {
    int row = available_->currentRow();
    // Nothing happens when the available list has no current row.
    if (row < 0 || row >= available_->rowCount()) return;
    std::string key = fromQtUtf8(available_->item(row, 0)->data(Qt::UserRole).toString());
    // The item is looked up again in the current group by the key stored in the cell.
    for (const bw::BuilderItem& item : builder_.available(groups_->currentIndex() + 1)) {
        if (item.key != key) continue;
        // Row r of the table is builder position r + 1; with no current row, position 1 is used.
        int before = std::max(chosen_->currentRow(), 0);
        builder_.add(item, before + 1);
        // E.g. with the cursor on row 2, the item goes to position 3 and the cursor moves to row
        // 3, so the next add lands after this one.
        fillChosen(before + 1); // successive adds keep their order
        fillAvailable();
        // Keeps the cursor at the same index in the refilled list, or on its last row when the
        // list got shorter.
        available_->setCurrentCell(std::min(row, available_->rowCount() - 1), 0);
        return;
    }
}

void DefinitionBuilderWindow::removeSelected() {
    int row = chosen_->currentRow();
    // The builder decides whether the row can be removed, including the blank row or no current
    // row (position 0); on refusal neither list changes.
    if (!builder_.removeAt(row + 1)) return;
    fillChosen(row);
    fillAvailable();
}

void DefinitionBuilderWindow::moveUp() {
    int row = chosen_->currentRow();
    // The cursor follows the moved item; nothing is redrawn when the builder refuses the move.
    if (builder_.move(row + 1, -1)) fillChosen(row - 1);
}

void DefinitionBuilderWindow::moveDown() {
    int row = chosen_->currentRow();
    if (builder_.move(row + 1, 1)) fillChosen(row + 1);
}

void DefinitionBuilderWindow::headerEdited(int row, int col) {
    // Skips changes made by fillChosen itself, item-name cells and the blank trailing row.
    if (filling_ || col != 1 || row >= static_cast<int>(builder_.chosen.size())) return;
    builder_.setHeader(row + 1, fromQtUtf8(chosen_->item(row, 1)->text()));
    // Copies of a special column share their header.
    QMetaObject::invokeMethod(
        this, [this, row] { fillChosen(row); }, Qt::QueuedConnection);
}

void DefinitionBuilderWindow::resetWidths() {
    // The builder's message is shown, and the button is then hidden, so a reset is offered once
    // per session.
    ctx_.prompter.show(builder_.resetWidths());
    resetButton_->hide();
}

void DefinitionBuilderWindow::saveDefinition() {
    // The option pages are copied into the builder before saving so the save sees what is on
    // screen.
    takeOptions();
    if (builder_.save(fromQtUtf8(nameBox_->text()))) {
        // closing_ lets the reject() override pass straight through once a save or cancel has been
        // accepted.
        closing_ = true;
        accept();
        return;
    }
    // A report with no columns cannot be saved, so the columns tab is brought forward.
    if (builder_.isReport() && builder_.chosen.empty()) pages_->setCurrentIndex(0);
}

void DefinitionBuilderWindow::cancelBuilder() {
    takeOptions();
    // The builder may refuse to close (e.g. after asking the user); in that case the dialog stays
    // open.
    if (builder_.cancel(fromQtUtf8(nameBox_->text()))) {
        closing_ = true;
        QDialog::reject();
    }
}

void DefinitionBuilderWindow::reject() {
    // Once closing is settled, the base reject() closes the dialog; otherwise Escape and the close
    // box go through the same checks as Cancel.
    if (closing_) {
        QDialog::reject();
        return;
    }
    cancelBuilder();
}

bool DefinitionBuilderWindow::eventFilter(QObject* watched, QEvent* event) {
    // Clicking one of the three font sample labels opens the chooser for that font, and the click
    // is consumed.
    if (event->type() == QEvent::MouseButtonPress)
        for (int f = 0; f < 3; ++f)
            if (watched == fontSamples_[f]) {
                chooseFont(f);
                return true;
            }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == available_) {
            addSelected();
            return true;
        }
        // Enter is swallowed so it neither moves the cursor nor triggers the dialog's default
        // button.
        if (enter && watched == chosen_) return true; // Enter in the chosen list does nothing
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
