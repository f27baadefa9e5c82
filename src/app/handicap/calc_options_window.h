// "Handicap Parameters": the roster's calculation method and its settings over the
// engine's HandicapSettings rules. OK stores them in the roster header and writes it.
#pragma once
#ifndef Q_MOC_RUN
#include "handicap/handicap_settings.h"
#endif

#include <QDialog>

#include <utility>
#include <vector>

// Declares the modal dialog that edits a roster's handicap calculation method and settings. It
// works on its own bw::HandicapSettings copy and a bw::DropTable built over that copy. Getters
// expose its method list, tab panels, edit boxes, labels and drop table. Private handlers respond
// to a method choice and to edits in the drop table, and helper builders make each tab. accept()
// is overridden, so OK runs the dialog's own finishing step instead of closing straight away.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace bw::app {

struct AppContext;

class CalcOptionsWindow : public QDialog {
    Q_OBJECT
  public:
    // The window keeps a reference to ctx, so ctx must outlive the window.
    CalcOptionsWindow(AppContext& ctx, QWidget* parent = nullptr);

    const bw::HandicapSettings& settings() const { return settings_; }
    QComboBox* methodList() const { return method_; }
    QTabWidget* standardPanel() const { return standard_; }
    QTabWidget* customPanel() const { return custom_; }
    // Any nonzero sex selects the ladies' box and 0 selects the men's box; for example,
    // ceilingBox(1) returns ceilingLadies_.
    QLineEdit* ceilingBox(int sex) const { return sex ? ceilingLadies_ : ceilingMen_; }
    QLineEdit* percentBox() const { return percent_; }
    QLineEdit* numScoresBox() const { return numScores_; }
    QLineEdit* minScoresBox() const { return minScores_; }
    QTableWidget* dropTable() const { return drops_; }
    // Uses the same sex rule as ceilingBox: nonzero selects the ladies' label.
    QLabel* ceilingLabel(int sex) const { return sex ? ceilingLadiesLabel_ : ceilingMenLabel_; }
    // The World Handicap System's options, shown when that method is chosen.
    QWidget* whsPanel() const { return whs_; }
    QCheckBox* noRatingMinusParBox() const { return noRatingMinusPar_; }
    QLineEdit* allowanceBox() const { return allowance_; }

  public slots:
    void accept() override;

  private:
    void methodChosen();
    void readNumbers();
    void fillDropTable();
    void dropRowEdited(int row, int column);
    QWidget* standardTab();
    QWidget* escTab();
    QWidget* customTab();
    QWidget* whsTab();
    QTableWidget* readOnlyTable(const QStringList& heads,
                                const std::vector<std::pair<std::string, std::string>>& rows);

    AppContext& ctx_;
    bw::HandicapSettings settings_;
    // Built from settings_, which works only because settings_ is declared, and so constructed,
    // before table_; reordering these two members would bind the table to an unconstructed object.
    bw::DropTable table_{settings_};
    QComboBox* method_;
    QTabWidget *standard_, *custom_;
    QWidget* whs_;
    QCheckBox* noRatingMinusPar_;
    QLineEdit* allowance_;
    QLineEdit *ceilingMen_, *ceilingLadies_, *percent_, *numScores_, *minScores_, *maxMale_,
        *maxFemale_;
    QLabel *ceilingMenLabel_, *ceilingLadiesLabel_, *compliance_;
    QTableWidget *drops_, *esc_;
    QRadioButton *round_, *truncate_;
    QComboBox* decimals_;
    QCheckBox *tournament_, *noSlope_;
    std::vector<std::pair<QLabel*, QString>> worded_; // labels in the method's wording
    bool filling_ = false;
};

} // namespace bw::app
