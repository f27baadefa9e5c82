// "Rosters": pick the roster to open, start a new roster or delete one. On return
// CurrentRosterName holds the roster chosen (and SystemRecord.LastRoster names it),
// or is empty when the window was closed without a choice.
#pragma once
#include "program/roster_chooser_model.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;

namespace bw::app {

struct AppContext;

class RosterChooser : public QDialog {
    Q_OBJECT
  public:
    RosterChooser(AppContext& ctx, QWidget* parent = nullptr);

    // The roster chosen (CurrentRosterName); empty when none.
    QString chosenRoster() const;
    // For the import window: no close button, placed 500 twips right of and below
    // the given top-left corner.
    void hideCloseButton();
    void placeBelowRightOf(const QPoint& topLeft);

  public slots:
    void loadRoster();
    void newRoster();
    void deleteRoster();
    void createRoster(); // the panel's OK
    void cancelNew();    // the panel's Cancel
    void fillList();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    QString selectedName() const;
    void showPanel(bool on);

    AppContext& ctx_;
    RosterChooserModel model_;
    QTableWidget* list_;
    QLabel* folderLabel_;
    QPushButton *newButton_, *deleteButton_, *loadButton_, *closeButton_, *helpButton_;
    QGroupBox* panel_;
    QLineEdit* nameBox_;
    QPushButton *okButton_, *cancelButton_;
    bool closeHidden_ = false;
};

} // namespace bw::app
