/*
 * Runs the dialog that joins two nine-hole scores into one entry through a NineCombineModel. Each
 * frame has its own course, tee, rating, slope and score, and frameBoxes looks a frame up by
 * number, so most methods take n as 1 or 2. showFrame and showTee copy the model's course and tee
 * choice into a frame, and readBoxes copies every box back before each model call. prepare
 * activates the model and fills both frames with filling_ set, so pickCourse and pickTee ignore
 * any pick made meanwhile. On World Handicap System rosters, run and openModeless refuse before
 * preparing.
 */
#include "scores/nine_combine_window.h"

#include "common/numbers.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "handicap/handicap_settings.h"
#include "handicap/whs_fields.h"
#include "program/program.h"
#include "scores/entry_box_rules.h"
#include "scores/entry_boxes.h"
#include "scores/pick_list.h"
#include "widgets/entry_boxes.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace bw::app {

NineCombineWindow::NineCombineWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), model_(ctx.program.store) {
    setWindowTitle("Combine Consecutive Nine Hole Scores");
    golfer_ = new QLabel;
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel("Golfer"));
    head->addWidget(golfer_, 1);

    QWidget* one = buildFrame("First Nine Hole Score", first_, false);
    // Only the second frame carries the date box, so dateBox_ exists only once both frames are
    // built.
    QWidget* two = buildFrame("Second Nine Hole Score", second_, true);

    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    auto* help = new QPushButton("Help");
    for (QPushButton* b : {ok, cancel, help})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &NineCombineWindow::save);
    connect(cancel, &QPushButton::clicked, this, &NineCombineWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(one);
    layout->addWidget(two);
    layout->addLayout(buttons);

    for (int n : {1, 2}) {
        const FrameBoxes& f = frameBoxes(n);
        // activated fires only for a user's pick, not for a programmatic index change, and n tells
        // the handler which frame it belongs to.
        connect(f.course, &QComboBox::activated, this, [this, n](int i) { pickCourse(n, i); });
        connect(f.tee, &QComboBox::activated, this, [this, n](int i) { pickTee(n, i); });
    }
    // The filter goes on every child widget that exists at this point, which includes both frames'
    // boxes and the buttons.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

NineCombineWindow::~NineCombineWindow() = default;

QLineEdit* NineCombineWindow::dateBox() const {
    return dateBox_;
}

// Each rating and slope sits in a stack: page 0 is a label and page 1 is an editable box, used
// when the choice's course is 0 or below; showFrame picks the page.
QWidget* NineCombineWindow::buildFrame(const QString& title, FrameBoxes& f, bool withDate) {
    auto* box = new QGroupBox(title);
    f.course = new QComboBox;
    f.course->setMinimumContentsLength(30);
    f.tee = new QComboBox;
    f.ratingLabel = new QLabel;
    f.slopeLabel = new QLabel;
    f.rating = new RatingBox;
    f.rating->setDecimalPlaces(2);
    f.slope = new SlopeBox;
    f.ratingStack = new QStackedWidget;
    f.ratingStack->addWidget(f.ratingLabel);
    f.ratingStack->addWidget(f.rating);
    f.slopeStack = new QStackedWidget;
    f.slopeStack->addWidget(f.slopeLabel);
    f.slopeStack->addWidget(f.slope);
    f.score = new QLineEdit;
    f.score->setMaxLength(12);

    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel("Course"), 0, 0);
    grid->addWidget(f.course, 0, 1, 1, 5);
    grid->addWidget(new QLabel("Tee"), 1, 0);
    grid->addWidget(f.tee, 1, 1);
    grid->addWidget(new QLabel("Rating:"), 1, 2);
    grid->addWidget(f.ratingStack, 1, 3);
    grid->addWidget(new QLabel("Slope:"), 1, 4);
    grid->addWidget(f.slopeStack, 1, 5);
    grid->addWidget(new QLabel("Adj Gross Score "), 2, 0);
    grid->addWidget(f.score, 2, 1);
    // prepare and readBoxes use dateBox_ without a check, so exactly one frame is built with
    // withDate true.
    if (withDate) {
        dateBox_ = new DateBox;
        grid->addWidget(new QLabel("Date"), 3, 0);
        grid->addWidget(dateBox_, 3, 1);
    }
    return box;
}

// Returns 1 or 2 for a box of that frame, and 0 for the date box, the buttons and anything else.
int NineCombineWindow::frameOf(QObject* w) const {
    for (int n : {1, 2}) {
        const FrameBoxes& f = frameBoxes(n);
        if (w == f.course || w == f.tee || w == f.rating || w == f.slope || w == f.score) return n;
    }
    return 0;
}

void NineCombineWindow::prepare() {
    // Cleared so that run reports only a save made in this session.
    saved_ = false;
    model_.activate();
    golfer_->setText(toQt(ctx_.program.store.CurrentGolfer.GolferName(0)));
    // While filling_ is set, pickCourse and pickTee return at once, so filling the lists cannot
    // feed back into the model.
    filling_ = true;
    showFrame(1);
    showFrame(2);
    first_.score->setText(toQt(model_.first.scoreText));
    second_.score->setText(toQt(model_.second.scoreText));
    dateBox_->setDateValue(model_.date);
    filling_ = false;
    focusModel();
}

// On World Handicap System rosters each nine is posted as a score of its own and
// the handicap run pairs them: the window says so instead of opening.
bool NineCombineWindow::refusedOnWhs() {
    if (!bw::isWhsMethod(ctx_.program.store.CurrentHeader.HandicapMode)) return false;
    saved_ = false;
    // As a cancel does: a score list opened for combining closes, instead of asking
    // for the window again.
    model_.cancel();
    ctx_.prompter.show(bw::Message::notice(
        "Notice", std::string(bw::kWhsNoCombineText) +
                      " Post each nine in score entry with \"Nine holes\" ticked."));
    return true;
}

// Returns true only when OK saved; a refusal or a cancel gives false.
bool NineCombineWindow::run() {
    if (refusedOnWhs()) return false;
    prepare();
    exec();
    return saved_;
}

void NineCombineWindow::openModeless() {
    if (refusedOnWhs()) return;
    prepare();
    show();
}

void NineCombineWindow::showFrame(int n) {
    const FrameBoxes& f = frameBoxes(n);
    const bw::CourseTeeChoice& c = (n == 2 ? model_.second : model_.first).choice;
    // After the course list is refilled, the rating and slope boxes become the visible and enabled
    // page only when the course is 0 or below.
    fillPickList(f.course, c.courseList(), 5, c.courseEntry());
    const bool away = c.course <= 0;
    f.ratingStack->setCurrentIndex(away ? 1 : 0);
    f.slopeStack->setCurrentIndex(away ? 1 : 0);
    f.rating->setEnabled(away);
    f.slope->setEnabled(away);
    fillPickList(f.tee, c.teeList(), 2, c.teeEntry());
    showTee(n);
}

void NineCombineWindow::showTee(int n) {
    const FrameBoxes& f = frameBoxes(n);
    const bw::CourseTeeChoice& c = (n == 2 ? model_.second : model_.first).choice;
    // The labels show rating and slope through FormatNumber patterns, and the boxes get the same
    // values, with the rating's decimal places taken from the choice.
    f.ratingLabel->setText(toQt(bw::FormatNumber(c.rating, "00.0")));
    f.slopeLabel->setText(toQt(bw::FormatNumber(c.slope, "000")));
    f.rating->setDecimalPlaces(c.ratingDecimals);
    f.rating->setRatingValue(c.rating);
    f.slope->setSlopeValue(c.slope);
}

void NineCombineWindow::pickCourse(int n, int index) {
    // Ignored while prepare fills the frames.
    if (filling_) return;
    // Both frames are read first, so typed scores, ratings, slopes and the date are not lost when
    // showFrame redraws.
    readBoxes();
    auto& c = (n == 2 ? model_.second : model_.first).choice;
    // The current golfer's sex index goes along with the pick, for the choice to use.
    c.chooseCourseEntry(index, ctx_.program.store.CurrentGolfer.sexIndex());
    showFrame(n);
}

void NineCombineWindow::pickTee(int n, int index) {
    auto& c = (n == 2 ? model_.second : model_.first).choice;
    // An index outside the tee list, including -1 for no selection, is ignored.
    if (filling_ || index < 0 || index >= static_cast<int>(c.teeList().size())) return;
    readBoxes();
    // teeNumberOfEntry turns the picked list entry into a tee number for the model.
    model_.chooseTee(n,
                     bw::CourseLibrary::teeNumberOfEntry(c.teeList()[static_cast<size_t>(index)]));
    showTee(n);
}

void NineCombineWindow::leaveSlope(int n) {
    const FrameBoxes& f = frameBoxes(n);
    auto& c = (n == 2 ? model_.second : model_.first).choice;
    // Only an editable slope, where the course is 0 or below, is checked.
    if (c.course > 0) return;
    const int slope = f.slope->slopeValue();
    model_.leaveSlopeBox(n, slope);
    // The box is set back to the value it was read as, which puts its text in the box's own form.
    f.slope->setSlopeValue(slope);
}

void NineCombineWindow::readBoxes() {
    for (int n : {1, 2}) {
        const FrameBoxes& f = frameBoxes(n);
        auto& frame = n == 2 ? model_.second : model_.first;
        frame.scoreText = fromQt(f.score->text());
        // Rating and slope are read only when they are editable; otherwise the choice keeps its
        // own values.
        if (frame.choice.course <= 0) {
            frame.choice.rating = f.rating->ratingValue();
            frame.choice.slope = f.slope->slopeValue();
        }
    }
    model_.date = dateBox_->dateValue();
}

void NineCombineWindow::focusModel() {
    using F = bw::NineCombineModel::Focus;
    // The first frame's course is the default for any focus other than the three named cases.
    QWidget* w = first_.course;
    switch (model_.focus) {
    case F::FirstScore:
        w = first_.score;
        break;
    case F::SecondCourse:
        w = second_.course;
        break;
    case F::SecondScore:
        w = second_.score;
        break;
    default:
        break;
    }
    w->setFocus();
    // Text is selected only in line edits; a combo box just takes focus.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

void NineCombineWindow::save() {
    readBoxes();
    bw::Outcome r = model_.ok(ctx_.prompter);
    if (r) {
        saved_ = true;
        accept();
        return;
    }
    // On failure the dialog stays open, with focus on the box the model names.
    ctx_.prompter.show(r.message);
    focusModel();
}

void NineCombineWindow::reject() {
    // Overrides QDialog::reject, so Cancel, Escape and the close button all cancel the model
    // before the dialog closes.
    model_.cancel();
    QDialog::reject();
}

bool NineCombineWindow::eventFilter(QObject* watched, QEvent* event) {
    const int n = frameOf(watched);
    // Leaving a slope box applies the model's slope rule; other focus-outs pass straight through.
    if (event->type() == QEvent::FocusOut && n != 0) {
        const FrameBoxes& f = frameBoxes(n);
        if (watched == f.slope) leaveSlope(n);
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    // Return in the second score saves, on a button clicks it, and anywhere else moves to the next
    // box; the key is consumed in every case.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (watched == second_.score)
            save();
        else if (auto* b = qobject_cast<QPushButton*>(watched))
            b->click();
        else
            focusNextChild();
        return true;
    }
    // Escape, or a typed minus sign in any child, cancels the whole window.
    if (key->key() == Qt::Key_Escape || t == "-") {
        reject();
        return true;
    }
    if (n != 0 && watched == frameBoxes(n).score) {
        // Only digits and editing keys in a score box.
        if (t.size() == 1 && !t[0].isDigit() && t[0].isPrint()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace bw::app
