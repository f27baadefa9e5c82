/*
 * Shows the live courses of the program's course library in a table and lets the user add, edit or
 * delete one. Add and Edit both go through openEditor, which runs a CourseEditor modally and
 * refills the list on save. Delete marks the course through the library after a typed
 * confirmation. fillList rebuilds every row from liveCourses() after each change. Every way of
 * closing passes through done(), which rebuilds the library's indexes. The course file is opened
 * in the constructor if it is not open yet.
 */
#include "courses/course_library_window.h"

#include "courses/course_editing.h"
#include "courses/course_editor.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/save_failure.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 9002;
// Width of the name column in twips, turned into pixels as twips × dpi / 1440; at 96 dpi, 3000 ×
// 96 / 1440 = 200 pixels.
constexpr int kNameColumnTwips = 3000;

} // namespace

CourseLibraryWindow::CourseLibraryWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setWindowTitle(CourseTexts::LibraryCaption);
    setModal(true);

    // Column 0 holds the course number and stays hidden; activeCourse reads the selected course
    // back from it.
    list_ = new QTableWidget(0, 3, this);
    list_->setHorizontalHeaderLabels({"#", "Course Name", "# of holes"});
    list_->setColumnHidden(0, true);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Multiplying before dividing keeps the integer result exact enough; dividing first would
    // truncate 3000/1440 to 2.
    list_->setColumnWidth(1, kNameColumnTwips * logicalDpiX() / 1440);
    list_->horizontalHeader()->setStretchLastSection(true);

    add_ = new QPushButton("Add &New", this);
    edit_ = new QPushButton("Ed&it", this);
    delete_ = new QPushButton("&Delete", this);
    auto* close = new QPushButton("&Close", this);
    auto* help = new QPushButton("&Help", this);
    // Enter triggers Edit; the other buttons have auto-default off, so focusing them does not take
    // Enter away from Edit.
    edit_->setDefault(true);
    for (QPushButton* b : {add_, delete_, close, help})
        b->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add_, edit_, delete_, close, help})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, &CourseLibraryWindow::addCourse);
    connect(edit_, &QPushButton::clicked, this, &CourseLibraryWindow::editCourse);
    connect(delete_, &QPushButton::clicked, this, &CourseLibraryWindow::deleteCourse);
    // Close goes through reject and so through done(), where the indexes are rebuilt.
    connect(close, &QPushButton::clicked, this, &CourseLibraryWindow::reject);
    connect(list_, &QTableWidget::cellDoubleClicked, this, &CourseLibraryWindow::editCourse);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    CourseLibrary& library = ctx_.program.courses;
    // A failed open only shows a notice; the dialog still opens with whatever liveCourses()
    // returns.
    if (!library.isOpen() && !library.OpenCourseFile())
        ctx_.prompter.show(Message::notice(CourseTexts::NoticeTitle, CourseTexts::WriteFailed));

    applyFonts(this, ctx_.program.settings);
    // The dialog is the name column's pixel width plus 260 pixels for the count column and the
    // button column.
    resize(kNameColumnTwips * logicalDpiX() / 1440 + 260, 360);
    fillList();
    list_->setFocus();
}

// Selects the row whose course number equals selectNumber, or the first row when none matches or
// selectNumber is 0. Edit and Delete are hidden while the list is empty.
void CourseLibraryWindow::fillList(int selectNumber) {
    const auto rows = ctx_.program.courses.liveCourses();
    list_->setRowCount(static_cast<int>(rows.size()));
    int selectRow = 0;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        list_->setItem(r, 0, new QTableWidgetItem(QString::number(rows[r].number)));
        list_->setItem(r, 1, new QTableWidgetItem(toQt(rows[r].name)));
        list_->setItem(r, 2, new QTableWidgetItem(toQt(rows[r].holes)));
        if (rows[r].number == selectNumber) selectRow = r;
    }
    // Column 1 is used because the current cell cannot sit in the hidden column 0.
    if (!rows.empty()) list_->setCurrentCell(selectRow, 1);
    edit_->setVisible(!rows.empty());
    delete_->setVisible(!rows.empty());
}

// Returns 0 when there is no current row or its number item is missing; callers treat any number ≤
// 0 as no selection.
int CourseLibraryWindow::activeCourse() const {
    const int row = list_->currentRow();
    return row >= 0 && list_->item(row, 0) ? list_->item(row, 0)->text().toInt() : 0;
}

// The editor lives on the stack, so editor_ points at it only while exec() runs and is cleared
// before the editor is destroyed. Number 0 asks for a new course. After a save, the saved course's
// number selects its row.
void CourseLibraryWindow::openEditor(int number) {
    CourseEditor editor(ctx_, number, this);
    editor_ = &editor;
    const bool saved = editor.exec() == QDialog::Accepted;
    editor_ = nullptr;
    if (saved) fillList(editor.savedNumber());
}

void CourseLibraryWindow::addCourse() {
    openEditor(0);
}

void CourseLibraryWindow::editCourse() {
    if (const int number = activeCourse(); number > 0) openEditor(number);
}

void CourseLibraryWindow::deleteCourse() {
    const int number = activeCourse();
    if (number <= 0) return;
    QApplication::beep();
    // activeCourse() returned a positive number, so the current row exists and has a name item.
    const std::string name = fromQt(list_->item(list_->currentRow(), 1)->text());
    auto answer = ctx_.prompter.input(Message{CourseTexts::DeleteTitle, deleteCoursePrompt(name),
                                              Icon::Question, Buttons::OkCancel},
                                      CourseTexts::DeleteDefault);
    // Cancel (no answer) and any answer other than yes both leave the course untouched.
    if (!answer || !answerIsYes(*answer)) return;
    // The record stays (scores keep pointing at it); only its status goes to 0.
    beginSave();
    if (!ctx_.program.courses.deleteCourseAndIndexes(number))
        showSaveFailure(ctx_.prompter,
                        Message::notice(CourseTexts::NoticeTitle, CourseTexts::WriteFailed));
    // The list is refilled even after a failed write; the selection falls back to the first row.
    fillList();
}

void CourseLibraryWindow::keyPressEvent(QKeyEvent* event) {
    // Insert adds a course even when the list is empty; Delete works only while the Delete button
    // is shown, that is, while there are rows. All other keys, Escape included, go to QDialog.
    if (event->key() == Qt::Key_Insert) {
        addCourse();
        return;
    }
    if (event->key() == Qt::Key_Delete && delete_->isVisible()) {
        deleteCourse();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Reached on every close: Close, Escape and accept. A failed rebuild is reported, but the dialog
// still closes.
void CourseLibraryWindow::done(int result) {
    beginSave();
    if (!ctx_.program.courses.RebuildIndexes())
        showSaveFailure(ctx_.prompter,
                        Message::notice(CourseTexts::NoticeTitle, CourseTexts::WriteFailed));
    QDialog::done(result);
}

} // namespace bw::app
