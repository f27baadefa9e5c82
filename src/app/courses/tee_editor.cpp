/*
 * Edits a copy of one tee in a modal dialog and hands the result back through tee() after OK. The
 * constructor builds every box from tee_. collect() copies the boxes back into tee_, and
 * showTotals, leaveName and accept each call it before using tee_. The holes mode hides the nine
 * that is not played and, outside "18", the totals row. The engine functions teeTotals,
 * completeTeeName, teeRenameQuestion and checkTee do the computing and checking. The window reacts
 * with focus moves, prompts and refreshed boxes.
 */
#include "courses/tee_editor.h"

#include "courses/course_editing.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/entry_boxes.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/typed_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 9002;

QString number(int value) {
    return QString::number(value);
}

// A digits-only box of at most `digits` characters whose text is selected on entry.
class DigitBox : public QLineEdit {
  public:
    // The validator allows only digits, and the max length caps how many. The width fits digits +
    // 2 zero glyphs plus 8 pixels; for a yardage box (3 digits) that is the width of "00000" plus
    // 8.
    DigitBox(int digits, QWidget* parent) : QLineEdit(parent) {
        setMaxLength(digits);
        setValidator(new QRegularExpressionValidator(QRegularExpression("\\d*"), this));
        setFixedWidth(fontMetrics().horizontalAdvance(QString(digits + 2, '0')) + 8);
        setAlignment(Qt::AlignRight);
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        selectAll();
        // Again after a click has placed the cursor.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

} // namespace

TeeEditor::TeeEditor(AppContext& ctx, const TeeEdit& tee, const std::string& holesMode,
                     const QString& courseName, QWidget* parent)
    : QDialog(parent), ctx_(ctx), tee_(tee), mode_(holesMode) {
    setWindowTitle(CourseTexts::TeeCaption);
    setModal(true);

    activeBox_ = new QCheckBox("&Activate Tee", this);
    activeBox_->setChecked(tee_.active);
    auto* course = new QLabel(courseName, this);
    nameBox_ = new QComboBox(this);
    nameBox_->setEditable(true);
    // The preset colours are suggestions; the box is editable, so any name of up to 7 characters
    // can be typed.
    nameBox_->addItems({"Black", "Blue", "Gold", "Green", "Red", "Silver", "White", "Yellow"});
    nameBox_->lineEdit()->setMaxLength(7);
    nameBox_->setEditText(toQt(tee_.name));
    abbrevBox_ = new QLineEdit(toQt(tee_.abbrev), this);
    // The abbreviation is one character; the box is sized for two wide glyphs plus margin.
    abbrevBox_->setMaxLength(1);
    abbrevBox_->setFixedWidth(abbrevBox_->fontMetrics().horizontalAdvance("WW") + 12);
    menRating_ = new RatingBox(this);
    menRating_->setRatingValue(tee_.menRating);
    ladiesRating_ = new RatingBox(this);
    ladiesRating_->setRatingValue(tee_.ladiesRating);
    menSlope_ = new SlopeBox(this);
    menSlope_->setSlopeValue(tee_.menSlope);
    ladiesSlope_ = new SlopeBox(this);
    ladiesSlope_->setSlopeValue(tee_.ladiesSlope);

    auto* top = new QGridLayout;
    top->addWidget(activeBox_, 0, 0);
    top->addWidget(new QLabel("Course:", this), 0, 1);
    top->addWidget(course, 0, 2, 1, 3);
    auto* nameLabel = new QLabel("Tee &Name", this);
    nameLabel->setBuddy(nameBox_);
    auto* abbrevLabel = new QLabel("A&bbreviation", this);
    abbrevLabel->setBuddy(abbrevBox_);
    top->addWidget(nameLabel, 1, 0);
    top->addWidget(nameBox_, 1, 1);
    top->addWidget(abbrevLabel, 1, 2);
    top->addWidget(abbrevBox_, 1, 3);
    const std::array<std::pair<const char*, QWidget*>, 4> rated = {
        {{"&Men's Rating", menRating_},
         {"Men's &Slope", menSlope_},
         {"&Ladies' Rating", ladiesRating_},
         {"Ladies' Sl&ope", ladiesSlope_}}};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(rated[i].first, this);
        label->setBuddy(rated[i].second);
        // Two pairs per row: i = 0 and 1 fill row 2 at columns 0–1 and 2–3, and i = 2 and 3 fill
        // row 3 the same way.
        top->addWidget(label, 2 + i / 2, (i % 2) * 2);
        top->addWidget(rated[i].second, 2 + i / 2, (i % 2) * 2 + 1);
    }

    // The two nines: a row per hole with its yardage, par and handicap boxes.
    auto makeNine = [this](const char* caption, int first) {
        auto* frame = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel("Hole", frame), 0, 0);
        grid->addWidget(new QLabel("Yardage", frame), 1, 0);
        grid->addWidget(new QLabel("Par", frame), 2, 0);
        grid->addWidget(new QLabel("Handicap", frame), 3, 0);
        // first is 1 or 10, so h covers one nine. Array index h − 1 is 0-based, and the grid
        // column h − first + 1 runs 1..9. Hole 10, for example, goes into index 9 at column 1 of
        // the back frame.
        for (int h = first; h < first + 9; ++h) {
            const int col = h - first + 1;
            grid->addWidget(new QLabel(number(h), frame), 0, col, Qt::AlignCenter);
            yardage_[h - 1] = new DigitBox(3, frame);
            par_[h - 1] = new DigitBox(1, frame);
            handicap_[h - 1] = new DigitBox(2, frame);
            yardage_[h - 1]->setText(number(tee_.yardage[h - 1]));
            par_[h - 1]->setText(number(tee_.par[h - 1]));
            handicap_[h - 1]->setText(number(tee_.handicap[h - 1]));
            // The names "yardage1" … "handicap18" follow the hole number, not the array index.
            yardage_[h - 1]->setObjectName(QString("yardage%1").arg(h));
            par_[h - 1]->setObjectName(QString("par%1").arg(h));
            handicap_[h - 1]->setObjectName(QString("handicap%1").arg(h));
            grid->addWidget(yardage_[h - 1], 1, col);
            grid->addWidget(par_[h - 1], 2, col);
            grid->addWidget(handicap_[h - 1], 3, col);
        }
        return frame;
    };
    front_ = makeNine("Front Nine", 1);
    back_ = makeNine("Back Nine", 10);

    totalsRow_ = new QWidget(this);
    auto* totalsLayout = new QGridLayout(totalsRow_);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    const char* heads[] = {"Out", "In", "Total"};
    for (int i = 0; i < 3; ++i)
        totalsLayout->addWidget(new QLabel(heads[i]), 0, i + 1);
    totalsLayout->addWidget(new QLabel("Yardage"), 1, 0);
    totalsLayout->addWidget(new QLabel("Par"), 2, 0);
    // Labels 0–2 form the yardage row and 3–5 the par row, with out, in and total in columns 1–3.
    // This is the order showTotals writes them in.
    for (int i = 0; i < 6; ++i) {
        totals_[i] = new QLabel(totalsRow_);
        totals_[i]->setObjectName(QString("total%1").arg(i));
        totalsLayout->addWidget(totals_[i], 1 + i / 3, 1 + i % 3);
    }

    okButton_ = new QPushButton("OK", this);
    cancelButton_ = new QPushButton("Cancel", this);
    auto* help = new QPushButton("&Help", this);
    help->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(front_);
    layout->addWidget(back_);
    layout->addWidget(totalsRow_);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &TeeEditor::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &TeeEditor::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    connect(activeBox_, &QCheckBox::toggled, this, &TeeEditor::applyActive);
    // editingFinished fires on Enter and on focus loss, so leaveName can run twice for one edit;
    // it guards against that itself.
    connect(nameBox_->lineEdit(), &QLineEdit::editingFinished, this, &TeeEditor::leaveName);
    // textEdited fires only on user typing, not on setText, so filling the boxes does not move the
    // focus. Only yardage and par refresh the totals, because the totals hold no handicap figures.
    for (int h = 0; h < 18; ++h) {
        for (QLineEdit* box : {yardage_[h], par_[h], handicap_[h]})
            connect(box, &QLineEdit::textEdited, this, [this, box] { advance(box); });
        for (QLineEdit* box : {yardage_[h], par_[h]})
            connect(box, &QLineEdit::editingFinished, this, &TeeEditor::showTotals);
    }

    // "9B" hides the front nine, "9F" hides the back nine, and only "18" shows the out/in/total
    // row.
    front_->setVisible(mode_ != "9B");
    back_->setVisible(mode_ != "9F");
    totalsRow_->setVisible(mode_ == "18");
    showTotals();
    // Runs last, so the widgets' enabled state matches the Activate checkbox from the start.
    applyActive();
    applyFonts(this, ctx_.program.settings);
    okButton_->setFocus();
}

// When typed is null, a local TypedTexts takes the notes and drops them. The abbreviation is
// stored in upper case. An empty number box reads as 0 through toInt().
void TeeEditor::collect(TypedTexts* typed) {
    tee_.active = activeBox_->isChecked();
    TypedTexts unused;
    TypedTexts& texts = typed ? *typed : unused;
    tee_.name = texts.take(nameBox_->currentText(), "Tee Name");
    tee_.abbrev = texts.take(abbrevBox_->text().toUpper(), "Abbreviation");
    tee_.menRating = menRating_->ratingValue();
    tee_.ladiesRating = ladiesRating_->ratingValue();
    tee_.menSlope = menSlope_->slopeValue();
    tee_.ladiesSlope = ladiesSlope_->slopeValue();
    for (int h = 0; h < 18; ++h) {
        tee_.yardage[h] = yardage_[h]->text().toInt();
        tee_.par[h] = par_[h]->text().toInt();
        tee_.handicap[h] = handicap_[h]->text().toInt();
    }
}

void TeeEditor::showTotals() {
    // collect() runs without a TypedTexts here, so the totals refresh also rewrites every field of
    // tee_ from the boxes.
    collect();
    const TeeTotals t = teeTotals(tee_, mode_);
    const int values[] = {t.yardOut, t.yardIn, t.yardTotal, t.parOut, t.parIn, t.parTotal};
    for (int i = 0; i < 6; ++i)
        totals_[i]->setText(number(values[i]));
}

// Six values joined by single spaces: yardage out, in and total, then par out, in and total.
QString TeeEditor::totalsText() const {
    QStringList parts;
    for (QLabel* l : totals_)
        parts << l->text();
    return parts.join(' ');
}

// Enables or disables only the dialog's direct children, leaving out the checkbox, the push
// buttons and the labels. The boxes inside the two nines and the totals row follow their disabled
// parent. Help stays usable because it is a push button.
void TeeEditor::applyActive() {
    const bool on = activeBox_->isChecked();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == activeBox_ || w == okButton_ || w == cancelButton_ || !w->isWidgetType()) continue;
        if (w->parent() == this && !qobject_cast<QPushButton*>(w) && !qobject_cast<QLabel*>(w))
            w->setEnabled(on);
    }
}

void TeeEditor::leaveName() {
    // tee_ is refreshed first, so the completion and the rename question see the text as typed.
    collect();
    const std::string entered = tee_.name;
    completeTeeName(tee_);
    std::string question = teeRenameQuestion(tee_.nameOnEntry, tee_.name);
    if (!question.empty()) {
        auto answer = ctx_.prompter.input(
            Message{CourseTexts::RenameTitle, question, Icon::Question, Buttons::OkCancel},
            CourseTexts::RenameDefault);
        // Declining, or cancelling the prompt, puts back the name the tee had on entry.
        if (!answer || !answerIsYes(*answer)) tee_.name = tee_.nameOnEntry;
    }
    nameBox_->setEditText(toQt(tee_.name));
    // The abbreviation box is overwritten only when it is blank or when completion or the rename
    // answer changed the typed name. A user-typed abbreviation for an unchanged name is kept.
    if (abbrevBox_->text().trimmed().isEmpty() || entered != tee_.name)
        abbrevBox_->setText(toQt(tee_.abbrev));
    // Stop a second question when the box loses the focus after Enter.
    tee_.nameOnEntry = tee_.name;
}

// Moving on while typing: a yardage of three digits, a par, or a handicap that
// cannot take a second digit moves to the next box.
void TeeEditor::advance(QLineEdit* box) {
    // Each threshold means no more digits can follow. Yardage moves at 100 or more, that is, at
    // its third digit. Par moves at any nonzero digit. Handicap moves at 2–9 but stays at 1, which
    // may still become 10–18.
    const int value = box->text().toInt();
    for (int h = 0; h < 18; ++h) {
        const bool front = h < 9;
        const int last = front ? 8 : 17;
        QWidget* next = nullptr;
        // The last yardage of a nine jumps to the first par of the same nine, and the last par to
        // the first handicap. Handicap 9 continues to yardage 10, and handicap 18 goes to OK.
        if (box == yardage_[h] && value > 99)
            next = h == last ? par_[front ? 0 : 9] : yardage_[h + 1];
        else if (box == par_[h] && value > 0)
            next = h == last ? handicap_[front ? 0 : 9] : par_[h + 1];
        else if (box == handicap_[h] && value > 1)
            next = h == 8    ? static_cast<QWidget*>(yardage_[9])
                   : h == 17 ? static_cast<QWidget*>(okButton_)
                             : handicap_[h + 1];
        else
            continue;
        // A nine-hole tee's front nine ends at OK as well.
        if (next && !next->isVisibleTo(this)) next = okButton_;
        if (next) next->setFocus();
        return;
    }
}

void TeeEditor::accept() {
    // Settles name completion and any rename question before the checks read tee_.name.
    leaveName();
    TypedTexts typed;
    collect(&typed);
    TeeCheckOptions options;
    // The loop runs again only after the user declines to fix an unusual rating; that rating's
    // option is then set, so the next checkTee moves past it. Every other outcome returns.
    for (;;) {
        TeeCheck check = checkTee(tee_, mode_, options);
        switch (check.kind) {
        case TeeCheck::Ok:
            // Reports texts that collect() shortened before the dialog closes.
            ctx_.prompter.show(typed.notice());
            QDialog::accept();
            return;
        case TeeCheck::NameRequired:
            ctx_.prompter.show(check.message);
            nameBox_->setFocus();
            return;
        case TeeCheck::RatingUnusual: {
            // sex 0 means the men's box; any other value means the ladies'.
            RatingBox* box = check.sex == 0 ? menRating_ : ladiesRating_;
            ctx_.prompter.show(check.message);
            // Yes leaves the dialog open on the rating box; No keeps the rating as entered and
            // rechecks.
            if (ctx_.prompter.yes(Message::yesNo(CourseTexts::EnterRatingTitle,
                                                 CourseTexts::EnterRating, Answer::Yes))) {
                box->setFocus();
                return;
            }
            ctx_.prompter.show(
                Message::notice(CourseTexts::NoticeTitle, CourseTexts::NoRatingNotice));
            (check.sex == 0 ? options.keepMenRating : options.keepLadiesRating) = true;
            continue;
        }
        case TeeCheck::SlopeInvalid:
            ctx_.prompter.show(check.message);
            // Both slope boxes are rewritten from tee_, then the focus goes to the slope named by
            // check.sex.
            menSlope_->setSlopeValue(tee_.menSlope);
            ladiesSlope_->setSlopeValue(tee_.ladiesSlope);
            (check.sex == 0 ? menSlope_ : ladiesSlope_)->setFocus();
            return;
        case TeeCheck::HandicapInvalid:
            ctx_.prompter.show(check.message);
            // The hole is range-checked before it indexes handicap_.
            if (check.hole >= 1 && check.hole <= 18) handicap_[check.hole - 1]->setFocus();
            return;
        }
    }
}

// A blank name closes at once. Otherwise only a yes to the cancel question closes the dialog; No
// keeps it open with the edits.
void TeeEditor::reject() {
    if (nameBox_->currentText().trimmed().isEmpty() ||
        ctx_.prompter.yes(Message::yesNo(CourseTexts::TeeCancelTitle, CourseTexts::CancelChanges)))
        QDialog::reject();
}

} // namespace bw::app
