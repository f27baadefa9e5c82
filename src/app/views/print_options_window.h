// What the two "Printing Options" windows share: margins with "All Margins", the
// printing style, "Number of Copies", and the Print, Print Preview, Export and
// Printer Setup actions with their messages. Each action first stores and applies
// the window's settings (saveAndApply), then works on the grid.
#pragma once
#include <QDialog>
#include <QString>

#ifndef Q_MOC_RUN
#include "sheet_print_setup.h"
#include "views/print_settings.h"
#endif
#include "views/layout_printer_choice.h"

#include <array>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace bw::app {

struct AppContext;

class PrintOptionsWindow : public QDialog {
    Q_OBJECT
  public:
    ~PrintOptionsWindow() override;

    // The printer Print uses (tests point it at a PDF file).
    QPrinter& printer() { return *printer_; }

    // The export step after the save dialog: writes typedName by its ending, tells the
    // user when nothing was saved, and closes the window.
    void exportTo(const QString& typedName);

  public slots:
    void print();
    void preview();
    void exportAsk();
    void printerSetup();

  protected:
    PrintOptionsWindow(AppContext& ctx, bw::print::PrintGrid& grid, QWidget* parent);

    // The margins, "All Margins" and style widgets in a group; the copies box.
    QGroupBox* marginsGroup();
    QGroupBox* styleGroup(const QString& title);
    QLineEdit* copiesBox();
    // Print, Print Preview, Export (caption given), Printer Setup, and close.
    QWidget* buttonColumn(const QString& exportCaption, const QString& closeCaption);

    std::array<double, 4> margins() const;
    void setMargins(const std::array<double, 4>& inches);
    bool standardPrinting() const;
    void setStandardPrinting(bool on);
    void applyMarginsAndStyle(); // margins in twips, smart printing, job name, paper

    // Stores the settings file and applies the settings to the grid.
    virtual void saveAndApply() = 0;
    // Right before printing or previewing; false when the window has closed instead.
    virtual bool readyToPrint() { return true; }
    // The page range one copy prints: first, last (0: to the end).
    virtual std::pair<int, int> printRange() const { return {1, 0}; }
    // The layout whose printer the print dialog offers and keeps.
    virtual PrintLayout printLayout() const = 0;
    // Where the export dialog starts, its title and the suggested name.
    virtual QString exportTitle() const = 0;
    virtual QString exportName() const = 0;
    // The window is done (printed or exported): tag and close.
    virtual void finished(const char* tag);

    // Prints every copy; shows the printing error and returns false on failure.
    bool printCopies(int copies, int first, int last);

    AppContext& ctx_;
    bw::print::PrintGrid& grid_;

  private:
    std::unique_ptr<QPrinter> printer_;
    std::array<QDoubleSpinBox*, 4> margins_{};
    QComboBox* allMargins_ = nullptr;
    QRadioButton* standard_ = nullptr;
    QRadioButton* smart_ = nullptr;
    QLineEdit* copies_ = nullptr;
};

// The printing error as the windows show it.
void showPrintingError(AppContext& ctx, const QString& description);

} // namespace bw::app
