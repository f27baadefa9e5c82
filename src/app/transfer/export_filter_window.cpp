/*
 * Builds the "Export which scores?" dialog and turns its choices into a ScoreExportFilter. The
 * constructor lays out three groups and defaults to the last 20 scores on any course. It fills the
 * course list for the roster's hole count, selects the home course, and fills and selects the home
 * tees. The event filter and the date signal select the matching radio button whenever the user
 * goes into the course lists, the tee lists or the date field. Picking a course reloads both tee
 * lists with an added "All Tees" entry. The caller may hide Cancel with setFirstLoad before
 * running the dialog, then reads filter() once it is accepted.
 */
#include "transfer/export_filter_window.h"

#include "common/dates.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace bw::app {
namespace {

// Converts field by field through DateParts, so the program's Date and QDate agree on year, month
// and day.
QDate toQDate(Date d) {
    DateParts p = partsFromDate(d);
    return QDate(p.year, p.month, p.day);
}

Date fromQDate(const QDate& d) {
    return dateFromParts(d.year(), d.month(), d.day());
}

// Each entry keeps the code read from its text (course number or tee number).
void fillList(QComboBox* box, const std::vector<std::string>& entries,
              int (*codeOf)(std::string_view)) {
    box->clear();
    // The entry's full text is what the user sees. The number codeOf reads from it goes into the
    // item data, and selectByCode and code() use that data.
    for (const std::string& e : entries)
        box->addItem(toQt(e), codeOf(e));
}

// The entry whose code equals value, else the first.
void selectByCode(QComboBox* box, int value) {
    // findData returns -1 when no entry has the code, and max turns that into the first entry. For
    // example, with codes {3, 5, 7} and value 9 the index is 0. An empty list gets -1, which means
    // no selection.
    int found = box->findData(value);
    box->setCurrentIndex(box->count() ? std::max(found, 0) : -1);
}

int code(const QComboBox* box) {
    // With no selection the data is invalid and toInt gives 0.
    return box->currentData().toInt();
}

// Added with code 0, the same code code() gives for an empty selection.
constexpr const char* kAllTees = "All Tees";

} // namespace

ExportFilterWindow::ExportFilterWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setWindowTitle("Export which scores?");
    setModal(true);
    const RosterHeader& header = ctx_.program.store.CurrentHeader;

    auto* which = new QGroupBox(this);
    all_ = new QRadioButton("All Scores", which);
    last20_ = new QRadioButton("Only the golfer's last 20 scores", which);
    // The doubled backslash is a C++ escape, so the label reads "after\on".
    since_ = new QRadioButton("Only scores after\\on", which);
    date_ = new QDateEdit(which);
    date_->setObjectName("sinceDate");
    date_->setCalendarPopup(true);
    date_->setDisplayFormat("MM/dd/yyyy");
    date_->setDateRange(QDate(1900, 1, 1), QDate(2079, 12, 31));
    // The season start date when the roster has one (a value above 0), else today. This runs
    // before the dateChanged connection, so it does not select "Only scores after\on".
    date_->setDate(header.SeasonStartDate > 0 ? toQDate(header.SeasonStartDate)
                                              : toQDate(todayDate()));
    // Last 20 is the default choice of scores.
    last20_->setChecked(true);
    auto* whichLayout = new QGridLayout(which);
    whichLayout->addWidget(all_, 0, 0);
    whichLayout->addWidget(last20_, 1, 0);
    whichLayout->addWidget(since_, 2, 0);
    whichLayout->addWidget(date_, 2, 1);

    auto* where = new QGroupBox(this);
    anyCourse_ = new QRadioButton("Export scores that are on any couse \\ tee", where);
    onlyCourse_ =
        new QRadioButton("Export scores that are only on the following course \\ tee", where);
    // Any course is the default, even though the home course and tees are filled in below.
    anyCourse_->setChecked(true);
    course_ = new QComboBox(where);
    course_->setObjectName("course");
    menTee_ = new QComboBox(where);
    menTee_->setObjectName("menTee");
    ladiesTee_ = new QComboBox(where);
    ladiesTee_->setObjectName("ladiesTee");
    auto* tees = new QFormLayout;
    tees->addRow("Men's Tee:", menTee_);
    tees->addRow("Ladies' Tee:", ladiesTee_);
    auto* whereLayout = new QVBoxLayout(where);
    whereLayout->addWidget(anyCourse_);
    whereLayout->addWidget(onlyCourse_);
    whereLayout->addWidget(course_);
    whereLayout->addLayout(tees);

    holeByHole_ = new QCheckBox("Export only scores that have been entered hole by hole", this);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    cancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    cancel_->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(which);
    layout->addWidget(where);
    layout->addWidget(holeByHole_);
    layout->addWidget(buttons);

    // The course pick list for the roster's hole count, on the home course and tees.
    CourseLibrary& courses = ctx_.program.courses;
    // A roster hole mode of 9 lists 9-hole courses; every other value lists 18-hole ones.
    courses.LoadCourseList(header.NumberHolesMode == 9 ? 9 : 18);
    fillList(course_, courses.courseList(), CourseLibrary::courseNumberOfEntry);
    selectByCode(course_, header.HomeCourse);
    // Must follow the course selection, because fillTees loads the course that code(course_)
    // gives. The initial lists carry no "All Tees" entry.
    fillTees(false);
    selectByCode(menTee_, header.HomeTee[0]);
    selectByCode(ladiesTee_, header.HomeTee[1]);

    // activated fires only when the user picks an entry, not for the setCurrentIndex calls above,
    // so building the dialog does not run courseChosen.
    connect(course_, &QComboBox::activated, this, &ExportFilterWindow::courseChosen);
    // Entering the course or tee lists chooses "only on the following course \ tee";
    // entering the date chooses "Only scores after\on".
    for (QWidget* w : {static_cast<QWidget*>(course_), static_cast<QWidget*>(menTee_),
                       static_cast<QWidget*>(ladiesTee_), static_cast<QWidget*>(date_)})
        w->installEventFilter(this);
    connect(date_, &QDateEdit::dateChanged, this, [this] { since_->setChecked(true); });

    applyFonts(this, ctx_.program.settings);
}

void ExportFilterWindow::setFirstLoad(bool first) {
    // Hides Cancel on the first showing, and shows it again otherwise.
    cancel_->setVisible(!first);
}

bool ExportFilterWindow::eventFilter(QObject* watched, QEvent* event) {
    // Either gaining focus or a mouse press counts as entering the control, so both keyboard and
    // mouse users get the radio button chosen.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
        if (watched == date_)
            since_->setChecked(true);
        else
            onlyCourse_->setChecked(true);
    }
    // The event always goes on to the base class. The filter only watches and never swallows
    // anything.
    return QDialog::eventFilter(watched, event);
}

void ExportFilterWindow::fillTees(bool withAllTees) {
    CourseLibrary& courses = ctx_.program.courses;
    // Both tee lists come from the course in the course list, loaded into the library before its
    // tee lists are built.
    courses.LoadCourse(code(course_), 1);
    courses.LoadTeeLists();
    fillList(menTee_, courses.teeList(1), CourseLibrary::teeNumberOfEntry);
    fillList(ladiesTee_, courses.teeList(2), CourseLibrary::teeNumberOfEntry);
    if (withAllTees) {
        menTee_->addItem(kAllTees, 0);
        ladiesTee_->addItem(kAllTees, 0);
    }
}

void ExportFilterWindow::courseChosen() {
    fillTees(true);
    // Tee code 1 is selected in both lists, or the first entry when no tee has that code.
    selectByCode(menTee_, 1);
    selectByCode(ladiesTee_, 1);
    onlyCourse_->setChecked(true);
}

ScoreExportFilter ExportFilterWindow::filter() const {
    ScoreExportFilter f;
    // Last20 when neither "All Scores" nor "Only scores after\on" is checked.
    f.which = all_->isChecked()     ? ScoreExportFilter::AllScores
              : since_->isChecked() ? ScoreExportFilter::Since
                                    : ScoreExportFilter::Last20;
    // The date, course and tees are copied even when their radio button is not the chosen one, so
    // the engine's flags decide whether they count.
    f.since = fromQDate(date_->date());
    f.onlyCourse = onlyCourse_->isChecked();
    f.course = code(course_);
    f.menTee = code(menTee_);
    f.ladiesTee = code(ladiesTee_);
    f.holeByHoleOnly = holeByHole_->isChecked();
    return f;
}

} // namespace bw::app
