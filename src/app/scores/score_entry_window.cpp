/*
 * Runs the add, edit and delete score dialog over a ScoreEntryModel bound to the roster store.
 * prepare activates the model for an action and position and showModel copies its lists and values
 * into the widgets; readBoxes copies them back before each choice, card or save, so the model
 * always works on what is on screen. filling_ silences the pick handlers while widgets are
 * refilled, and activating_ swallows keys until activation ends. One event filter, installed on
 * every child, handles the shortcuts listed in kKeyHelp; the World Handicap System row is read
 * separately by readWhs, and the score card opens as a nested modal ScoreCardWindow whose result
 * goes back into the model.
 */
#include "scores/score_entry_window.h"

#include "common/numbers.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_fields.h"
#include "program/program.h"
#include "scores/entry_box_rules.h"
#include "scores/entry_boxes.h"
#include "scores/pick_list.h"
#include "scores/score_card_window.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace bw::app {

namespace {

// Shown in a fixed-width panel under the buttons; the keys themselves are handled in eventFilter.
const char* const kKeyHelp = "KEY   ACTION\n"
                             "    +     Save score, return to AdjScore box ready to add another.\n"
                             "    *      Save score, return to Course box ready to add another.\n"
                             "    -     'Minus key'--Cancel.\n"
                             "    /     Toggle Regular/Tournament score type.\n"
                             "    .     'Period key'--View Score Card.\n"
                             "'Enter' Save score, return to last form.\n";

// Characters that, in the score box, change the score type through the model instead of being
// typed.
bool isToggleKey(QChar c) {
    return QString("/TtAaIiPp").contains(c);
}

} // namespace

ScoreEntryWindow::ScoreEntryWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), model_(ctx.program.store) {
    setWindowTitle("Add Score");
    golfer_ = new QLabel;
    hcpBox_ = new HcpBox;
    hcpBox_->setMaxLength(8);
    courseList_ = new QComboBox;
    courseList_->setMinimumContentsLength(30);
    teeList_ = new QComboBox;
    ratingLabel_ = new QLabel;
    slopeLabel_ = new QLabel;
    ratingBox_ = new RatingBox;
    ratingBox_->setMaxLength(5);
    slopeBox_ = new SlopeBox;
    slopeBox_->setMaxLength(3);
    // Rating and slope are each a two-page stack: page 0 a label with the tee's value, page 1 an
    // editable box; showCourse picks the page from ratingBoxesShown.
    ratingStack_ = new QStackedWidget;
    ratingStack_->addWidget(ratingLabel_);
    ratingStack_->addWidget(ratingBox_);
    slopeStack_ = new QStackedWidget;
    slopeStack_->addWidget(slopeLabel_);
    slopeStack_->addWidget(slopeBox_);
    dateBox_ = new DateBox;
    dateBox_->setMaxLength(10);
    scoreBox_ = new QLineEdit;
    scoreBox_->setMaxLength(12);
    typeList_ = new QComboBox;

    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(new QLabel("Golfer"), row, 0);
    grid->addWidget(golfer_, row, 1, 1, 3);
    auto* hcpLabel = new QLabel("Hcp");
    hcpLabel->setBuddy(hcpBox_);
    grid->addWidget(hcpLabel, row, 4);
    grid->addWidget(hcpBox_, row++, 5);
    auto* courseLabel = new QLabel("Course");
    courseLabel->setBuddy(courseList_);
    grid->addWidget(courseLabel, row, 0);
    grid->addWidget(courseList_, row++, 1, 1, 5);
    auto* teeLabel = new QLabel("Tee");
    teeLabel->setBuddy(teeList_);
    grid->addWidget(teeLabel, row, 0);
    grid->addWidget(teeList_, row, 1);
    grid->addWidget(new QLabel("Rating:"), row, 2);
    grid->addWidget(ratingStack_, row, 3);
    grid->addWidget(new QLabel("Slope:"), row, 4);
    grid->addWidget(slopeStack_, row++, 5);
    auto* dateLabel = new QLabel("Date");
    dateLabel->setBuddy(dateBox_);
    grid->addWidget(dateLabel, row, 0);
    grid->addWidget(dateBox_, row++, 1);
    auto* scoreLabel = new QLabel("Adj Gross Score ");
    scoreLabel->setBuddy(scoreBox_);
    grid->addWidget(scoreLabel, row, 0);
    grid->addWidget(scoreBox_, row++, 1);
    auto* typeLabel = new QLabel("Score type");
    typeLabel->setBuddy(typeList_);
    grid->addWidget(typeLabel, row, 0);
    grid->addWidget(typeList_, row++, 1, 1, 3);

    whsRow_ = new QWidget;
    pccBox_ = new QLineEdit;
    pccBox_->setMaxLength(2);
    pccBox_->setFixedWidth(pccBox_->fontMetrics().horizontalAdvance("+00") + 16);
    nineBox_ = new QCheckBox("&Nine holes");
    officialBox_ = new QLineEdit;
    officialBox_->setMaxLength(5);
    officialBox_->setFixedWidth(officialBox_->fontMetrics().horizontalAdvance("-00.00") + 16);
    auto* whsLayout = new QHBoxLayout(whsRow_);
    whsLayout->setContentsMargins(0, 0, 0, 0);
    auto* pccLabel = new QLabel("&PCC");
    pccLabel->setBuddy(pccBox_);
    auto* officialLabel = new QLabel("&Official differential");
    officialLabel->setBuddy(officialBox_);
    whsLayout->addWidget(pccLabel);
    whsLayout->addWidget(pccBox_);
    whsLayout->addSpacing(12);
    whsLayout->addWidget(nineBox_);
    whsLayout->addSpacing(12);
    whsLayout->addWidget(officialLabel);
    whsLayout->addWidget(officialBox_);
    whsLayout->addStretch();
    grid->addWidget(whsRow_, row++, 0, 1, 6);
    // The official differential is only editable for a nine-hole score or on a nine-hole roster,
    // the same rule showWhs and readWhs apply.
    connect(nineBox_, &QCheckBox::toggled, this, [this](bool on) {
        officialBox_->setEnabled(on || ctx_.program.store.CurrentHeader.NumberHolesMode == 9);
    });

    okButton_ = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    cardButton_ = new QPushButton("&Score Card");
    auto* help = new QPushButton("Help");
    // No button takes Enter as default, so eventFilter alone decides what Enter does.
    for (QPushButton* b : {okButton_, cancel, cardButton_, help})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancel);
    buttons->addWidget(cardButton_);
    buttons->addStretch();
    buttons->addWidget(help);

    auto* keyHelp = new QLabel(kKeyHelp);
    keyHelp->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    keyHelp->setFrameShape(QFrame::StyledPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(keyHelp);

    setTabOrder(courseList_, teeList_);
    setTabOrder(teeList_, ratingBox_);
    setTabOrder(ratingBox_, slopeBox_);
    setTabOrder(slopeBox_, dateBox_);
    setTabOrder(dateBox_, scoreBox_);
    setTabOrder(scoreBox_, typeList_);
    setTabOrder(typeList_, pccBox_);
    setTabOrder(pccBox_, nineBox_);
    setTabOrder(nineBox_, officialBox_);
    setTabOrder(officialBox_, hcpBox_);
    setTabOrder(hcpBox_, okButton_);

    // activated fires only on a user's choice, so refilling the lists does not re-enter pickCourse
    // or pickTee.
    connect(courseList_, &QComboBox::activated, this, &ScoreEntryWindow::pickCourse);
    connect(teeList_, &QComboBox::activated, this, &ScoreEntryWindow::pickTee);
    connect(okButton_, &QPushButton::clicked, this, [this] { save(Save::Ok); });
    connect(cancel, &QPushButton::clicked, this, &ScoreEntryWindow::reject);
    connect(cardButton_, &QPushButton::clicked, this, &ScoreEntryWindow::openScoreCard);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The dialog itself is filtered too, for keys arriving while no child holds focus.
    installEventFilter(this);
}

ScoreEntryWindow::~ScoreEntryWindow() = default;

// Returns whether the window should be shown; saved_ starts false so a failed or cancelled run
// reports nothing stored.
bool ScoreEntryWindow::prepare(bw::ScoreAction action, int position) {
    saved_ = false;
    // Activation may prompt the user, and keys pressed meanwhile are swallowed by eventFilter
    // while this is set.
    activating_ = true;
    setWindowTitle(toQt(bw::scoreActionCaption(action)));
    bw::Outcome r = model_.activate(action, position, ctx_.prompter);
    if (action == bw::ScoreAction::Delete) {
        // The question is the whole window: it closes whatever the answer.
        activating_ = false;
        ctx_.prompter.show(r.message);
        // For a delete, the result reports whether the answer let the deletion go ahead.
        saved_ = r.ok;
        return false;
    }
    // A refused activation only shows its message; the window never opens.
    if (!r) {
        activating_ = false;
        ctx_.prompter.show(r.message);
        return false;
    }
    showModel();
    activating_ = false;
    return true;
}

// Modal: returns true only when save() succeeded before the dialog closed.
bool ScoreEntryWindow::run(bw::ScoreAction action, int position) {
    if (prepare(action, position)) exec();
    return saved_;
}

// Returns at once; no result is reported to the caller.
void ScoreEntryWindow::openModeless(bw::ScoreAction action, int position) {
    if (prepare(action, position)) show();
}

// Copies the whole model into the widgets with filling_ set, then moves focus only after filling_
// is cleared.
void ScoreEntryWindow::showModel() {
    filling_ = true;
    golfer_->setText(toQt(ctx_.program.store.CurrentGolfer.GolferName(0)));
    {
        QSignalBlocker quiet(typeList_);
        typeList_->clear();
        for (const std::string& e : model_.typeList()) {
            // Each type entry ends in a one-digit code kept as item data, e.g. "Regular  1" shows
            // "Regular" with data 1.
            int code = e.empty() ? 0 : e.back() - '0';
            size_t keep = e.size() > 1 ? e.size() - 1 : 0;
            typeList_->addItem(toQt(bw::trimRight(e.substr(0, keep))), code);
        }
        // A code not in the list gives findData -1, clamped to the first item.
        typeList_->setCurrentIndex(std::max(0, typeList_->findData(model_.typeCode)));
    }
    // Course entries end in a five-character code; tee entries end in two.
    fillPickList(courseList_, model_.choice.courseList(), 5, model_.choice.courseEntry());
    showCourse();
    dateBox_->setDateValue(model_.date);
    scoreBox_->setText(toQt(model_.scoreText));
    showWhs();
    filling_ = false;
    focusModel();
}

void ScoreEntryWindow::showWhs() {
    const bw::RosterHeader& h = ctx_.program.store.CurrentHeader;
    const bw::ScoreEntry& w = ctx_.program.store.WorkScore;
    // The row exists on screen only when the roster uses a World Handicap System method.
    whsRow_->setVisible(bw::isWhsMethod(h.HandicapMode));
    const bool nineRoster = h.NumberHolesMode == 9;
    pccBox_->setText(toQt(bw::WhsPccText(w.Pcc)));
    // Every score of a nine-hole roster is a nine.
    nineBox_->setVisible(!nineRoster);
    nineBox_->setChecked(!nineRoster && (w.WhsFlags & bw::ScoreWhsNine));
    officialBox_->setText(toQt(bw::WhsOfficialText(w)));
    officialBox_->setEnabled(nineRoster || nineBox_->isChecked());
}

// The World Handicap System boxes into the score being entered; false (and the
// message shown, the box in focus) when one cannot be read.
bool ScoreEntryWindow::readWhs() {
    bw::RosterStore& store = ctx_.program.store;
    const bw::RosterHeader& h = store.CurrentHeader;
    if (!bw::isWhsMethod(h.HandicapMode)) return true;
    const bool nineRoster = h.NumberHolesMode == 9;
    bw::WhsScoreFields fields;
    fields.pcc = fromQt(pccBox_->text());
    // On a nine-hole roster fields.nine keeps its default, and the official text is read only when
    // its box is enabled.
    if (!nineRoster) fields.nine = nineBox_->isChecked();
    if (nineRoster || nineBox_->isChecked()) fields.official = fromQt(officialBox_->text());
    const bw::WhsScoreProblem problem = bw::ApplyWhsScoreFields(h, fields, store.WorkScore);
    if (problem == bw::WhsScoreProblem::None) return true;
    ctx_.prompter.show(bw::Message::notice("Notice", bw::WhsScoreProblemText(problem)));
    // A bad PCC puts focus on the PCC box; any other problem on the official differential box.
    QLineEdit* box = problem == bw::WhsScoreProblem::BadPcc ? pccBox_ : officialBox_;
    box->setFocus();
    box->selectAll();
    return false;
}

// Switches rating and slope between label and editable box, shows the score card button only when
// the model allows it, then refills the tee list for the chosen course and shows the tee.
void ScoreEntryWindow::showCourse() {
    const bool away = model_.ratingBoxesShown();
    ratingStack_->setCurrentIndex(away ? 1 : 0);
    slopeStack_->setCurrentIndex(away ? 1 : 0);
    ratingBox_->setEnabled(away);
    slopeBox_->setEnabled(away);
    cardButton_->setVisible(model_.scoreCardShown());
    fillPickList(teeList_, model_.choice.teeList(), 2, model_.choice.teeEntry());
    showTee();
}

// Both label and box of each stack are set, so whichever page is current shows the tee's values.
void ScoreEntryWindow::showTee() {
    const auto& c = model_.choice;
    ratingLabel_->setText(toQt(bw::FormatNumber(c.rating, "00.0")));
    slopeLabel_->setText(toQt(bw::FormatNumber(c.slope, "000")));
    ratingBox_->setDecimalPlaces(c.ratingDecimals);
    ratingBox_->setRatingValue(c.rating);
    slopeBox_->setSlopeValue(c.slope);
    hcpBox_->setHcpText(toQt(model_.handicapText));
    // A disabled handicap box keeps its text readable on a greyed background.
    hcpBox_->setHcpEnabled(model_.handicapEnabled);
}

// Maps the model's focus to a widget; rating or slope focus falls back to the course list while
// that box is disabled, and any other focus goes to the course list.
void ScoreEntryWindow::focusModel() {
    using F = bw::ScoreEntryModel::Focus;
    QWidget* w = courseList_;
    switch (model_.focus) {
    case F::ScoreBox:
        w = scoreBox_;
        break;
    case F::RatingBox:
        w = ratingBox_->isEnabled() ? ratingBox_ : static_cast<QWidget*>(courseList_);
        break;
    case F::SlopeBox:
        w = slopeBox_->isEnabled() ? slopeBox_ : static_cast<QWidget*>(courseList_);
        break;
    default:
        break;
    }
    w->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

// Boxes are read first so typed score, date and type survive the model's recalculation; the course
// is chosen for the golfer's sex, then tees are refilled.
void ScoreEntryWindow::pickCourse(int index) {
    if (filling_) return;
    readBoxes();
    model_.choice.chooseCourseEntry(index, ctx_.program.store.CurrentGolfer.sexIndex());
    model_.afterChoice();
    showCourse();
}

void ScoreEntryWindow::pickTee(int index) {
    // The tee number comes from the entry text via teeNumberOfEntry, not from the list position;
    // out-of-range indexes are ignored.
    if (filling_ || index < 0 || index >= static_cast<int>(model_.choice.teeList().size())) return;
    readBoxes();
    const std::string& entry = model_.choice.teeList()[static_cast<size_t>(index)];
    model_.chooseTee(bw::CourseLibrary::teeNumberOfEntry(entry));
    showTee();
}

// Called when the slope box loses focus; only editable ratings change the slope, after which the
// model's handicap text is redrawn.
void ScoreEntryWindow::leaveSlope() {
    if (!model_.ratingBoxesShown()) return;
    model_.leaveSlopeBox(slopeBox_->slopeValue());
    hcpBox_->setHcpText(toQt(model_.handicapText));
}

// The boxes into the model, each read as the box normalises it on leaving.
void ScoreEntryWindow::readBoxes() {
    model_.scoreText = fromQt(scoreBox_->text());
    model_.date = dateBox_->dateValue();
    if (model_.ratingBoxesShown()) {
        model_.choice.rating = ratingBox_->ratingValue();
        model_.choice.slope = slopeBox_->slopeValue();
    }
    // The type is taken from the item's code data, not its position.
    int code = typeList_->currentData().toInt();
    model_.selectType(code);
    // A non-editable handicap is left as the model computed it.
    if (model_.handicapEnabled) model_.handicapText = fromQt(hcpBox_->hcpText());
}

// Reads all boxes, stops on an unreadable WHS field, then saves through the model path for the key
// used; success marks saved_ and closes, failure shows the message and returns focus to the box
// the model names.
void ScoreEntryWindow::save(Save how) {
    readBoxes();
    if (!readWhs()) return;
    bw::Outcome r = how == Save::Plus   ? model_.plusKey(ctx_.prompter)
                    : how == Save::Star ? model_.starKey(ctx_.prompter)
                                        : model_.ok(ctx_.prompter);
    if (r) {
        saved_ = true;
        accept();
        return;
    }
    ctx_.prompter.show(r.message);
    focusModel();
}

// Every cancel path (button, Escape, minus, closing) lands here, so the model is cancelled before
// the dialog closes.
void ScoreEntryWindow::reject() {
    model_.cancel();
    QDialog::reject();
}

void ScoreEntryWindow::openScoreCard() {
    // Shortcut keys also call this, so a hidden button means no card.
    if (!cardButton_->isVisible()) return;
    readBoxes();
    if (bw::Outcome r = model_.checkScoreCard(); !r) {
        ctx_.prompter.show(r.message);
        return;
    }
    // The card is modal and edits its own copy; only OK hands it back and rewrites the score text,
    // and focus returns to the score box either way.
    ScoreCardWindow card(ctx_, model_.openScoreCard(), this);
    if (card.exec() == QDialog::Accepted) {
        model_.takeScoreCard(card.card());
        scoreBox_->setText(toQt(model_.scoreText));
    }
    scoreBox_->setFocus();
    scoreBox_->selectAll();
}

// Returns true to swallow the key. Editing and navigation keys and digits reach the box; a toggle
// key first pushes the on-screen type into the model, lets the model change it, then reselects the
// list to the model's new code.
bool ScoreEntryWindow::scoreBoxKey(QKeyEvent* key) {
    const QString t = key->text();
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
        key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Home ||
        key->key() == Qt::Key_End || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    if (t.size() == 1 && t[0].isDigit()) return false;
    if (t.size() == 1 && isToggleKey(t[0])) {
        model_.selectType(typeList_->currentData().toInt());
        model_.typeKey(t[0].toLatin1());
        typeList_->setCurrentIndex(std::max(0, typeList_->findData(model_.typeCode)));
    }
    return true; // nothing else is typed into the score box
}

bool ScoreEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Slope focus-out is handled before key filtering so the handicap updates whichever way focus
    // leaves.
    if (event->type() == QEvent::FocusOut && watched == slopeBox_) leaveSlope();
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys during activation are dropped.
    if (activating_) return true;
    // Ctrl and Alt combinations pass through, so button and box mnemonics keep working.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QDialog::eventFilter(watched, event);
    QWidget* focus = qobject_cast<QWidget*>(watched);
    // Boxes where a sign or a point is part of the value typed.
    const bool inWhs = focus == pccBox_ || focus == officialBox_;
    // In these boxes '-' and '+' are part of the value rather than shortcuts.
    const bool inHcp = focus == hcpBox_ || inWhs;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString t = key->text();
    const QChar c = t.size() == 1 ? t[0] : QChar();

    // Enter saves from the score box, clicks a focused button, and otherwise moves to the next
    // control.
    if (enter) {
        if (focus == scoreBox_) {
            save(Save::Ok);
        } else if (qobject_cast<QPushButton*>(focus)) {
            static_cast<QPushButton*>(focus)->click();
        } else {
            focusNextChild();
        }
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (c == '-' && !inHcp) {
        reject();
        return true;
    }
    // Period, s or S open the card when it is available, except from the course list and the WHS
    // boxes, where a point belongs to the value.
    if ((c == '.' || c == 's' || c == 'S') && cardButton_->isVisible() && focus != courseList_ &&
        !inWhs) {
        openScoreCard();
        return true;
    }
    if ((c == '+' || c == '=') && !inHcp) {
        save(Save::Plus);
        return true;
    }
    // '*' saves from any box, the handicap and WHS boxes included.
    if (c == '*') {
        save(Save::Star);
        return true;
    }
    if (focus == scoreBox_) return scoreBoxKey(key);
    // While the handicap is not editable, any key carrying text is dropped.
    if (focus == hcpBox_ && !model_.handicapEnabled && !t.isEmpty()) return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
