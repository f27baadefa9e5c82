// "View Builder" and "Report Layout Builder": the catalogue by group beside the chosen
// columns, the name box, the view's frozen columns or the report's header and style
// pages. start() loads a new or existing definition; Save and Cancel close it.
#pragma once
#include <QDialog>
#include <QStringList>
#include <string>

#ifndef Q_MOC_RUN
#include "views/definition_builder.h"
#endif

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace bw::app {

struct AppContext;

class DefinitionBuilderWindow : public QDialog {
    Q_OBJECT
  public:
    DefinitionBuilderWindow(AppContext& ctx, bw::DefinitionKind kind, QStringList headerChoices,
                            QWidget* parent = nullptr);

    // Loads name as a new definition ("NEW") or for editing ("EDIT").
    void start(const std::string& name, bool isNew);
    // Shows the builder's chosen and available items again after a change made on it.
    void refreshLists();

    bw::DefinitionBuilder& builder() { return builder_; }
    QLineEdit* nameBox() const { return nameBox_; }
    QComboBox* groupList() const { return groups_; }
    QTableWidget* availableList() const { return available_; }
    QTableWidget* chosenList() const { return chosen_; }
    QTabWidget* pages() const { return pages_; }
    QSpinBox* frozenBox() const { return frozen_; }
    QComboBox* perRowBox() const { return perRow_; }
    QComboBox* titleBox(int line) const { return titles_[line]; }
    QCheckBox* hGridBox() const { return hGrid_; }
    QCheckBox* separatorBox() const { return separator_; }

  public slots:
    void addSelected();
    void removeSelected();
    void moveUp();
    void moveDown();
    void saveDefinition();
    void cancelBuilder();
    void resetWidths();

  protected:
    void reject() override; // Escape and the close box ask as Cancel does
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* makeColumnsPage();
    QWidget* makeViewOptionsPage();
    QWidget* makeReportHeaderPage();
    QWidget* makeReportStylesPage();
    void fillAvailable();
    void fillChosen(int activeRow);
    void showOptions(); // the builder's values into the pages
    void takeOptions(); // the pages' values into the builder
    void showFonts();
    void chooseFont(int which);
    void headerEdited(int row, int col);

    AppContext& ctx_;
    bw::DefinitionBuilder builder_;
    QStringList headerChoices_;
    bool filling_ = false;
    bool closing_ = false;

    QLineEdit* nameBox_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QComboBox* groups_ = nullptr;
    QTableWidget* available_ = nullptr;
    QTableWidget* chosen_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    // View options
    QSpinBox* frozen_ = nullptr;
    // Report options
    QComboBox* perRow_ = nullptr;
    QComboBox* titles_[4] = {};
    QCheckBox* headerItems_[4] = {};
    QLineEdit* reportNumber_ = nullptr;
    QLabel* fontSamples_[3] = {};
    QCheckBox* hGrid_ = nullptr;
    QCheckBox* separator_ = nullptr;
    QSpinBox* separatorEvery_ = nullptr;
    QComboBox* separatorColour_ = nullptr;
    QWidget* separatorPanel_ = nullptr;
    QCheckBox* vGrid_ = nullptr;
};

} // namespace bw::app
