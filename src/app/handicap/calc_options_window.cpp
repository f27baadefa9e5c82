/*
 * Edits the handicap settings in a modal dialog. The settings are read from the roster store's
 * current header into settings_ and written back only when OK succeeds. The method combo decides
 * which panel shows: the two standard tabs, the custom tab, or the World Handicap System panel. It
 * also rewords the labels kept in worded_. Number boxes are read through their Read* rules when
 * editing finishes, and the custom drop table is edited through table_. accept() gathers every
 * control, runs ReadSettingsWindow, stores into the header and writes it. A failed write keeps the
 * dialog open.
 */
#include "handicap/calc_options_window.h"

#include "common/text.h"
#include "handicap/handicap_texts.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_golfer.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/save_failure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 10017;

// The validator pattern limits what can be typed, and the max length caps the count. The fixed
// width fits width + 2 zero glyphs plus 10 pixels. The validator is owned by the box.
QLineEdit* numberBox(const QString& text, const char* pattern, int width, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    box->setMaxLength(width);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(width + 2, '0')) + 10);
    return box;
}

// Converts UTF-8 text for display; fromQtUtf8 is used the other way when boxes are read.
QString q(const std::string& s) {
    return toQtUtf8(s);
}

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// settings_ is a working copy; nothing reaches the header until accept().
CalcOptionsWindow::CalcOptionsWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), settings_(SettingsFromHeader(ctx.program.store.CurrentHeader)) {
    setWindowTitle("Handicap Parameters");
    setModal(true);

    method_ = new QComboBox(this);
    for (const std::string& item : HandicapMethodList())
        method_->addItem(q(trim(item.substr(0, item.size() - 3))), HandicapMethodOfItem(item));
    method_->setCurrentIndex(HandicapMethodListIndex(settings_.HandicapMode));

    standard_ = new QTabWidget(this);
    standard_->addTab(standardTab(), "Index Ceiling");
    standard_->addTab(escTab(), "Equitable Stroke Control");
    custom_ = new QTabWidget(this);
    custom_->addTab(customTab(), "Custom Handicap");
    // WHS settings sit in a plain group box, not a tab widget, and are shown or hidden as a whole.
    whs_ = whsTab();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText("&Help");
    connect(buttons, &QDialogButtonBox::accepted, this, &CalcOptionsWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CalcOptionsWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    // Each change of method updates settings_.HandicapMode and the visible panel at once.
    connect(method_, &QComboBox::currentIndexChanged, this, &CalcOptionsWindow::methodChosen);

    auto* top = new QFormLayout;
    top->addRow("Handicap Calculation &Mode", method_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(standard_);
    layout->addWidget(custom_);
    layout->addWidget(whs_);
    layout->addWidget(buttons);

    applyFonts(this, ctx_.program.settings);
    // Must come after every panel is built, because it touches worded_, compliance_ and esc_. It
    // picks the first visible panel and the method's wording.
    methodChosen();
}

// Builds a two-column table that cannot be edited; clicking any cell shows a notice saying it is
// read-only.
QTableWidget*
CalcOptionsWindow::readOnlyTable(const QStringList& heads,
                                 const std::vector<std::pair<std::string, std::string>>& rows) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    table->setHorizontalHeaderLabels(heads);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(q(rows[size_t(r)].first)));
        table->setItem(r, 1, new QTableWidgetItem(q(rows[size_t(r)].second)));
    }
    connect(table, &QTableWidget::cellClicked, this,
            [this] { ctx_.prompter.show(Message::notice("Notice", kTableReadOnlyNotice)); });
    return table;
}

QWidget* CalcOptionsWindow::standardTab() {
    auto* tab = new QWidget;
    const int holes = settings_.NumberHolesMode;
    ceilingMen_ =
        numberBox(QString::number(settings_.IndexCeilingMen, 'f', 1), R"(\d{0,2}(\.\d?)?)", 4, tab);
    ceilingLadies_ = numberBox(QString::number(settings_.IndexCeilingLadies, 'f', 1),
                               R"(\d{0,2}(\.\d?)?)", 4, tab);
    ceilingMenLabel_ = new QLabel("Men's Index Ceiling:", tab);
    ceilingLadiesLabel_ = new QLabel("Ladies' Index Ceiling:", tab);
    // Each label is stored with its original caption, so methodChosen always rewords from that
    // caption and never from wording already applied.
    worded_ = {{ceilingMenLabel_, ceilingMenLabel_->text()},
               {ceilingLadiesLabel_, ceilingLadiesLabel_->text()}};
    auto* ceilings = new QGroupBox("Index Ceiling", tab);
    auto* grid = new QGridLayout(ceilings);
    grid->addWidget(ceilingMenLabel_, 0, 0);
    grid->addWidget(ceilingMen_, 0, 1);
    // StandardCeilingText takes 0 for men and 1 for ladies, together with the holes mode.
    grid->addWidget(new QLabel("Standard Ceiling " + q(StandardCeilingText(0, holes))), 0, 2);
    grid->addWidget(ceilingLadiesLabel_, 1, 0);
    grid->addWidget(ceilingLadies_, 1, 1);
    grid->addWidget(new QLabel("Standard Ceiling " + q(StandardCeilingText(1, holes))), 1, 2);
    grid->addWidget(wrapped(kCeilingNotice, ceilings), 2, 0, 1, 3);

    auto* used = new QGroupBox("Differentials Used to calculate the Index", tab);
    auto* usedLayout = new QVBoxLayout(used);
    usedLayout->addWidget(
        readOnlyTable({"Number of Handicap Differentials Available", "Handicap Differentials Used"},
                      DifferentialsTable()));
    usedLayout->addWidget(new QLabel("Handicap Differential = (Adjusted Gross Score - Course "
                                     "Rating)    X    113 / Slope Rating",
                                     used));
    auto* star =
        new QLabel("* The Index is not calculated until a golfer has at least 5 scores.", used);
    worded_.push_back({star, star->text()});
    usedLayout->addWidget(star);
    // Left empty here; methodChosen fills it for standard methods only.
    compliance_ = wrapped({}, tab);

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(ceilings);
    layout->addWidget(used);
    layout->addWidget(compliance_);
    for (QLineEdit* box : {ceilingMen_, ceilingLadies_})
        connect(box, &QLineEdit::editingFinished, this, &CalcOptionsWindow::readNumbers);
    return tab;
}

QWidget* CalcOptionsWindow::escTab() {
    auto* tab = new QWidget;
    // Starts with no rows; methodChosen fills it from StrokeControlTable for the chosen method.
    esc_ = readOnlyTable({"Course Handicap", "Limit on any hole"}, {});
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(esc_);
    layout->addWidget(wrapped(
        "Equitable Stroke Control (ESC) is used to downwardly adjust individual hole scores for "
        "handicapping purposes in order to create handicaps that better represent a golfer's "
        "playing ability. ESC prescribes a maximum number of strokes that can be entered for "
        "any hole. This maximum is based on the golfer's Course Handicap and is obtained from "
        "the table shown. Note: You must enter scores hole by hole (use score card) for the "
        "software to automatically calculate an adjusted gross score.",
        tab));
    return tab;
}

QWidget* CalcOptionsWindow::customTab() {
    auto* tab = new QWidget;
    // Digits only. The percent box takes 3 characters and the score counts and maxima take 2.
    percent_ = numberBox(QString::number(settings_.HandicapPercent), R"(\d*)", 3, tab);
    numScores_ = numberBox(QString::number(settings_.HandicapNumScores), R"(\d*)", 2, tab);
    minScores_ = numberBox(QString::number(settings_.HandicapMinScores), R"(\d*)", 2, tab);
    maxMale_ = numberBox(QString::number(settings_.HandicapMaxMale), R"(\d*)", 2, tab);
    maxFemale_ = numberBox(QString::number(settings_.HandicapMaxFemale), R"(\d*)", 2, tab);
    auto* numbers = new QFormLayout;
    numbers->addRow("Handicap &Percent(%) figure:", percent_);
    numbers->addRow("Number of &scores handicap based on:", numScores_);
    numbers->addRow("Minimum number of scores needed before a handicap can be calculated:",
                    minScores_);

    drops_ = new QTableWidget(0, 3, tab);
    drops_->setHorizontalHeaderLabels(
        {"Number of scores a golfer has available to calculate a handicap", "Discard Highest",
         "Discard Lowest"});
    drops_->verticalHeader()->hide();
    drops_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // fillDropTable's own setItem calls also raise cellChanged; filling_ makes dropRowEdited
    // ignore them.
    connect(drops_, &QTableWidget::cellChanged, this, &CalcOptionsWindow::dropRowEdited);

    auto* max = new QGroupBox("Max allowed handicap", tab);
    auto* maxLayout = new QFormLayout(max);
    maxLayout->addRow("Male:", maxMale_);
    maxLayout->addRow("Female:", maxFemale_);
    auto* rounding = new QGroupBox("Round or Truncate", tab);
    round_ = new QRadioButton("Round Handicap    ( 7.50 -> 8 ) ", rounding);
    truncate_ = new QRadioButton("Truncate Handicap ( 7.50 -> 7 ) ", rounding);
    (settings_.HandicapTruncate ? truncate_ : round_)->setChecked(true);
    auto* roundLayout = new QVBoxLayout(rounding);
    roundLayout->addWidget(round_);
    roundLayout->addWidget(truncate_);
    roundLayout->addWidget(
        wrapped("Handicaps are rounded/truncated only when viewed on the score card or reports.",
                rounding));
    auto* style = new QGroupBox("Handicap style", tab);
    decimals_ = new QComboBox(style);
    decimals_->addItems({"0", "1", "2"});
    // The style is clamped to 0..2 to match the three items; stored values outside that range show
    // as the nearest end.
    decimals_->setCurrentIndex(std::clamp<int>(settings_.HandicapDecimalStyle, 0, 2));
    auto* styleLayout = new QFormLayout(style);
    styleLayout->addRow("Number of decimal places for handicap", decimals_);
    tournament_ = new QCheckBox("Use only Tournament scores (Scores marked with a 'T') in the "
                                "handicap calculation.",
                                tab);
    tournament_->setChecked(settings_.HandicapTournamentOnly != 0);
    noSlope_ = new QCheckBox("Do &NOT use Home Course slope in final calculation.", tab);
    noSlope_->setChecked(settings_.HandicapNoSlopeInFinalCalc != 0);

    auto* side = new QVBoxLayout;
    side->addWidget(max);
    side->addWidget(rounding);
    side->addWidget(style);
    auto* middle = new QHBoxLayout;
    middle->addWidget(drops_, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(numbers);
    layout->addLayout(middle);
    layout->addWidget(tournament_);
    layout->addWidget(noSlope_);
    // The doubled ampersand shows a literal "&" instead of marking a shortcut letter.
    layout->addWidget(new QLabel("Usually this option should &&NOT be checked.", tab));

    connect(numScores_, &QLineEdit::editingFinished, this, [this] {
        // table_ returns the count it keeps, which is shown back. The drop table is refilled
        // because the rows and which of them are shown depend on these counts.
        numScores_->setText(QString::number(table_.setNumScores(numScores_->text().toInt())));
        fillDropTable();
    });
    connect(minScores_, &QLineEdit::editingFinished, this, [this] {
        minScores_->setText(QString::number(table_.setMinScores(minScores_->text().toInt())));
        fillDropTable();
    });
    for (QLineEdit* box : {percent_, maxMale_, maxFemale_})
        connect(box, &QLineEdit::editingFinished, this, &CalcOptionsWindow::readNumbers);
    fillDropTable();
    return tab;
}

QWidget* CalcOptionsWindow::whsTab() {
    auto* panel = new QGroupBox("World Handicap System", this);
    noRatingMinusPar_ = new QCheckBox("&Leave out rating minus par in course handicaps", panel);
    // Checked when the kWhsNoRatingMinusPar bit is set in WhsOptions; accept() writes back only
    // that bit.
    noRatingMinusPar_->setChecked(settings_.WhsOptions & kWhsNoRatingMinusPar);
    // A cleared field reads 100; a value out of the box's range shows as the box keeps it.
    RosterHeader stored;
    stored.WhsAllowance = settings_.WhsAllowance;
    const BoxReading allowance = ReadWhsAllowance(std::to_string(WhsAllowancePercent(stored)));
    allowance_ = numberBox(q(allowance.text), R"(\d*)", 3, panel);
    auto* form = new QFormLayout;
    form->addRow("Playing handicap &allowance (%):", allowance_);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(noRatingMinusPar_);
    layout->addLayout(form);
    layout->addWidget(wrapped("The Handicap Index is the average of the lowest 8 of the most "
                              "recent 20 score differentials, with the playing conditions "
                              "calculation (PCC) of each day, the low index and its caps, and "
                              "exceptional score reductions. Course handicap = Index x Slope / "
                              "113 + (Course Rating - Par); the allowance gives the playing "
                              "handicap.",
                              panel));
    layout->addStretch();
    connect(allowance_, &QLineEdit::editingFinished, this, &CalcOptionsWindow::readNumbers);
    return panel;
}

// Row n − 1 shows the entry for n available scores. The drop arrays are indexed by n from 1, so
// their entry 0 is never shown. The count column is only enabled, so it cannot be selected or
// edited. Rows that table_ marks invisible are hidden, not removed.
void CalcOptionsWindow::fillDropTable() {
    filling_ = true;
    drops_->setRowCount(table_.rowCount());
    for (int n = 1; n <= table_.rowCount(); ++n) {
        auto* count = new QTableWidgetItem(QString::number(n));
        count->setFlags(Qt::ItemIsEnabled);
        drops_->setItem(n - 1, 0, count);
        drops_->setItem(
            n - 1, 1, new QTableWidgetItem(QString::number(settings_.HandicapDropHigh[size_t(n)])));
        drops_->setItem(
            n - 1, 2, new QTableWidgetItem(QString::number(settings_.HandicapDropLow[size_t(n)])));
        drops_->setRowHidden(n - 1, !table_.rowVisible(n));
    }
    filling_ = false;
}

void CalcOptionsWindow::dropRowEdited(int row, int column) {
    // Skips changes made while filling and any change to the count column.
    if (filling_ || column == 0) return;
    const int n = row + 1;
    // Both drop texts of the row go to table_ together with the prompter. The refill then shows
    // what table_ kept, and filling_ stops that refill from re-entering this slot.
    table_.editRow(n, fromQtUtf8(drops_->item(row, 1)->text()),
                   fromQtUtf8(drops_->item(row, 2)->text()), ctx_.prompter);
    fillDropTable();
}

void CalcOptionsWindow::methodChosen() {
    // The code comes from the item's data, not its position, and is written into settings_ at
    // once.
    const int code = method_->currentData().toInt();
    settings_.HandicapMode = static_cast<int16_t>(code);
    const bool custom = isCustomMethod(code);
    const bool whs = isWhsMethod(code);
    // The standard tabs show only when the method is neither custom nor WHS, so exactly one panel
    // is visible.
    standard_->setVisible(!custom && !whs);
    custom_->setVisible(custom);
    whs_->setVisible(whs);
    for (auto& [label, caption] : worded_)
        label->setText(q(MethodWording(fromQtUtf8(caption), code)));
    // The compliance text and the ESC table are only rebuilt for standard methods; otherwise they
    // keep their last contents while hidden.
    if (!custom && !whs) {
        compliance_->setText(q(ComplianceNotice(code)));
        const auto rows = StrokeControlTable(code, settings_.NumberHolesMode);
        esc_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            esc_->setItem(r, 0, new QTableWidgetItem(q(rows[size_t(r)].first)));
            esc_->setItem(r, 1, new QTableWidgetItem(q(rows[size_t(r)].second)));
        }
    }
}

// A numeric box left: every box is read by its rule and shown as kept.
void CalcOptionsWindow::readNumbers() {
    const int holes = settings_.NumberHolesMode;
    // Writes the kept text, trimmed, back into the box and returns the value, so the box always
    // shows what was stored.
    auto take = [](QLineEdit* box, const BoxReading& r) {
        box->setText(q(trim(r.text)));
        return r.value;
    };
    // All five boxes are re-read whichever one finished editing. For the ceilings, 0 means men and
    // 1 means ladies, and the holes mode picks the limits.
    settings_.IndexCeilingMen = static_cast<float>(
        take(ceilingMen_, ReadIndexCeiling(fromQtUtf8(ceilingMen_->text()), 0, holes)));
    settings_.IndexCeilingLadies = static_cast<float>(
        take(ceilingLadies_, ReadIndexCeiling(fromQtUtf8(ceilingLadies_->text()), 1, holes)));
    settings_.HandicapPercent =
        static_cast<int16_t>(take(percent_, ReadHandicapPercent(fromQtUtf8(percent_->text()))));
    settings_.HandicapMaxMale =
        static_cast<int16_t>(take(maxMale_, ReadHandicapMax(fromQtUtf8(maxMale_->text()), 0)));
    settings_.HandicapMaxFemale = static_cast<int16_t>(
        take(maxFemale_, ReadHandicapMax(fromQtUtf8(maxFemale_->text()), 1)));
    // A cleared allowance (read as 100) stays cleared while the box shows 100, so the
    // header of a roster on another method is written as it was read.
    RosterHeader stored;
    stored.WhsAllowance = settings_.WhsAllowance;
    const int allowance =
        static_cast<int>(take(allowance_, ReadWhsAllowance(fromQtUtf8(allowance_->text()))));
    // A typed value such as 95 differs from what the stored value reads as, so it is stored as
    // entered.
    if (allowance != WhsAllowancePercent(stored))
        settings_.WhsAllowance = static_cast<int16_t>(allowance);
}

void CalcOptionsWindow::accept() {
    readNumbers();
    // The method, the score counts and the check boxes are taken here. The counts are read as
    // shown, after their editingFinished handlers adjusted them.
    settings_.HandicapMode = static_cast<int16_t>(method_->currentData().toInt());
    settings_.HandicapNumScores = static_cast<int16_t>(numScores_->text().toInt());
    settings_.HandicapMinScores = static_cast<int16_t>(minScores_->text().toInt());
    // Truncate is stored as −1 when chosen and 0 for rounding; the two flags below are stored as 1
    // or 0.
    settings_.HandicapTruncate = truncate_->isChecked() ? -1 : 0;
    settings_.HandicapDecimalStyle = static_cast<int16_t>(decimals_->currentIndex());
    settings_.HandicapTournamentOnly = tournament_->isChecked() ? 1 : 0;
    settings_.HandicapNoSlopeInFinalCalc = noSlope_->isChecked() ? 1 : 0;
    // Only the kWhsNoRatingMinusPar bit changes; every other bit of WhsOptions is kept.
    settings_.WhsOptions = static_cast<int16_t>(noRatingMinusPar_->isChecked()
                                                    ? settings_.WhsOptions | kWhsNoRatingMinusPar
                                                    : settings_.WhsOptions & ~kWhsNoRatingMinusPar);
    ReadSettingsWindow(settings_, ctx_.prompter);
    RosterStore& store = ctx_.program.store;
    StoreSettings(settings_, store.CurrentHeader);
    beginSave();
    // On a failed header write the dialog stays open, with settings_ already stored into
    // CurrentHeader.
    if (!store.writeHeader()) {
        showSaveFailure(ctx_.prompter,
                        Message::notice("Notice", "The roster header could not be written."));
        return;
    }
    QDialog::accept();
}

} // namespace bw::app
