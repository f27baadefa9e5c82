/*
 * Builds the golfer information dialog from four tab pages and ties its boxes to a
 * GolferEditorModel. As the text, money and date boxes are built they are recorded in texts_,
 * money_ and dates_, so showModel and readBoxes can each copy every bound field in one loop.
 * prepare must load the model for an action and slot before the dialog is shown, either by run
 * (modal) or by openModeless; showModel then fills every box from the model and focusModel places
 * the cursor where the model asks. OK calls save, which reads the boxes and the World Handicap
 * System fields back and lets the model's ok decide, while a rejected dialog cancels the model.
 * eventFilter reacts when focus leaves the ID, payment and date boxes, updating the model or
 * tidying the box at once.
 */
#include "scores/golfer_editor.h"

#include "common/text.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_fields.h"
#include "handicap/whs_golfer.h"
#include "program/program.h"
#include "scores/entry_box_rules.h"
#include "scores/entry_boxes.h"
#include "scores/explain_window.h"
#include "web/website_commands.h"
#include "widgets/field_caption.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/save_failure.h"
#include "widgets/typed_texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bw::app {

namespace {

// Money boxes take at most ten characters; the caller either binds the box to a record field or,
// for the payment, reads it itself.
CurrBox* moneyBox() {
    auto* b = new CurrBox;
    b->setMaxLength(10);
    return b;
}

// Every date box reports its focus events to watcher, whose eventFilter calls leaveDateField when
// the box is left; the placeholder shows the expected form and typing is capped at ten characters.
QLineEdit* dateBox(QObject* watcher) {
    auto* b = new QLineEdit;
    b->installEventFilter(watcher);
    b->setMaxLength(10);
    b->setPlaceholderText("mm/dd/yy");
    return b;
}

// A date field shows blank while it holds no date in the box's range.
QString dateText(bw::Date d) {
    // The date is turned into box text and parsed back, and the text is shown only when that round
    // trip yields a date.
    return bw::dateBoxValue(bw::dateBoxText(d)) ? toQt(bw::dateBoxText(d)) : QString();
}

// Leaving a date field: a blank clears the date, a date is shown in the box's
// form, and a text that is no date gives way to the date shown before, so a slip
// of the keys never wipes a stored date.
void leaveDateField(QLineEdit* box) {
    // The "shown" property holds the last text accepted into the box; showModel and showWhs set it
    // when a golfer is shown, and this function keeps it up to date.
    const QString typed = box->text().trimmed();
    QString shown = box->property("shown").toString();
    if (typed.isEmpty())
        shown.clear();
    else if (auto d = bw::dateBoxValue(fromQt(typed)))
        shown = dateText(*d);
    // The box and its property are set together, so a later unreadable entry falls back to exactly
    // this text; a valid date is rewritten in dateText's form, so different spellings of one date
    // end up looking the same.
    box->setText(shown);
    box->setProperty("shown", shown);
}

} // namespace

// model_ works on the program's store. Each build function registers its boxes in the binding
// lists, so those lists are complete when the constructor ends, before prepare can show any
// golfer.
GolferEditor::GolferEditor(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), model_(ctx.program.store) {
    setWindowTitle("Golfer Information");
    tabs_ = new QTabWidget;
    tabs_->addTab(buildGeneral(), "&General");
    tabs_->addTab(buildAddresses(), "&Addresses");
    tabs_->addTab(buildDues(), "&Dues && Misc");
    tabs_->addTab(buildComments(), "&Comments && Web");

    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    auto* help = new QPushButton("Help");
    explain_ = new QPushButton("Explain Handicap");
    // With auto default off, this button never becomes the default button when it takes focus, so
    // Return keeps going to OK.
    explain_->setAutoDefault(false);
    connect(explain_, &QPushButton::clicked, this, [this] {
        // The explanation is for explainSlot_, the slot prepare loaded, and runs modally over this
        // dialog.
        ExplainWindow explain(ctx_, explainSlot_, this);
        explain.exec();
    });
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The dialog closes only when save succeeds; on failure save has already shown its message
        // and moved focus, and the dialog stays open.
        if (save()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every rejection, whether by Cancel, Escape or the window's close button, reaches the model's
    // cancel; an accepted dialog never does.
    connect(this, &QDialog::rejected, this, [this] { model_.cancel(); });
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(explain_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
}

GolferEditor::~GolferEditor() = default;

// Creates a line edit and records it with a function that returns a reference to its record field,
// so one binding serves both showing and reading. The box is not placed in any layout here; the
// caller does that.
QLineEdit* GolferEditor::textBox(int maxLength,
                                 std::function<std::string&(bw::GolferRecord&)> field) {
    auto* b = new QLineEdit;
    b->setMaxLength(maxLength);
    texts_.push_back({b, std::move(field)});
    return b;
}

// row counts grid rows as widgets are added, and the row++ on the last widget of a row moves on to
// the next. Column 2 holds side notes such as the MDID and the index and handicap info, and gets
// all the spare width.
QWidget* GolferEditor::buildGeneral() {
    auto* page = new QWidget;
    auto* form = new QGridLayout(page);
    int row = 0;
    print_ = new QCheckBox("Print on Reports");
    form->addWidget(print_, row++, 0, 1, 2);
    idBox_ = new QLineEdit;
    idBox_->setMaxLength(6);
    // The validator lets through up to six digits, including none, so an empty ID can be typed;
    // any further ID checks are left to the model.
    idBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,6})"), idBox_));
    // Leaving the ID box updates both MDID labels at once, through eventFilter.
    idBox_->installEventFilter(this);
    mdId_ = new QLabel;
    auto* idLabel = new QLabel("ID #");
    idLabel->setBuddy(idBox_);
    form->addWidget(idLabel, row, 0);
    form->addWidget(idBox_, row, 1);
    form->addWidget(mdId_, row++, 2);
    // Adds a captioned box that spans columns 1 and 2; the label's buddy lets the caption's
    // mnemonic move focus to the box.
    auto addText = [&](const char* caption, QLineEdit* box) {
        auto* l = new QLabel(caption);
        l->setBuddy(box);
        form->addWidget(l, row, 0);
        form->addWidget(box, row++, 1, 1, 2);
    };
    // The name boxes are kept as members because focusModel can move focus to the first name and
    // the accessors expose both.
    firstName_ = textBox(11, [](bw::GolferRecord& g) -> std::string& { return g.FirstName; });
    lastName_ = textBox(16, [](bw::GolferRecord& g) -> std::string& { return g.LastName; });
    addText("First Name", firstName_);
    addText("Last Name", lastName_);
    addText("Home Phone",
            textBox(20, [](bw::GolferRecord& g) -> std::string& { return g.HomePhone; }));
    addText("Work Phone",
            textBox(20, [](bw::GolferRecord& g) -> std::string& { return g.WorkPhone; }));
    // The email box is a member so that emailCommand can compare it with emailShown_ and read the
    // address from it.
    email_ = textBox(60, [](bw::GolferRecord& g) -> std::string& { return g.Email; });
    addText("Email", email_);

    male_ = new QRadioButton("Male");
    female_ = new QRadioButton("Female");
    // The button group, owned by the page, makes the two radio buttons exclusive.
    auto* sexes = new QButtonGroup(page);
    sexes->addButton(male_);
    sexes->addButton(female_);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(male_);
    sexRow->addWidget(female_);
    sexRow->addStretch();
    form->addWidget(new QLabel("Gender"), row, 0);
    form->addLayout(sexRow, row++, 1, 1, 2);

    indexLabel_ = new QLabel("Index");
    indexBox_ = new IndexBox;
    indexBox_->setMaxLength(8);
    // Qt emits textEdited only for the user's own typing and not for setText, and showModel clears
    // indexTyped_ after filling the box. The flag therefore marks whether readBoxes should take
    // the box's text.
    connect(indexBox_, &QLineEdit::textEdited, this, [this] { indexTyped_ = true; });
    indexInfo_ = new QLabel;
    indexInfo_->setWordWrap(true);
    indexLabel_->setBuddy(indexBox_);
    form->addWidget(indexLabel_, row, 0);
    form->addWidget(indexBox_, row, 1);
    form->addWidget(indexInfo_, row++, 2);
    hcpBox_ = new HcpBox;
    hcpBox_->setMaxLength(8);
    // The same rule as for the index: hcpTyped_ decides whether readBoxes takes the handicap box's
    // text.
    connect(hcpBox_, &QLineEdit::textEdited, this, [this] { hcpTyped_ = true; });
    hcpInfo_ = new QLabel;
    hcpInfo_->setWordWrap(true);
    form->addWidget(new QLabel("Handicap"), row, 0);
    form->addWidget(hcpBox_, row, 1);
    form->addWidget(hcpInfo_, row++, 2);
    // The history boxes have no typed flag and are always read back by readBoxes.
    indexHistoryLabel_ = new QLabel("History Index");
    indexHistory_ = new IndexBox;
    indexHistory_->setMaxLength(8);
    hcpHistory_ = new HcpBox;
    hcpHistory_->setMaxLength(8);
    form->addWidget(indexHistoryLabel_, row, 0);
    form->addWidget(indexHistory_, row++, 1);
    form->addWidget(new QLabel("History Handicap"), row, 0);
    form->addWidget(hcpHistory_, row++, 1);

    // The World Handicap System's low index and cap come from the last run; the
    // starting index counts until the golfer has rounds enough of their own.
    whsLow_ = new QLabel;
    whsCap_ = new QLabel;
    auto* lowLabel = new QLabel("Low Handicap Index");
    auto* capLabel = new QLabel("Cap in force");
    form->addWidget(lowLabel, row, 0);
    form->addWidget(whsLow_, row++, 1);
    form->addWidget(capLabel, row, 0);
    form->addWidget(whsCap_, row++, 1);
    startIndex_ = new QLineEdit;
    startIndex_->setMaxLength(6);
    // The pattern allows an optional sign, up to two digits and one decimal place, for example
    // "+2.5" or "18.4"; partial texts such as "-" also pass and are judged by readWhs.
    startIndex_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(R"([+-]?\d{0,2}(\.\d?)?)"), startIndex_));
    // The start date box is not in dates_, so showWhs and readWhs handle it themselves and
    // eventFilter checks it separately.
    startDate_ = dateBox(this);
    auto* startLabel = new QLabel("S&tarting index");
    startLabel->setBuddy(startIndex_);
    auto* fromLabel = new QLabel("from");
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(startIndex_);
    startRow->addWidget(fromLabel);
    startRow->addWidget(startDate_);
    form->addWidget(startLabel, row, 0);
    form->addLayout(startRow, row++, 1, 1, 2);
    // These widgets are shown only on World Handicap System rosters; showWhs switches them all
    // together.
    whsWidgets_ = {lowLabel,   whsLow_,     capLabel,  whsCap_,
                   startLabel, startIndex_, fromLabel, startDate_};

    flight_ = new QComboBox;
    // Flights are the letters A to Z, so the combo index is the flight's offset from 'A', as
    // showModel and readBoxes use it.
    for (char c = 'A'; c <= 'Z'; ++c)
        flight_->addItem(QString(QChar(c)));
    group_ = new QComboBox;
    // Groups 0 to 9 sit at combo indexes equal to their numbers.
    for (int g = 0; g <= 9; ++g)
        group_->addItem(QString::number(g));
    form->addWidget(new QLabel("Flight"), row, 0);
    form->addWidget(flight_, row++, 1);
    form->addWidget(new QLabel("Group #"), row, 0);
    form->addWidget(group_, row++, 1);
    addText("Group Text",
            textBox(20, [](bw::GolferRecord& g) -> std::string& { return g.GroupText; }));
    // Only the note column stretches, so the label and box columns keep their natural width.
    form->setColumnStretch(2, 1);
    return page;
}

QWidget* GolferEditor::buildAddresses() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    for (size_t i = 0; i < 3; ++i)
        form->addRow(
            QString("Home Address %1").arg(i + 1),
            textBox(30, [i](bw::GolferRecord& g) -> std::string& { return g.HomeAddress[i]; }));
    for (size_t i = 0; i < 3; ++i)
        form->addRow(
            QString("Work Address %1").arg(i + 1),
            textBox(30, [i](bw::GolferRecord& g) -> std::string& { return g.WorkAddress[i]; }));
    form->addRow("Fax Number",
                 textBox(20, [](bw::GolferRecord& g) -> std::string& { return g.Fax; }));
    return page;
}

// The misc rows are built as two dates, then five texts, then five amounts, and showModel relies
// on this order when it names miscLabels_.
QWidget* GolferEditor::buildDues() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    payment_ = moneyBox();
    // The payment box is not bound to a field; leaving it, or saving, applies it to the amount due
    // through the model and then resets it.
    payment_->installEventFilter(this);
    amountDue_ = moneyBox();
    form->addRow("Payment", payment_);
    form->addRow("Amount Due", amountDue_);
    money_.push_back({amountDue_, &bw::GolferRecord::DueAmount});
    QLineEdit* due = dateBox(this);
    // dueDate_ serves only its accessor; showing and reading go through dates_.
    dueDate_ = due;
    dates_.push_back({due, &bw::GolferRecord::DueDate});
    form->addRow("Due Date", due);
    form->addRow("Due Notes",
                 textBox(30, [](bw::GolferRecord& g) -> std::string& { return g.DueNotes; }));
    // Each misc row gets an empty label, filled by showModel from the roster header's names.
    auto misc = [&](QWidget* box) {
        auto* l = new QLabel;
        miscLabels_ << l;
        form->addRow(l, box);
    };
    bw::Date bw::GolferRecord::*miscDates[] = {&bw::GolferRecord::MiscD1,
                                               &bw::GolferRecord::MiscD2};
    for (auto field : miscDates) {
        QLineEdit* b = dateBox(this);
        dates_.push_back({b, field});
        misc(b);
    }
    std::string bw::GolferRecord::*miscTexts[] = {
        &bw::GolferRecord::MiscT1, &bw::GolferRecord::MiscT2, &bw::GolferRecord::MiscT3,
        &bw::GolferRecord::MiscT4, &bw::GolferRecord::MiscT5};
    // Maximum lengths of the five misc texts, in the order of miscTexts.
    const int lengths[] = {30, 20, 20, 10, 10};
    for (int i = 0; i < 5; ++i) {
        auto field = miscTexts[i];
        misc(
            textBox(lengths[i], [field](bw::GolferRecord& g) -> std::string& { return g.*field; }));
    }
    int64_t bw::GolferRecord::*miscMoney[] = {&bw::GolferRecord::MiscC1, &bw::GolferRecord::MiscC2,
                                              &bw::GolferRecord::MiscC3, &bw::GolferRecord::MiscC4,
                                              &bw::GolferRecord::MiscC5};
    for (auto field : miscMoney) {
        CurrBox* b = moneyBox();
        money_.push_back({b, field});
        misc(b);
    }
    return page;
}

QWidget* GolferEditor::buildComments() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Comments:"));
    comments_ = new QPlainTextEdit;
    // Tab moves focus out of the comments instead of inserting a tab character.
    comments_->setTabChangesFocus(true);
    layout->addWidget(comments_);
    webAccess_ = new QCheckBox("Allow golfer website access.  Golfer can post and view scores "
                               "and other information online.");
    layout->addWidget(webAccess_);
    auto* pwd = new QHBoxLayout;
    password_ = new QLineEdit;
    password_->setMaxLength(12);
    password_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,12}"), password_));
    pwd->addWidget(new QLabel("Password to access website account"));
    pwd->addWidget(password_);
    pwd->addWidget(new QLabel("3 to 12 alphanumeric characters"));
    layout->addLayout(pwd);
    webMdId_ = new QLabel;
    layout->addWidget(webMdId_);
    layout->addWidget(new QLabel("A player uses this number to log in to the website to view "
                                 "and post scores."));
    guid_ = new QLabel;
    // The GUID can be selected and copied with the mouse but not edited.
    guid_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(guid_);
    auto* mail = new QHBoxLayout;
    const char* captions[] = {"Internet email - this player", "Internet email - many players",
                              "Email - Use Local email program."};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i]);
        b->setAutoDefault(false);
        // Button i calls emailCommand(i): 0 for this player, 1 for many players, 2 for the local
        // mail program.
        connect(b, &QPushButton::clicked, this, [this, i] { emailCommand(i); });
        mail->addWidget(b);
    }
    layout->addLayout(mail);
    return page;
}

bool GolferEditor::prepare(bw::GolferAction action, int slot, bool indexFocus) {
    // A failed load, and every delete whether or not it succeeded, shows the outcome's message and
    // leaves the dialog unshown.
    bw::Outcome r = model_.load(action, slot, ctx_.prompter);
    if (!r || action == bw::GolferAction::Delete) {
        ctx_.prompter.show(r.message);
        return false;
    }
    // Only a stored golfer has a calculation to explain.
    explainSlot_ = slot;
    explain_->setEnabled(action == bw::GolferAction::Edit);
    // A request for index focus counts only for edits; for an add, the model's own focus stands.
    if (indexFocus && action == bw::GolferAction::Edit)
        model_.focus = bw::GolferEditorModel::Focus::Index;
    showModel();
    return true;
}

// Returns the model's action after the dialog closes, or at once when prepare refused.
bw::GolferAction GolferEditor::run(bw::GolferAction action, int slot, bool indexFocus) {
    if (prepare(action, slot, indexFocus)) exec();
    return model_.action();
}

bool GolferEditor::openModeless(bw::GolferAction action, int slot) {
    if (!prepare(action, slot, false)) return false;
    // show returns at once; the dialog stays open until OK, Cancel or close.
    show();
    return true;
}

// Fills every box from the model: bound texts right-trimmed, money and dates through their member
// pointers, then the values the model keeps apart from the record.
void GolferEditor::showModel() {
    const bw::GolferRecord& g = model_.golfer;
    const bw::RosterHeader& h = ctx_.program.store.CurrentHeader;
    for (auto& t : texts_)
        t.box->setText(toQt(bw::trimRight(t.field(model_.golfer))));
    for (auto& m : money_)
        m.box->setCurrValue(g.*(m.field));
    for (auto& d : dates_) {
        d.box->setText(dateText(g.*(d.field)));
        // Records the text just shown as the date box's fallback for leaveDateField.
        d.box->setProperty("shown", d.box->text());
    }
    // The payment box always starts at zero, since a payment is only an amount to take off what is
    // due.
    payment_->setCurrValue(0);
    print_->setChecked(model_.printOnReports);
    idBox_->setText(toQt(model_.idText));
    mdId_->setText(toQt(model_.mdId()));
    (g.Sex != 0 ? female_ : male_)->setChecked(true);
    indexLabel_->setText(toQt(model_.caption("Index")));
    indexHistoryLabel_->setText(toQt(model_.caption("History Index")));
    indexBox_->setIndexText(toQt(model_.indexText));
    indexBox_->setEnabled(model_.indexEnabled());
    indexInfo_->setText(toQt(model_.indexInfo()));
    hcpBox_->setHcpStyle(model_.handicapDecimalStyle());
    hcpBox_->setHcpText(toQt(model_.handicapText));
    hcpInfo_->setText(toQt(model_.handicapInfo()));
    indexHistory_->setIndexValue(model_.indexHistory);
    hcpHistory_->setHcpStyle(model_.handicapDecimalStyle());
    hcpHistory_->setHcpValue(model_.handicapHistory);
    // flight holds a letter; for example 'C' selects index 2.
    flight_->setCurrentIndex(model_.flight - 'A');
    group_->setCurrentIndex(model_.group);
    // Labels: misc dates 1..2, texts 1..5, amounts 1..5 as the roster names them.
    for (int i = 0; i < miscLabels_.size(); ++i) {
        // Indexes 0–1 take the date names, 2–6 the text names and 7–11 the amount names; for
        // example i = 8 is the second amount, named by MiscCurrName[1].
        std::string name = i < 2   ? h.MiscDateName[static_cast<size_t>(i)]
                           : i < 7 ? h.MiscTextName[static_cast<size_t>(i - 2)]
                                   : h.MiscCurrName[static_cast<size_t>(i - 7)];
        miscLabels_[i]->setText(toQt(bw::trim(name)));
    }
    showWhs();
    comments_->setPlainText(toQt(bw::trimRight(g.Comments)));
    webAccess_->setChecked(model_.webAccess);
    password_->setText(toQt(model_.password));
    webMdId_->setText("MDID (Mardell ID) " + toQt(model_.mdId()));
    guid_->setText("Global Unique ID: " + toQt(bw::trim(g.GolferGuid)));
    // The address as shown, which emailCommand compares with the box to detect an unsaved change.
    emailShown_ = fromQt(email_->text());
    // Cleared after the boxes are filled, so only typing from here on sets them.
    indexTyped_ = hcpTyped_ = false;
    tabs_->setCurrentIndex(0);
    focusModel();
}

void GolferEditor::focusModel() {
    using F = bw::GolferEditorModel::Focus;
    // Index focus falls back to the ID box when the index box is disabled, and any focus other
    // than FirstName or Index also lands there.
    QLineEdit* w = model_.focus == F::FirstName                         ? firstName_
                   : model_.focus == F::Index && indexBox_->isEnabled() ? indexBox_
                                                                        : idBox_;
    // All three candidate boxes are on the General tab, so it is made current before focusing.
    tabs_->setCurrentIndex(0);
    w->setFocus();
    // Selecting all lets the first keystroke replace the whole value.
    w->selectAll();
}

void GolferEditor::readBoxes(TypedTexts& typed) {
    for (auto& t : texts_)
        t.field(model_.golfer) = typed.take(t.box->text(), fieldCaption(t.box));
    // The money loop runs before the payment is applied, so leavePayment works on the amount due
    // as typed.
    for (auto& m : money_)
        model_.golfer.*(m.field) = m.box->currValue();
    // A payment still in its box comes off the amount due, as leaving the box does.
    model_.payment = payment_->currValue();
    model_.leavePayment();
    payment_->setCurrValue(0);
    // The amount due box is refreshed because the payment may have changed the amount.
    amountDue_->setCurrValue(model_.golfer.DueAmount);
    for (auto& d : dates_) {
        // Each date box is tidied as if it were left, so an unreadable text reverts before
        // parsing; a blank box stores 0.
        leaveDateField(d.box);
        model_.golfer.*(d.field) = bw::dateBoxValue(fromQt(d.box->text())).value_or(0);
    }
    // Comments are cut to 200 characters before they go through typed.take.
    model_.golfer.Comments = typed.take(comments_->toPlainText().left(200), "Comments");
    model_.golfer.Sex = female_->isChecked() ? 1 : 0;
    model_.printOnReports = print_->isChecked();
    model_.idText = fromQt(idBox_->text());
    // The index and handicap boxes are read as they show after being left.
    if (indexTyped_) model_.indexText = fromQt(indexBox_->indexText());
    if (hcpTyped_) model_.handicapText = fromQt(hcpBox_->hcpText());
    model_.indexHistory = indexHistory_->indexValue();
    model_.handicapHistory = hcpHistory_->hcpValue();
    // currentIndex is -1 when nothing is selected; the max turns that into flight 'A' and group 0.
    model_.flight = static_cast<char>('A' + std::max(0, flight_->currentIndex()));
    model_.group = std::max(0, group_->currentIndex());
    model_.webAccess = webAccess_->isChecked();
    model_.password = fromQt(password_->text());
}

void GolferEditor::showWhs() {
    const bw::GolferRecord& g = model_.golfer;
    const bool whs = bw::isWhsMethod(ctx_.program.store.CurrentHeader.HandicapMode);
    // On rosters using other handicap methods these widgets are hidden, though their texts are
    // still filled below.
    for (QWidget* w : whsWidgets_)
        w->setVisible(whs);
    const auto low = bw::WhsIndexTenths(g.WhsLowIndex);
    // When WhsIndexTenths yields no value, the label reads "none yet".
    whsLow_->setText(low ? toQt(bw::WhsIndexText(*low)) : QString("none yet"));
    const std::string cap = bw::trim(g.WhsCap);
    // The stored cap code is "H" or "S"; any other text, blank included, shows as "none".
    whsCap_->setText(cap == "H" ? "hard cap" : cap == "S" ? "soft cap" : "none");
    const auto start = bw::WhsIndexTenths(g.WhsStartIndex);
    startIndex_->setText(start ? toQt(bw::WhsIndexText(*start)) : QString());
    const auto from = bw::WhsStoredDate(g.WhsStartDate);
    startDate_->setText(from ? dateText(*from) : QString());
    // Sets the fallback text for leaveDateField, as showModel does for the bound dates.
    startDate_->setProperty("shown", startDate_->text());
}

// The starting index and date into the record; false (the message shown) when the
// index typed is none.
bool GolferEditor::readWhs() {
    // Other handicap methods leave the WHS fields as loaded and always succeed.
    if (!bw::isWhsMethod(ctx_.program.store.CurrentHeader.HandicapMode)) return true;
    const auto field = bw::WhsStartIndexField(fromQt(startIndex_->text()));
    // On a refusal the user is sent back to the start index box with its text selected, and
    // nothing is written to the record.
    if (!field) {
        ctx_.prompter.show(bw::Message::notice("Notice", bw::kWhsStartIndexText));
        tabs_->setCurrentIndex(0);
        startIndex_->setFocus();
        startIndex_->selectAll();
        return false;
    }
    model_.golfer.WhsStartIndex = *field;
    // The start date is tidied as on leaving; a blank or unreadable date becomes 0 before
    // WhsStartDateField converts it.
    leaveDateField(startDate_);
    model_.golfer.WhsStartDate =
        bw::WhsStartDateField(bw::dateBoxValue(fromQt(startDate_->text())).value_or(0));
    return true;
}

bool GolferEditor::save() {
    TypedTexts typed;
    readBoxes(typed);
    // The order matters: the boxes go into the model first, then the WHS fields, and a WHS refusal
    // returns before the model's ok is called.
    if (!readWhs()) return false;
    beginSave();
    bw::Outcome r = model_.ok(ctx_.prompter);
    if (r) {
        // Saved: say which texts lost characters on the way into the record.
        ctx_.prompter.show(typed.notice());
        return true;
    }
    showSaveFailure(ctx_.prompter, r.message);
    // After a failure the ID and MDID are shown again from the model, then focus moves to the box
    // the model names.
    idBox_->setText(toQt(model_.idText));
    mdId_->setText(toQt(model_.mdId()));
    focusModel();
    return false;
}

void GolferEditor::emailCommand(int which) {
    // A changed address is saved first, as OK saves it.
    if (fromQt(email_->text()) != emailShown_) {
        if (!save()) return;
        // A successful save also closes the dialog before the mail command runs; a failed save
        // ends the command with the dialog still open.
        accept();
    }
    const std::string address = bw::trim(fromQt(email_->text()));
    // Choice 2 opens a mailto link only when the address is not blank; choices 0 and 1 go to
    // EmailPlayers, with the flag true for 1.
    if (which == 2) {
        if (!address.empty()) ctx_.launcher.openUrl("mailto:" + toQt(address));
        return;
    }
    EmailPlayers(ctx_, this, which == 1, model_.slot());
}

bool GolferEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only focus-out events are acted on, and every event is still passed on to QDialog's filter.
    if (event->type() == QEvent::FocusOut) {
        if (watched == idBox_) {
            // The MDID follows the ID text, so both MDID labels are refreshed once the ID box is
            // left.
            model_.idText = fromQt(idBox_->text());
            mdId_->setText(toQt(model_.mdId()));
            webMdId_->setText("MDID (Mardell ID) " + toQt(model_.mdId()));
        } else if (watched == payment_) {
            // The amount due is read first so the payment applies to the amount as currently
            // typed; both boxes then show whatever the model leaves.
            model_.golfer.DueAmount = amountDue_->currValue();
            model_.payment = payment_->currValue();
            model_.leavePayment();
            amountDue_->setCurrValue(model_.golfer.DueAmount);
            payment_->setCurrValue(model_.payment);
        } else {
            for (auto& d : dates_)
                if (watched == d.box) leaveDateField(d.box);
            // The start date box is outside dates_, so it is checked on its own.
            if (watched == startDate_) leaveDateField(startDate_);
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
