/*
 * Add or edit one course in the course library's working copy, which every method here reads
 * through ctx_.program.courses. The constructor either clears that copy or loads the numbered
 * course, then builds the form from it: eight text boxes, a choice of hole count, and a read-only
 * grid of up to five tees. Edit tee opens a TeeEditor on the tee of the selected grid row, passes
 * the result to saveTee and redraws the grid. OK gathers the boxes with collect, saves them
 * through saveCourse and keeps the dialog open with a message when the save returns number 0.
 */
#include "courses/course_editor.h"

#include "courses/tee_editor.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/save_failure.h"
#include "widgets/typed_texts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Help context used by both the Help button and the help-key shortcut.
constexpr int kHelpContext = 9002;

// Caption and how many characters may be typed, in the order of the form.
struct FieldSpec {
    // A caption's '&' marks its keyboard mnemonic; collect strips it before naming the box in a
    // notice.
    const char* caption;
    // Becomes the line edit's max length, so longer text cannot be typed.
    int typed;
};
// Index i must match the order of the text pointer arrays in the constructor and in collect, which
// pair box i with this caption.
constexpr std::array<FieldSpec, 8> kFields = {{{"Course &Name", 30},
                                               {"Address&1", 30},
                                               {"Address&2", 30},
                                               {"Cit&y", 17},
                                               {"S&tate", 3},
                                               {"&Zipcode", 10},
                                               {"P&hone", 15},
                                               {"Golf &Pro", 30}}};

} // namespace

CourseEditor::CourseEditor(AppContext& ctx, int number, QWidget* parent)
    : QDialog(parent), ctx_(ctx), number_(number) {
    setWindowTitle(number == 0 ? CourseTexts::AddCaption : CourseTexts::EditCaption);
    setModal(true);
    CourseLibrary& library = ctx_.program.courses;
    if (number == 0)
        library.ClearCourse();
    else
        library.LoadCourse(number, 1);
    // Read once into a local copy; the boxes and radio buttons start from these values.
    const CourseFields values = courseFields(library.current());
    const std::string* texts[] = {&values.CourseName, &values.Address1, &values.Address2,
                                  &values.City,       &values.State,    &values.ZipCode,
                                  &values.Phone,      &values.GolfPro};

    auto* form = new QFormLayout;
    for (size_t i = 0; i < kFields.size(); ++i) {
        fields_[i] = new QLineEdit(toQt(*texts[i]), this);
        fields_[i]->setMaxLength(kFields[i].typed);
        form->addRow(kFields[i].caption, fields_[i]);
    }

    holesFrame_ = new QGroupBox("Number of Holes", this);
    holes_[0] = new QRadioButton("&Eighteen Holes (1-18)", holesFrame_);
    holes_[1] = new QRadioButton("Nine Holes (1-&9)", holesFrame_);
    holes_[2] = new QRadioButton("Nine Holes (1&0-18)", holesFrame_);
    auto* holesLayout = new QVBoxLayout(holesFrame_);
    for (QRadioButton* b : holes_)
        holesLayout->addWidget(b);
    // A CourseHoles of 9 checks the front nine, -9 the back nine, and any other value eighteen
    // holes; for example, -9 selects holes_[2].
    holes_[values.CourseHoles == 9 ? 1 : values.CourseHoles == -9 ? 2 : 0]->setChecked(true);

    // Five rows for the five tees. Hidden column 0 holds the tee number, which activeTee and the
    // row-change handler read back.
    grid_ = new QTableWidget(5, 7, this);
    grid_->setHorizontalHeaderLabels(
        {"#", "Active", "Tee", "Men's Rating", "Men's Slope", "Ladies' Rating", "Ladies' Slope"});
    grid_->setColumnHidden(0, true);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is display only; tee values change only through the TeeEditor.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    editTee_ = new QPushButton("&Edit tee", this);
    // With auto-default off, Enter still goes to OK, the default button, rather than to Edit tee.
    editTee_->setAutoDefault(false);

    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("&Help", this);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(editTee_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* upper = new QHBoxLayout;
    upper->addLayout(form, 1);
    upper->addWidget(holesFrame_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CourseEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &CourseEditor::reject);
    connect(editTee_, &QPushButton::clicked, this, &CourseEditor::editTee);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &CourseEditor::editTee);
    // Relabels Edit tee with the caption of the tee in the new row. The handler returns at once
    // when the row is negative, which happens when no cell is current.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0) return;
        for (const TeeGridRow& r : teeGridRows(ctx_.program.courses.current()))
            if (grid_->item(row, 0) && r.tee == grid_->item(row, 0)->text().toInt())
                editTee_->setText(toQt(r.editCaption));
    });
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    applyFonts(this, ctx_.program.settings);
    fillGrid();
    // Set after fillGrid so the header length reflects the filled contents.
    grid_->setMinimumWidth(grid_->horizontalHeader()->length() + 4);
    fields_[0]->setFocus();
}

void CourseEditor::fillGrid() {
    const CourseRecord& course = ctx_.program.courses.current();
    const auto rows = teeGridRows(course);
    // A currentRow of -1, meaning none selected, becomes row 0 so a row is always selected again
    // afterwards.
    const int keep = std::max(0, grid_->currentRow());
    // Shows at most five rows, even if teeGridRows returns more.
    for (int r = 0; r < static_cast<int>(rows.size()) && r < 5; ++r) {
        const TeeGridRow& row = rows[r];
        const std::string* cells[] = {nullptr,         &row.activeText, &row.teeText,
                                      &row.menRating,  &row.menSlope,   &row.ladiesRating,
                                      &row.ladiesSlope};
        for (int c = 0; c < 7; ++c) {
            // Column 0 is built from the tee number, so the null first entry of cells is never
            // dereferenced.
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(row.tee)
                                                     : toQt(*cells[c]));
            if (!row.active) item->setForeground(QColor(0x80, 0x80, 0x80));
            grid_->setItem(r, c, item);
        }
    }
    // Column 1 is used because column 0 is hidden.
    grid_->setCurrentCell(keep, 1);
    // The hole-count choice is greyed out whenever holesLocked reports true for the working copy.
    holesFrame_->setEnabled(!holesLocked(course));
}

int CourseEditor::activeTee() const {
    const int row = std::max(0, grid_->currentRow());
    // Falls back to tee 1 when the row has no item.
    return grid_->item(row, 0) ? grid_->item(row, 0)->text().toInt() : 1;
}

CourseFields CourseEditor::collect(TypedTexts* typed) const {
    CourseFields f;
    std::string* texts[] = {&f.CourseName, &f.Address1, &f.Address2, &f.City,
                            &f.State,      &f.ZipCode,  &f.Phone,    &f.GolfPro};
    for (size_t i = 0; i < fields_.size(); ++i) {
        const QString caption = QString(kFields[i].caption).remove('&');
        *texts[i] = typed ? typed->take(fields_[i]->text(), caption) : fromQt(fields_[i]->text());
    }
    // The reverse of the mapping used when the radio buttons were checked.
    f.CourseHoles = holes_[1]->isChecked() ? 9 : holes_[2]->isChecked() ? -9 : 18;
    return f;
}

void CourseEditor::editTee() {
    CourseRecord& course = ctx_.program.courses.current();
    const int tee = activeTee();
    // The mode comes from the radio buttons as they stand now, so an unsaved hole choice already
    // applies to the tee being edited.
    const std::string mode = teeHolesMode(collect().CourseHoles);
    TeeEditor editor(ctx_, loadTeeEdit(course, tee), mode, fields_[0]->text().trimmed(), this);
    // Points at the stack object only while exec runs, and is cleared before editor goes out of
    // scope.
    teeEditor_ = &editor;
    const int answer = editor.exec();
    teeEditor_ = nullptr;
    if (answer != QDialog::Accepted) return;
    saveTee(course, tee, editor.tee(), mode);
    fillGrid();
}

void CourseEditor::accept() {
    TypedTexts typed;
    beginSave();
    CourseSaveResult result = saveCourse(ctx_.program.courses, number_, collect(&typed));
    // A result number of 0 means the save failed; the dialog stays open.
    if (result.number == 0) {
        showSaveFailure(ctx_.prompter, result.message);
        if (fields_[0]->text().trimmed().isEmpty()) fields_[0]->setFocus();
        fillGrid(); // slopes the check set to 113
        return;
    }
    // Stored before closing, so savedNumber is valid once exec returns.
    saved_ = result.number;
    // Tells the user about any text that collect found had lost characters.
    ctx_.prompter.show(typed.notice());
    QDialog::accept();
}

void CourseEditor::reject() {
    // An empty name box closes the dialog without asking; otherwise a No answer keeps it open.
    if (fields_[0]->text().trimmed().isEmpty() ||
        ctx_.prompter.yes(
            Message::yesNo(CourseTexts::CourseCancelTitle, CourseTexts::CancelChanges)))
        QDialog::reject();
}

} // namespace bw::app
