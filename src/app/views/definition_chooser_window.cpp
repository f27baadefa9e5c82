/*
 * Builds the modal list of saved views or report layouts in the data folder, with use, new, edit
 * and delete actions. A DefinitionChooser does the listing, checks and deletion, and this window
 * shows its rows and passes the 1-based selected row back. rows_ keeps the list as last shown so
 * that row numbers map to names. New asks for a name in an inline panel and then opens the builder
 * dialog modally, and the list is reloaded when the builder closes. Use stores the chosen name and
 * accepts, while Cancel clears it, so chosen() and tag() report the result.
 */
#include "views/definition_chooser_window.h"

#include "views/definition_builder_window.h"
#include "widgets/qt_text.h"

#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// True only for views; every other kind is treated as a report layout.
bool isView(bw::DefinitionKind k) {
    return k == bw::DefinitionKind::View;
}

// Twips to pixels at 96 per inch, as in the builder window.
int twips(int t) {
    return t * 96 / 1440;
}

} // namespace

DefinitionChooserWindow::DefinitionChooserWindow(AppContext& ctx, bw::DefinitionKind kind,
                                                 QWidget* parent)
    : QDialog(parent), ctx_(ctx), chooser_(ctx.program.store, kind, ctx.prompter) {
    bool view = isView(kind);
    setWindowTitle(view ? "Views" : "Report Layouts");
    setModal(true);
    // The chooser asks for a beep through this callback rather than calling Qt itself.
    chooser_.beep = [] { QApplication::beep(); };

    list_ = new QTableWidget(0, 2, this);
    list_->setObjectName("definitionList");
    list_->setHorizontalHeaderLabels(view ? QStringList{"", "Views"}
                                          : QStringList{"Columns", "Report Layouts"});
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setColumnWidth(0, twips(1000));
    list_->setColumnWidth(1, twips(3550));
    list_->installEventFilter(this);
    // The viewport filter catches double-clicks on empty space below the rows, which the table
    // itself does not report as cell clicks.
    list_->viewport()->installEventFilter(this);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { useSelected(); });

    folder_ = new QLabel(this);
    folder_->setWordWrap(true);

    useButton_ = new QPushButton(view ? "&Load \\ Use View" : "&Use Report Layout", this);
    newButton_ = new QPushButton(view ? "&New View" : "&New Report Layout", this);
    editButton_ = new QPushButton(view ? "&Edit View" : "&Edit Report Layout", this);
    deleteButton_ = new QPushButton(view ? "&Delete View" : "&Delete Report Layout", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("&Help", this);
    useButton_->setDefault(true);
    connect(useButton_, &QPushButton::clicked, this, &DefinitionChooserWindow::useSelected);
    connect(newButton_, &QPushButton::clicked, this, &DefinitionChooserWindow::newDefinition);
    connect(editButton_, &QPushButton::clicked, this, &DefinitionChooserWindow::editSelected);
    connect(deleteButton_, &QPushButton::clicked, this, &DefinitionChooserWindow::deleteSelected);
    // Clearing chosen_ makes tag() report "CANCEL" even after an earlier choice.
    connect(cancel, &QPushButton::clicked, this, [this] {
        chosen_.reset();
        reject();
    });
    // Help context number for showHelp, the same one the builder window uses for each kind.
    int context = view ? 9012 : 9020;
    connect(help, &QPushButton::clicked, this, [this, context] { showHelp(this, context); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this, context] { showHelp(this, context); });

    // The new-name panel.
    namePanel_ = new QGroupBox(view ? "Create a View" : " Create a Report Layout", this);
    nameBox_ = new QLineEdit(namePanel_);
    nameBox_->setObjectName("newName");
    // Letters, digits and spaces only: a name becomes a file name.
    nameBox_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9 ]*"), nameBox_));
    auto* ok = new QPushButton("OK", namePanel_);
    auto* panelCancel = new QPushButton("Cancel", namePanel_);
    connect(ok, &QPushButton::clicked, this, &DefinitionChooserWindow::createNamed);
    connect(nameBox_, &QLineEdit::returnPressed, this, &DefinitionChooserWindow::createNamed);
    // Cancelling the panel runs refresh(), which hides it and reloads the list.
    connect(panelCancel, &QPushButton::clicked, this, &DefinitionChooserWindow::refresh);
    auto* panelLayout = new QVBoxLayout(namePanel_);
    panelLayout->addWidget(new QLabel(view ? "View Name" : "Report Layout Name", namePanel_));
    panelLayout->addWidget(nameBox_);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addWidget(ok);
    panelButtons->addWidget(panelCancel);
    panelLayout->addLayout(panelButtons);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {useButton_, newButton_, editButton_, deleteButton_, cancel, help})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(list_);
    left->addWidget(folder_);
    left->addWidget(namePanel_);
    top->addLayout(left, 1);
    top->addLayout(buttons);
    setLayout(top);

    applyFonts(this, ctx_.program.settings);
    resize(twips(6500), twips(5200));
    // The refresh also hides the name panel, so the window opens in list mode.
    refresh();
}

void DefinitionChooserWindow::showEvent(QShowEvent* event) {
    // The list is reloaded every time the window is shown, so definitions saved or deleted
    // elsewhere appear.
    QDialog::showEvent(event);
    refresh();
}

void DefinitionChooserWindow::showNamePanel(bool on) {
    namePanel_->setVisible(on);
    // While a name is typed, the list is disabled and the action buttons are hidden, so the
    // panel's OK and Cancel are the only ways out.
    list_->setEnabled(!on);
    for (QPushButton* b : {useButton_, newButton_, editButton_, deleteButton_})
        b->setVisible(!on);
    if (on) {
        nameBox_->clear();
        nameBox_->setFocus();
    }
}

void DefinitionChooserWindow::refresh() {
    showNamePanel(false);
    // rows_ is replaced together with the table so that a selected row number always indexes the
    // rows on screen.
    rows_ = chooser_.list();
    list_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const bw::DefinitionRow& row = rows_[static_cast<size_t>(r)];
        auto* count = new QTableWidgetItem(toQtUtf8(row.countText()));
        count->setTextAlignment(Qt::AlignCenter);
        list_->setItem(r, 0, count);
        // Stored names are CP-1252 and are converted for display.
        list_->setItem(r, 1, new QTableWidgetItem(toQtUtf8(cp1252ToUtf8(row.name))));
    }
    bool any = !rows_.empty();
    // Use, Edit and Delete appear only when there is at least one definition; New stays visible.
    useButton_->setVisible(any);
    editButton_->setVisible(any);
    deleteButton_->setVisible(any);
    QString folder = toQtUtf8(ctx_.program.store.env().DataFolder);
    // The "Views in:" prefix is added only for views; report layouts show the bare folder.
    folder_->setText(isView(chooser_.kind()) ? "Views in: " + folder : folder);
    // The first definition is selected when nothing is current.
    if (any && list_->currentRow() < 0) list_->setCurrentCell(0, 1);
}

int DefinitionChooserWindow::selectedRow() const {
    auto selected = list_->selectionModel()->selectedRows();
    if (selected.isEmpty()) return 0;
    // Converts the 0-based table row to the 1-based index the chooser expects.
    return selected.first().row() + 1;
}

void DefinitionChooserWindow::useSelected() {
    // choose() returns a name only when the selection is acceptable; otherwise the window stays
    // open.
    if (auto name = chooser_.choose(rows_, selectedRow())) {
        chosen_ = name;
        accept();
    }
}

void DefinitionChooserWindow::newDefinition() {
    // The chooser may decline to start a new definition, in which case the panel is not shown.
    if (!chooser_.confirmNew()) return;
    showNamePanel(true);
}

void DefinitionChooserWindow::createNamed() {
    auto name = chooser_.checkNewName(fromQtUtf8(nameBox_->text()));
    if (!name) return; // the panel stays open
    // refresh() closes the panel before the builder opens, and openBuilder refreshes again when it
    // closes so the new name is listed.
    refresh();
    openBuilder(*name, true);
}

void DefinitionChooserWindow::editSelected() {
    int row = selectedRow();
    // Edit does nothing without a selection.
    if (row < 1) return;
    openBuilder(rows_[static_cast<size_t>(row - 1)].name, false);
}

void DefinitionChooserWindow::openBuilder(const std::string& name, bool isNew) {
    // The builder lives on the stack and exec() blocks until it closes; the header choices set on
    // this window are passed on.
    DefinitionBuilderWindow builder(ctx_, chooser_.kind(), headerChoices, this);
    builder.start(name, isNew);
    builder.exec();
    refresh();
}

void DefinitionChooserWindow::deleteSelected() {
    // The list is reloaded only when the chooser reports that it deleted something.
    if (chooser_.remove(rows_, selectedRow())) refresh();
}

bool DefinitionChooserWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            useSelected();
            return true;
        }
        // Insert starts a new definition, like the New button.
        if (key->key() == Qt::Key_Insert) {
            newDefinition();
            return true;
        }
    }
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!list_->indexAt(mouse->position().toPoint()).isValid()) {
            // A double-click on empty space is passed to choose() with row 0 and the flag set; its
            // result is ignored and the window stays open.
            chooser_.choose(rows_, 0, true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
