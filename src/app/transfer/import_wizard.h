// The text import wizard: the roster that receives the data ("1. Import to..."),
// the file ("2. File to import"), its format with a parsed preview ("3. Type of
// file") and one roster field per data column ("4. Fields to import to"); Finish
// saves the choices for the import type and runs the engine's transfer. In the
// sign-up mode the file and format steps are skipped: the type's saved settings
// name them.
#pragma once
#ifndef Q_MOC_RUN // moc cannot parse the engine's C++20 headers
#include "transfer/delimited_reader.h"
#include "transfer/import_fields.h"
#include "transfer/import_settings.h"
#endif

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace bw::app {

struct AppContext;
class ImportTableModel;
class Working;

class ImportWizard : public QDialog {
    Q_OBJECT
  public:
    enum Step { RosterStep = 0, FileStep = 1, FormatStep = 2, FieldsStep = 3 };
    enum class Result { None, Cancel, Finish }; // ReturnResult: "CANCEL", "FINISH"

    ImportWizard(AppContext& ctx, const QString& importType, bool signUp,
                 QWidget* parent = nullptr);
    ~ImportWizard() override;

    Result result() const { return result_; }
    int step() const;

    // What the buttons do, for the buttons and for tests.
    void chooseRoster(const QString& name); // as the roster chooser would
    void chooseFile(const QString& path);   // as the file dialog would
    void setColumnField(int column, int field);
    int columnField(int column) const;

    QLineEdit* destinationBox() const { return destination_; }
    QLineEdit* fileBox() const { return fileBox_; }
    QComboBox* startRowBox() const { return startRow_; }
    QButtonGroup* delimiterGroup() const { return delimiters_; }
    QComboBox* qualifierBox() const { return qualifier_; }
    QPlainTextEdit* previewBox() const { return preview_; }
    QTableView* dataGrid() const { return dataGrid_; }
    QTableView* mappingGrid() const { return mappingGrid_; }
    QComboBox* fieldList(int column) const;
    QCheckBox* skipRepeatsBox() const { return skipRepeats_; }
    QLabel* mappingWarning() const { return mappingWarning_; }
    QPlainTextEdit* resultsBox() const { return results_; }
    QTabWidget* tabs() const { return tabs_; }
    Working* working() const { return working_; }
    // The parsed rows as the grids show them.
    const bw::DelimitedTable& table() const { return read_.table; }
    bool previewCut() const { return read_.cut; }

  public slots:
    void findRoster();       // "Find Handicap Roster"
    void findFile();         // "Find ASCII delimited file to import"
    void next();             // "&Next >"
    void back();             // "< &Back"
    void finish();           // "&Finish"
    void cancelWizard();     // "Cancel"
    void setAllNoImport();   // "Set all columns to 'No import'"
    void closeAfterImport(); // "Close" once the transfer ran

  protected:
    void reject() override; // Esc and the title bar's close: as Cancel

  private:
    QWidget* buildRosterPage();
    QWidget* buildFilePage();
    QWidget* buildFormatPage();
    QWidget* buildFieldsPage();
    void loadSettings();
    void goTo(int step);
    void tabClicked(int index);
    void updateButtons();
    void refreshPreview();
    bool readFile(bool previewLimit);
    void formatChanged();
    void fillDataGrid();
    void fillMappingGrid();
    void mappingChanged();
    bw::DelimitedFormat format() const;
    bool buildFieldList();
    // The settings the import saves for its type (with the transfer, as one action).
    bw::ImportSettings currentSettings() const;
    void showResults(const std::string& results);

    AppContext& ctx_;
    QString importType_;
    bool signUp_;
    bool opened_ = false; // the format boxes re-read the file only once open
    Result result_ = Result::None;

    bw::ImportSettings stored_;
    std::optional<bw::ImportFieldList> fields_;
    std::vector<int> columnFields_; // the field of each data column
    bool columnsResolved_ = false;  // stored field names looked up in the list
    bw::ReadResult read_;

    QTabWidget* tabs_;
    int shownStep_ = RosterStep;
    QLineEdit* destination_;
    QLineEdit* fileBox_;
    QComboBox* startRow_;
    QPlainTextEdit* preview_;
    QButtonGroup* delimiters_;
    QComboBox* qualifier_;
    QTableView* dataGrid_;
    QTableView* mappingGrid_;
    ImportTableModel* dataModel_;
    ImportTableModel* mappingModel_;
    QCheckBox* skipRepeats_;
    QLabel* mappingWarning_;
    QPlainTextEdit* results_;
    QPushButton *backButton_, *nextButton_, *finishButton_, *cancelButton_, *closeButton_;
    Working* working_;
};

// A filter written "Text|pattern|Text|pattern" as a Qt file dialog filter.
QString qtFileFilter(const QString& pairs);

} // namespace bw::app
