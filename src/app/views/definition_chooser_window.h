// "Views" and "Report Layouts": the saved definitions of the data folder in a list,
// with use, new, edit and delete. The window hides when a name is chosen or on
// Cancel; chosen() then gives the name, or nothing ("CANCEL").
#pragma once
#include <QDialog>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "views/definition_chooser.h"
#endif

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bw::app {

struct AppContext;

class DefinitionChooserWindow : public QDialog {
    Q_OBJECT
  public:
    DefinitionChooserWindow(AppContext& ctx, bw::DefinitionKind kind, QWidget* parent = nullptr);

    // The header-line choices handed on to the report layout builder.
    QStringList headerChoices;
    // The chosen name; nullopt when cancelled.
    const std::optional<std::string>& chosen() const { return chosen_; }
    // "CANCEL" or the chosen name, as the window's tag.
    std::string tag() const { return chosen_ ? *chosen_ : "CANCEL"; }

    QTableWidget* list() const { return list_; }
    QLineEdit* nameBox() const { return nameBox_; }

  public slots:
    void refresh();
    void useSelected();
    void newDefinition();
    void createNamed(); // the new-name panel's OK
    void editSelected();
    void deleteSelected();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    int selectedRow() const; // 1-based, 0 when none
    void openBuilder(const std::string& name, bool isNew);
    void showNamePanel(bool on);

    AppContext& ctx_;
    bw::DefinitionChooser chooser_;
    std::vector<bw::DefinitionRow> rows_;
    std::optional<std::string> chosen_;
    QTableWidget* list_;
    QLabel* folder_;
    QGroupBox* namePanel_;
    QLineEdit* nameBox_;
    QPushButton* useButton_;
    QPushButton* newButton_;
    QPushButton* editButton_;
    QPushButton* deleteButton_;
};

} // namespace bw::app
