// "Save <type>": the pages saved in a pages folder, listed by name, date, type,
// comments and program; saving the page under a name (replacing a page of that name
// after a question) and deleting a page with its website files.
#pragma once
#ifndef Q_MOC_RUN
#include "web/page_files.h"
#include "web/saved_pages.h"
#endif

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bw::app {

struct AppContext;

class OpenSaveWebReports : public QDialog {
    Q_OBJECT
  public:
    // properties: DataPath, ReportFromProgram, ReportName (fills the name box),
    // ReportType, ReportTypeDetail and the grids or text, as the caller set them.
    OpenSaveWebReports(AppContext& ctx, const bw::PageProperties& properties,
                       QWidget* parent = nullptr);

    QTableWidget* list() const { return list_; }
    QLineEdit* nameBox() const { return name_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* deleteButton() const { return delete_; }
    // The base name saved under, once saved.
    QString savedBaseName() const { return savedBaseName_; }

  public slots:
    void Save();
    void Delete();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fillList();
    void rowChosen(int row);
    void fitColumns();

    AppContext& ctx_;
    bw::PageProperties properties_;
    std::vector<bw::SavedPage> pages_;
    QTableWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    QString savedBaseName_;
};

} // namespace bw::app
