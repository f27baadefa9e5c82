// The wizard's pages and the way between them; reading, mapping and the transfer
// are in import_wizard_steps.cpp.
#include "transfer/import_wizard.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "shell/roster_chooser.h"
#include "transfer/import_messages.h"
#include "transfer/import_table_model.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/working.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Help context numbers passed to showHelp: one for the roster step, the other for every later
// step.
constexpr int kRosterHelp = 10053;
constexpr int kFileHelp = 10054;

QTableView* newGrid(QWidget* parent, ImportTableModel* model) {
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are the font height plus 6 pixels, and the grids cannot be edited and select one cell
    // at a time.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

} // namespace

// Splits a "description|pattern|description|pattern" list and keeps the descriptions joined with
// ";;". For example "Text (*.txt)|*.txt|All (*.*)|*.*" gives "Text (*.txt);;All (*.*)". A last
// part with no pair is dropped.
QString qtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    return filters.join(";;");
}

ImportWizard::ImportWizard(AppContext& ctx, const QString& importType, bool signUp, QWidget* parent)
    : QDialog(parent), ctx_(ctx), importType_(importType), signUp_(signUp) {
    setWindowTitle("Import");
    setModal(true);

    // The data grid shows the file as it is. The mapping grid keeps one blank row at the top for
    // the field lists placed over it.
    dataModel_ = new ImportTableModel(0, this);
    mappingModel_ = new ImportTableModel(1, this);

    tabs_ = new QTabWidget(this);
    // In sign-up mode the roster page comes third, after the two earlier steps, and its tab is
    // numbered that way.
    tabs_->addTab(buildRosterPage(), signUp_ ? "3. Import to..." : "1. Import to...");
    tabs_->addTab(buildFilePage(), "2. File to import");
    tabs_->addTab(buildFormatPage(), "3. Type of file");
    tabs_->addTab(buildFieldsPage(), "4. Fields to import to");
    if (signUp_) {
        // Sign-up hides the file and format pages, because the file and its format come from the
        // saved settings.
        tabs_->setTabVisible(FileStep, false);
        tabs_->setTabVisible(FormatStep, false);
    }
    // A click on a tab is a request: the wizard decides where it goes.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Ignores the signal that the blocked setCurrentIndex in goTo would otherwise send, and a
        // click on the tab already shown.
        if (index == shownStep_) return;
        // The tab goes back to the shown step with signals blocked, so this handler is not entered
        // again. Only after that does tabClicked choose the step, and it may leave things where
        // they are.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(shownStep_);
        tabClicked(index);
    });

    results_ = new QPlainTextEdit(this);
    results_->setObjectName("results");
    results_->setReadOnly(true);
    results_->hide();

    // The working indicator sits under the pages and the results box.
    working_ = new Working(this);

    auto* help = new QPushButton("&Help", this);
    cancelButton_ = new QPushButton("Cancel", this);
    backButton_ = new QPushButton("< &Back", this);
    nextButton_ = new QPushButton("&Next >", this);
    finishButton_ = new QPushButton("&Finish", this);
    closeButton_ = new QPushButton("Close", this);
    // Close stays hidden until the transfer has run, and reject() uses its visibility to tell the
    // two phases apart.
    closeButton_->hide();
    connect(help, &QPushButton::clicked, this,
            [this] { showHelp(this, step() == RosterStep ? kRosterHelp : kFileHelp); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, help,
            &QPushButton::click);
    connect(cancelButton_, &QPushButton::clicked, this, &ImportWizard::cancelWizard);
    connect(backButton_, &QPushButton::clicked, this, &ImportWizard::back);
    connect(nextButton_, &QPushButton::clicked, this, &ImportWizard::next);
    connect(finishButton_, &QPushButton::clicked, this, &ImportWizard::finish);
    connect(closeButton_, &QPushButton::clicked, this, &ImportWizard::closeAfterImport);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    for (QPushButton* b : {cancelButton_, backButton_, nextButton_, finishButton_, closeButton_})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(results_, 1);
    layout->addWidget(working_);
    layout->addLayout(buttons);

    resize(760, 520);
    // At the top left of the screen.
    if (QScreen* s = screen()) move(s->availableGeometry().topLeft());
    applyFonts(this, ctx_.program.settings);

    // Saved settings come first, so the preview and the first page show the saved file and format.
    // opened_ is set only once construction has finished.
    loadSettings();
    refreshPreview();
    goTo(RosterStep);
    opened_ = true;
}

ImportWizard::~ImportWizard() {
    // Both grids are detached from their models before the wizard's children are torn down.
    dataGrid_->setModel(nullptr);
    mappingGrid_->setModel(nullptr);
}

QWidget* ImportWizard::buildRosterPage() {
    auto* page = new QWidget;
    destination_ = new QLineEdit(page);
    destination_->setObjectName("destination");
    destination_->setReadOnly(true);
    auto* find = new QPushButton("Find Handicap Roster", page);
    connect(find, &QPushButton::clicked, this, &ImportWizard::findRoster);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Roster to import golfers and scores to:", page));
    auto* row = new QHBoxLayout;
    row->addWidget(destination_, 1);
    row->addWidget(find);
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

QWidget* ImportWizard::buildFilePage() {
    auto* page = new QWidget;
    fileBox_ = new QLineEdit(page);
    fileBox_->setObjectName("file");
    fileBox_->setReadOnly(true);
    auto* find = new QPushButton("Find ASCII delimited file to import", page);
    connect(find, &QPushButton::clicked, this, &ImportWizard::findFile);
    startRow_ = new QComboBox(page);
    startRow_->setObjectName("startRow");
    // Rows 1 to 19, each entry holding its own row number as data.
    for (int r = 1; r <= 19; ++r)
        startRow_->addItem(QString::number(r), r);
    // A new start row redraws the preview and applies the format again.
    connect(startRow_, &QComboBox::currentIndexChanged, this, [this] {
        refreshPreview();
        formatChanged();
    });
    preview_ = new QPlainTextEdit(page);
    preview_->setObjectName("preview");
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QVBoxLayout(page);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileBox_, 1);
    fileRow->addWidget(find);
    layout->addLayout(fileRow);
    auto* startRow = new QHBoxLayout;
    auto* startLabel = new QLabel("Start import at row:", page);
    startLabel->setBuddy(startRow_);
    startRow->addWidget(startLabel);
    startRow->addWidget(startRow_);
    startRow->addStretch();
    layout->addLayout(startRow);
    layout->addWidget(preview_, 1);
    return page;
}

QWidget* ImportWizard::buildFormatPage() {
    auto* page = new QWidget;
    auto* delimiterBox = new QGroupBox("Delimiter", page);
    delimiters_ = new QButtonGroup(page);
    auto* delimiterRow = new QHBoxLayout(delimiterBox);
    const char* names[] = {"Comma", "Tab", "Space", "Semicolon"};
    // Each button's id is its delimiter code, and names[code] needs the codes from DelimComma to
    // DelimSemicolon to be 0 to 3 in this order.
    for (int code = bw::DelimComma; code <= bw::DelimSemicolon; ++code) {
        auto* option = new QRadioButton(names[code], delimiterBox);
        delimiters_->addButton(option, code);
        delimiterRow->addWidget(option);
    }
    connect(delimiters_, &QButtonGroup::idClicked, this, [this] { formatChanged(); });

    qualifier_ = new QComboBox(page);
    qualifier_->setObjectName("qualifier");
    qualifier_->addItems(
        {bw::kQualifierDoubleText, bw::kQualifierSingleText, bw::kQualifierNoneText});
    // Starts with no qualifier chosen.
    qualifier_->setCurrentIndex(-1);
    connect(qualifier_, &QComboBox::currentIndexChanged, this, [this] { formatChanged(); });

    dataGrid_ = newGrid(page, dataModel_);
    dataGrid_->setObjectName("dataGrid");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(delimiterBox);
    auto* qualifierRow = new QHBoxLayout;
    auto* qualifierLabel = new QLabel("Text qualifier:", page);
    qualifierLabel->setBuddy(qualifier_);
    qualifierRow->addWidget(qualifierLabel);
    qualifierRow->addWidget(qualifier_);
    qualifierRow->addStretch();
    layout->addLayout(qualifierRow);
    layout->addWidget(dataGrid_, 1);
    return page;
}

QWidget* ImportWizard::buildFieldsPage() {
    auto* page = new QWidget;
    mappingGrid_ = newGrid(page, mappingModel_);
    mappingGrid_->setObjectName("mappingGrid");
    auto* noImport = new QPushButton("Set all columns to 'No import'", page);
    connect(noImport, &QPushButton::clicked, this, &ImportWizard::setAllNoImport);
    skipRepeats_ = new QCheckBox("Skip scores already in a golfer's history", page);
    // On by default, so a repeat import skips scores that match ones already in a golfer's
    // history.
    skipRepeats_->setChecked(true);
    skipRepeats_->setToolTip("A score with the same day, adjusted score, rating, slope and type "
                             "as one the golfer already has is not added again, so importing "
                             "the same file twice posts nothing twice.");
    mappingWarning_ = new QLabel(page);
    mappingWarning_->setObjectName("mappingWarning");
    mappingWarning_->setWordWrap(true);
    mappingWarning_->setStyleSheet("color: #a00000;");
    mappingWarning_->hide();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Choose the roster field for each column of the file.", page));
    layout->addWidget(mappingGrid_, 1);
    layout->addWidget(mappingWarning_);
    auto* row = new QHBoxLayout;
    row->addWidget(noImport);
    row->addStretch();
    row->addWidget(skipRepeats_);
    layout->addLayout(row);
    return page;
}

int ImportWizard::step() const {
    return shownStep_;
}

void ImportWizard::goTo(int target) {
    // Reaching the format step reads the file first. If it cannot be read, the wizard stays on (or
    // returns to) the file step.
    if (target == FormatStep && !readFile(true)) target = FileStep;
    // The mapping grid is filled again each time the fields step is entered.
    if (target == FieldsStep) fillMappingGrid();
    shownStep_ = target;
    {
        // Blocks the tab signal so that the wizard's own move is not taken for a user's click.
        const QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(target);
    }
    updateButtons();
}

void ImportWizard::tabClicked(int index) {
    // The roster step moves on only through Next; its own tab takes the user back.
    if (shownStep_ == RosterStep) return;
    if (index == RosterStep) {
        goTo(RosterStep);
        return;
    }
    // Going forward is limited to the next step. For example, from the file step (1) a click on
    // fields (3) is ignored, while format (2) or any earlier step is taken.
    if (index > shownStep_ + 1) return; // one step at a time
    goTo(index);
}

void ImportWizard::updateButtons() {
    const bool last = shownStep_ == FieldsStep;
    backButton_->setEnabled(shownStep_ != RosterStep);
    nextButton_->setEnabled(!last);
    finishButton_->setVisible(last);
    nextButton_->setDefault(!last);
    finishButton_->setDefault(last);
}

void ImportWizard::findRoster() {
    RosterChooser chooser(ctx_, this);
    chooser.hideCloseButton();
    // The chooser opens relative to the wizard's top-left corner and runs modal. Afterwards the
    // destination shows the system's last roster, whatever the chooser ended with.
    chooser.placeBelowRightOf(frameGeometry().topLeft());
    chooser.exec();
    destination_->setText(toQt(bw::trim(ctx_.program.store.CurrentSystem.LastRoster)));
}

void ImportWizard::chooseRoster(const QString& name) {
    // Sets the destination directly, without the chooser.
    destination_->setText(name);
}

void ImportWizard::findFile() {
    QString path =
        ctx_.prompter.openFile("import", bw::kGetFileTitle, qtFileFilter(bw::kGetFileFilter));
    if (!path.isEmpty()) chooseFile(path);
}

void ImportWizard::chooseFile(const QString& path) {
    fileBox_->setText(path);
    refreshPreview();
}

void ImportWizard::next() {
    switch (shownStep_) {
    case RosterStep:
        // A destination that is only spaces counts as none chosen.
        if (destination_->text().trimmed().isEmpty()) {
            ctx_.prompter.show(bw::Message::notice("Notice", bw::kSelectRosterText));
            return;
        }
        // Stays on the roster step when the field list cannot be built.
        if (!buildFieldList()) return;
        if (!signUp_) {
            goTo(FileStep);
            return;
        }
        // The sign-up file and its format come from the saved settings.
        if (readFile(true)) goTo(FieldsStep);
        return;
    case FileStep:
        // isFile is false for a missing path and for a folder.
        if (!QFileInfo(fileBox_->text()).isFile()) {
            ctx_.prompter.show(bw::Message::notice("Notice", bw::kSelectFileText));
            return;
        }
        goTo(FormatStep);
        return;
    case FormatStep:
        goTo(FieldsStep);
        return;
    // On the fields step Next does nothing; Finish carries out the import.
    default:
        return;
    }
}

void ImportWizard::back() {
    if (shownStep_ == RosterStep) return;
    // From the file step, and from any step in sign-up mode (where the pages between are hidden),
    // Back goes to the roster step; otherwise it goes one step back.
    if (shownStep_ == FileStep || signUp_)
        goTo(RosterStep);
    else
        goTo(shownStep_ - 1);
}

void ImportWizard::cancelWizard() {
    // Leaving from the roster step needs no confirmation; from any later step the user must answer
    // yes.
    if (shownStep_ != RosterStep &&
        !ctx_.prompter.yes(bw::Message::yesNo(bw::kCancelQuestionTitle, bw::kCancelQuestionText)))
        return;
    result_ = Result::Cancel;
    // Calls the base QDialog::reject directly, because the override below would come back to
    // cancelWizard.
    QDialog::reject();
}

void ImportWizard::reject() {
    // Once the transfer ran, closing the window is its Close.
    if (closeButton_->isVisible())
        closeAfterImport();
    else
        cancelWizard();
}

void ImportWizard::closeAfterImport() {
    // Result Finish is recorded before accept() ends the dialog.
    result_ = Result::Finish;
    accept();
}

} // namespace bw::app
