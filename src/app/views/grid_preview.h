// "Print Preview": a grid's printed pages on screen, with the zoom list and paging.
// "Print..." opens GridPreviewPrint at the current page; when that prints, the preview
// closes with ReturnResult "PRINT", else "CLOSE".
#pragma once
#include <QDialog>
#include <QString>
#include <QWidget>

#ifndef Q_MOC_RUN
#include "sheet_layout.h"
#endif
#include "views/layout_printer_choice.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace bw::app {

struct AppContext;

// Paints pages first..first+across*down-1 of a grid side by side at a zoom.
class PreviewPages : public QWidget {
    Q_OBJECT
  public:
    PreviewPages(const bw::print::PrintGrid& grid, QWidget* parent = nullptr);
    void setLayout(const bw::print::SheetPageLayout& layout) { layout_ = layout; }
    void show(int first, int across, int down, double pixelsPerTwip);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const bw::print::PrintGrid& grid_;
    bw::print::SheetPageLayout layout_;
    int first_ = 1, across_ = 1, down_ = 1;
    double zoom_ = 0.05;
};

class GridPreview : public QDialog {
    Q_OBJECT
  public:
    GridPreview(AppContext& ctx, bw::print::PrintGrid& workingGrid, QPrinter& printer,
                QWidget* parent = nullptr);

    QString ReturnResult = "CLOSE";
    PrintLayout printLayout; // whose printer "Print..." offers and keeps

    static const QStringList& zoomChoices();
    int currentPage() const { return current_; }
    int pageCount() const { return layout_.pageCount(); }
    int pagesShown() const; // pages shown at once by the zoom choice

  public slots:
    void previous();
    void next();
    void printFromPreview();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refresh();

    AppContext& ctx_;
    bw::print::PrintGrid& grid_;
    QPrinter& printer_;
    bw::print::SheetPageLayout layout_;
    int current_ = 1;
    QComboBox* zoom_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PreviewPages* pages_ = nullptr;
};

} // namespace bw::app
