// "Transfer golfers between rosters": copies or moves golfers, with or without their
// scores, from a source roster (left grid) to the destination roster (right grid),
// one at a time or all at once. The destination is opened as the current roster.
#pragma once
#ifndef Q_MOC_RUN // moc cannot parse the engine's C++20 headers
#include "store/roster_store.h"
#include "transfer/roster_transfer.h"
#include "views/grid_sort.h"
#include "views/sheet.h"
#endif

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace bw::app {

struct AppContext;
class SheetView;
class Working;

class RosterTransferWindow : public QDialog {
    Q_OBJECT
  public:
    RosterTransferWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~RosterTransferWindow() override;

    // The two choices as the roster chooser gives them (the buttons ask it).
    void chooseSource(const QString& name);
    void chooseDestination(const QString& name);

    SheetView* sourceGrid() const { return sourceView_; }
    SheetView* destinationGrid() const { return destinationView_; }
    bw::Sheet& sourceSheet() { return sourceSheet_; }
    bw::Sheet& destinationSheet() { return destinationSheet_; }
    QCheckBox* noScoresBox() const { return noScores_; }
    QCheckBox* markedOnlyBox() const { return markedOnly_; }
    Working* working() const { return working_; }

  public slots:
    void getSource();      // "Get Roster to transfer Golfers FROM"
    void getDestination(); // "Get Roster to transfer Golfers TO"
    void copyOne();        // "Copy -->", Enter or a double click in the left grid
    void moveOne();        // "Move -->"
    void copyAll();        // "Copy ALL golfers -->"
    void moveAll();        // "Move ALL golfers -->"

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString askRoster();
    void transferOne(bool move);
    void transferAll(bool move);
    void fillSheet(bw::Sheet& sheet, const std::vector<TransferRow>& rows);
    void sortGrid(bw::Sheet& sheet, SheetView* view);

    AppContext& ctx_;
    std::unique_ptr<RosterStore> sourceStore_;
    RosterTransfer transfer_;
    bw::Sheet sourceSheet_, destinationSheet_;
    bw::GridSort sourceSort_, destinationSort_;
    SheetView *sourceView_, *destinationView_;
    QLabel *sourceName_, *destinationName_, *hint_;
    QCheckBox *markedOnly_, *noScores_;
    QPushButton *fromButton_, *toButton_, *sourceSortButton_, *destinationSortButton_;
    QPushButton *copyButton_, *moveButton_, *copyAllButton_, *moveAllButton_;
    Working* working_;
};

} // namespace bw::app
