// "Add Course" / "Edit Course": a course's address data, its number of holes and the
// summary of its five tees, edited in the library's working copy and saved on OK
// through the engine's saveCourse.
#pragma once
#ifndef Q_MOC_RUN
#include "courses/course_editing.h"
#endif

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace bw::app {

struct AppContext;
class TeeEditor;
class TypedTexts;

class CourseEditor : public QDialog {
    Q_OBJECT
  public:
    // number 0 adds a course (the working copy cleared); otherwise the course of that
    // number is loaded into the working copy.
    CourseEditor(AppContext& ctx, int number, QWidget* parent = nullptr);

    // The number written on OK (0 before).
    int savedNumber() const { return saved_; }

    QLineEdit* field(int i) const { return fields_[i]; }         // in the order of the form
    QRadioButton* holesOption(int i) const { return holes_[i]; } // 18, 9 front, 9 back
    QGroupBox* holesFrame() const { return holesFrame_; }
    QTableWidget* teeGrid() const { return grid_; }
    QPushButton* editTeeButton() const { return editTee_; }
    // The tee editor while it is open (for tests driving it).
    TeeEditor* teeEditor() const { return teeEditor_; }

  public slots:
    void editTee(); // the tee of the active grid row
    void accept() override;
    void reject() override;

  private:
    // The boxes as the course record stores them; typed, when given, notes texts that
    // lost characters.
    bw::CourseFields collect(TypedTexts* typed = nullptr) const;
    void fillGrid();
    int activeTee() const;

    AppContext& ctx_;
    int number_;
    int saved_ = 0;
    std::array<QLineEdit*, 8> fields_{};
    std::array<QRadioButton*, 3> holes_{};
    QGroupBox* holesFrame_;
    QTableWidget* grid_;
    QPushButton* editTee_;
    TeeEditor* teeEditor_ = nullptr;
};

} // namespace bw::app
