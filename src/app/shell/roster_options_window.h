// "Roster Options": the open roster's own settings in five tabs, over the engine's
// RosterOptionsForm. OK stores them in the roster header (not yet written to its
// file); Cancel changes nothing.
#pragma once
#ifndef Q_MOC_RUN
#include "program/roster_options.h"
#endif

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace bw::app {

struct AppContext;
class DateBox;

class RosterOptionsWindow : public QDialog {
    Q_OBJECT
  public:
    RosterOptionsWindow(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // Row 0 is the home course, rows 1..5 the further courses.
    QComboBox* courseList(int row) const { return rows_[row].course; }
    QComboBox* teeList(int row, int sex) const { return sex ? rows_[row].ladies : rows_[row].men; }
    DateBox* seasonStartBox() const { return seasonStart_; }
    QLineEdit* orgNameBox() const { return orgName_; }
    QTableWidget* fieldNameGrid() const { return fieldNames_; }
    QCheckBox* optionBox(int bit) const { return options_[bit]; }
    QCheckBox* internetBox() const { return internet_; }
    QLineEdit* masterPasswordBox() const { return password_; }
    QLineEdit* orgAddressBox(int i) const { return orgAddress_[size_t(i)]; }
    QLineEdit* orgPhoneBox() const { return orgPhone_; }
    QLineEdit* webNameBox() const { return webName_; }
    QLineEdit* webPhoneBox() const { return webPhone_; }
    QLineEdit* webEmailBox() const { return webEmail_; }

  public slots:
    void accept() override;

  private:
    struct CourseRow {
        QComboBox *course, *men, *ladies;
    };
    RosterOptionsForm::CourseChoice& choice(int row);
    void fillTees(int row);
    QWidget* coursesTab();
    QWidget* organizationTab();
    QWidget* fieldNamesTab();
    QWidget* optionsTab();
    QWidget* internetTab();

    AppContext& ctx_;
    RosterOptionsForm form_;
    QTabWidget* tabs_;
    std::array<CourseRow, 6> rows_{};
    DateBox* seasonStart_;
    QLineEdit* orgName_;
    std::array<QLineEdit*, 3> orgAddress_{};
    QLineEdit* orgPhone_;
    QTableWidget* fieldNames_;
    std::array<QCheckBox*, 10> options_{};
    QCheckBox* internet_;
    QLineEdit *password_, *webName_, *webPhone_, *webEmail_;
};

} // namespace bw::app
