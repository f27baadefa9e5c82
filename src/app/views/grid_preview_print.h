// "Print" from the preview: the current page, all pages or a page range, copies;
// then the print dialog for the printer. ReturnResult is "PRINT" after printing, "CANCEL" otherwise; a printing error keeps
// the window open.
#pragma once
#include <QDialog>
#include <QString>

#ifndef Q_MOC_RUN
#include "sheet_print_setup.h"
#endif
#include "views/layout_printer_choice.h"

class QLineEdit;
class QPrinter;
class QRadioButton;

namespace bw::app {

struct AppContext;

class GridPreviewPrint : public QDialog {
    Q_OBJECT
  public:
    GridPreviewPrint(AppContext& ctx, bw::print::PrintGrid& workingGrid, QPrinter& printer,
                     int CurrentPage, QWidget* parent = nullptr);

    QString ReturnResult = "CANCEL";
    PrintLayout printLayout; // whose printer the print dialog offers and keeps

  public slots:
    void print();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AppContext& ctx_;
    bw::print::PrintGrid& grid_;
    QPrinter& printer_;
    int currentPage_ = 1;
    int pageCount_ = 1;
    QRadioButton* current_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* range_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QLineEdit* copies_ = nullptr;
};

} // namespace bw::app
