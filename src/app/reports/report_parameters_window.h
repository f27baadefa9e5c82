// "Report Parameters": one standard report's header, page layout, orientation, font,
// double spacing and label alignment, and the extended margins flag of every report.
// The rules are the engine's ReportParametersForm; this window shows and collects them.
#pragma once
#include <QDialog>
#include <QFont>

#include <array>
#include <memory>

#ifndef Q_MOC_RUN
#include "reports/report_parameters_form.h"
#endif

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace bw::app {

struct AppContext;
class DateBox;

class ReportParametersWindow : public QDialog {
    Q_OBJECT
  public:
    // record: the report options' copy of REPORTS.CFG record 1, stored by Close.
    ReportParametersWindow(AppContext& ctx, ReportSetupRecord& record, int report,
                           QWidget* parent = nullptr);
    ~ReportParametersWindow() override;

    // The values on screen.
    ReportParametersForm form() const;
    // The font dialog's answer into the font, style and size labels.
    void setChosenFont(const QFont& font);

    QLineEdit* layoutBox(int i) const { return layout_[static_cast<size_t>(i)]; }
    QCheckBox* headerBox(int i) const { return header_[static_cast<size_t>(i)]; }
    QCheckBox* extendedMarginsBox() const { return extended_; }
    QCheckBox* doubleSpaceBox() const { return doubleSpace_; }
    QRadioButton* landscapeButton() const { return landscape_; }
    QLineEdit* titleBox() const { return title_; }
    QScrollBar* alignXBar() const { return alignX_; }
    QScrollBar* alignYBar() const { return alignY_; }
    QGroupBox* headerGroup() const { return headerGroup_; }
    QGroupBox* alignmentGroup() const { return alignGroup_; }
    QLabel* fontLabel() const { return fontName_; }
    QLabel* styleLabel() const { return fontStyle_; }
    QLabel* sizeLabel() const { return fontSize_; }
    QPushButton* closeButton() const { return closeButton_; }

  public slots:
    // Close: the layout check (its message keeps the window open), then every value
    // into the report's entry and the record written.
    bool closeWindow();
    void resetDefaults();
    void chooseFont(); // "Set Font"

  protected:
    void reject() override; // Escape is Close

  private:
    void showForm(const ReportParametersForm& f);
    void showAlignmentCaptions();

    AppContext& ctx_;
    ReportSetupRecord& record_;
    int report_;
    std::array<QCheckBox*, 10> header_{};
    QLineEdit* title_;
    DateBox* date_;
    std::array<QLineEdit*, 5> layout_{};
    QRadioButton *portrait_, *landscape_;
    QCheckBox* extended_;
    QCheckBox* doubleSpace_;
    QLabel *fontName_, *fontStyle_, *fontSize_;
    QScrollBar *alignX_, *alignY_;
    QLabel *alignXCaption_, *alignYCaption_;
    QGroupBox *headerGroup_, *alignGroup_;
    QPushButton* closeButton_;
};

// The parameters window of report 2 over the main window, for a screenshot.
QWidget* openReportParametersShot(AppContext& ctx, QWidget* mainWindow);

} // namespace bw::app
