/*
 * Builds the hole-by-hole score card dialog around a ScoreCardModel: a header with course, tee,
 * per-sex rating and slope and the course handicap, then a grid with one two-digit box and one
 * adjusted-score label per shown hole, plus Out, In and Total rows. Widgets are tied to holes
 * through boxes_ and adjusted_, both indexed by hole number 1–18 with slot 0 left empty. Every key
 * typed in a hole box goes through eventFilter into the model's typeKey, after which showStrokes
 * redraws all boxes from the model and showTotals refreshes adjusted scores and sums from the
 * model's totals. Keyboard focus follows the model's focus hole, and OK or Cancel ends the dialog,
 * leaving the edited card readable through card().
 */
#include "scores/score_card_window.h"

#include "common/numbers.h"
#include "common/text.h"
#include "courses/course_library.h"
#include "program/program.h"
#include "widgets/qt_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw::app {

namespace {

// Centred numeric label used for hole numbers, stroke indexes and pars.
QLabel* number(int n) {
    auto* l = new QLabel(QString::number(n));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

ScoreCardWindow::ScoreCardWindow(AppContext& ctx, bw::ScoreCardModel card, QWidget* parent)
    : QDialog(parent), ctx_(ctx), card_(std::move(card)) {
    setWindowTitle("Score Card");
    const bw::RosterStore& store = ctx_.program.store;
    // Hole colouring follows a roster option; with it off every box stays black whatever the
    // model's colour.
    colours_ = store.CurrentHeader.OptionFlags & bw::OptScorecardColors;
    bw::CourseLibrary& courses = ctx_.program.store.courses();
    const bw::CourseRecord& course = courses.current();
    // This selected tee index drives the tee name and the rating and slope rows below.
    const int tee = courses.selection().Tee;

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(toQt(bw::trim(course.CourseName))), 0, 0, 1, 2);
    top->addWidget(new QLabel(toQt(bw::trim(course.teeName(tee)))), 0, 2);
    // Row 1 is sex index 0 and row 2 sex index 1, the same index handed to rating() and slope().
    const char* sexes[] = {"Men's", "Ladies'"};
    for (int sex = 0; sex < 2; ++sex) {
        top->addWidget(new QLabel(sexes[sex]), sex + 1, 0);
        top->addWidget(new QLabel(toQt(bw::FormatNumber(course.rating(tee, sex), "00.0"))), sex + 1,
                       1);
        top->addWidget(new QLabel(toQt(bw::FormatNumber(course.slope(tee, sex), "000"))), sex + 1,
                       2);
    }
    top->addWidget(new QLabel("Hcp"), 3, 0);
    top->addWidget(new QLabel(toQt(bw::FormatNumber(card_.courseHandicap(), "0;+0"))), 3, 1);

    auto* grid = new QGridLayout;
    int row = 0;
    const char* heads[] = {"Hole", "Handicap", "Par", "Score", "Adj Score"};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(heads[c]), row, c);
    ++row;
    // Adds a named row showing par and creates its gross and adjusted labels into the caller's
    // pointers; row is captured by reference so each call takes the next grid row.
    auto totalRow = [&](const char* name, int par, QLabel*& gross, QLabel*& adj) {
        grid->addWidget(new QLabel(name), row, 0);
        grid->addWidget(number(par), row, 2);
        gross = new QLabel;
        adj = new QLabel;
        gross->setAlignment(Qt::AlignCenter);
        adj->setAlignment(Qt::AlignCenter);
        grid->addWidget(gross, row, 3);
        grid->addWidget(adj, row++, 4);
    };
    for (int h : card_.shownHoles()) {
        grid->addWidget(number(h), row, 0);
        grid->addWidget(number(card_.holeHandicap(h)), row, 1);
        grid->addWidget(number(card_.par(h)), row, 2);
        auto* box = new QLineEdit;
        box->setMaxLength(2);
        box->setAlignment(Qt::AlignCenter);
        // Sized for three digits plus a margin even though at most two can be typed.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance("000") + 12);
        // Hole boxes never take keys directly: the filter routes them to the model.
        box->installEventFilter(this);
        boxes_[static_cast<size_t>(h)] = box;
        grid->addWidget(box, row, 3, Qt::AlignCenter);
        auto* adj = new QLabel;
        adj->setAlignment(Qt::AlignCenter);
        adjusted_[static_cast<size_t>(h)] = adj;
        grid->addWidget(adj, row++, 4);
        // When hole 9 is the last shown hole, the Out row is the card's total and fills
        // grossTotal_ from Gross[3]; otherwise it is the front-nine subtotal from Gross[1].
        if (h == 9 && card_.shownHoles().back() == 9)
            totalRow("Out", card_.parOut(), grossTotal_, adjTotal_);
        else if (h == 9)
            totalRow("Out", card_.parOut(), grossOut_, adjOut_);
    }
    // With totals shown, a full card gets In (Gross[2]) and Total (Gross[3]) rows; without them
    // the In row is the card's only total, e.g. a back-nine card ending at 18 shows its sum on In.
    if (card_.holeShown(18) && card_.totalsShown()) {
        totalRow("In", card_.parIn(), grossIn_, adjIn_);
        totalRow("Total", card_.parTotal(), grossTotal_, adjTotal_);
    } else if (card_.holeShown(18)) {
        totalRow("In", card_.parIn(), grossTotal_, adjTotal_);
    }

    auto* ok = new QPushButton("OK");
    auto* cancel = new QPushButton("Cancel");
    auto* help = new QPushButton("Help");
    // No button becomes the default, so Enter is left to the hole-box filter, which accepts.
    for (QPushButton* b : {ok, cancel, help})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The limit note exists only when the model applies net double bogey, so limitNote() is null
    // otherwise.
    if (card_.netDoubleBogey()) {
        limit_ = new QLabel("Adj Score: each hole at most net double bogey (par + 2 + strokes "
                            "received), or par + 5 while the golfer has no index.");
        limit_->setWordWrap(true);
        layout->addWidget(limit_);
    }
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Boxes are filled before focusing; the focus hole must be a shown hole, since holeBox returns
    // null for the rest.
    showStrokes();
    holeBox(card_.focusHole())->setFocus();
}

// Linear search over holes 1–18; 0 means the object is no hole box, and eventFilter then leaves
// the event to QDialog.
int ScoreCardWindow::holeOf(QObject* box) const {
    for (int h = 1; h <= 18; ++h)
        if (boxes_[static_cast<size_t>(h)] == box) return h;
    return 0;
}

// Redraws every shown box from the model: zero strokes show as empty text and colour comes from
// the model's per-hole class, then totals follow.
void ScoreCardWindow::showStrokes() {
    for (int h : card_.shownHoles()) {
        QLineEdit* box = holeBox(h);
        int s = card_.strokes(h);
        box->setText(s == 0 ? QString() : QString::number(s));
        QString colour = "black";
        if (colours_ && card_.colour(h) == bw::ScoreCardModel::Colour::Blue) colour = "blue";
        if (colours_ && card_.colour(h) == bw::ScoreCardModel::Colour::Red) colour = "red";
        box->setStyleSheet("color: " + colour);
    }
    showTotals();
}

// Totals are recomputed from the model on each call; Gross and AdjGross index 1 is out, 2 in and 3
// the total, and labels never built are null and skipped by put.
void ScoreCardWindow::showTotals() {
    bw::ESCClass esc = card_.totals();
    for (int h : card_.shownHoles()) {
        int a = esc.HoleAdjScore[static_cast<size_t>(h)];
        // An adjusted score of 0 shows blank, matching the empty stroke box.
        adjusted_[static_cast<size_t>(h)]->setText(a == 0 ? QString() : QString::number(a));
    }
    auto put = [](QLabel* l, int v) {
        if (l) l->setText(QString::number(v));
    };
    put(grossOut_, esc.Gross[1]);
    put(adjOut_, esc.AdjGross[1]);
    put(grossIn_, esc.Gross[2]);
    put(adjIn_, esc.AdjGross[2]);
    put(grossTotal_, esc.Gross[3]);
    put(adjTotal_, esc.AdjGross[3]);
}

bool ScoreCardWindow::eventFilter(QObject* watched, QEvent* event) {
    const int hole = holeOf(watched);
    if (hole == 0) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Clicking or tabbing into a box moves the model's focus there, and selecting all lets the
        // next digit replace the shown value.
        if (card_.focusHole() != hole) card_.focusOn(hole);
        holeBox(hole)->selectAll();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Returning false lets the box still process its own focus change.
        showTotals();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    // Enter, Return and period accept the card; Escape and minus cancel it; Tab passes through to
    // Qt's focus chain.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Period:
        accept();
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Minus:
        reject();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Qt moves focus; the FocusIn branch above then re-syncs the model.
        return false;
    case Qt::Key_Backspace:
        // Backspace edits the model, not the line edit text, which is then redrawn from the model.
        card_.typeKey('\b');
        showStrokes();
        return true;
    default:
        break;
    }
    if (t.size() == 1 && t[0].isDigit()) {
        // The key goes to the box it was typed in (a pending "1" belongs to its own box).
        if (card_.focusHole() != hole) card_.focusOn(hole);
        card_.typeKey(t[0].toLatin1());
        showStrokes();
        // If the key made the model move on to another hole, keyboard focus follows it.
        if (card_.focusHole() != hole) holeBox(card_.focusHole())->setFocus();
    }
    return true; // only digits and Backspace are typed into a hole
}

} // namespace bw::app
