// "Reports": the options of one standard report (one frame per report, only the
// chosen one shown), with "Report Setup" (store, then the parameters window),
// "Build Report" and Cancel. The rules are the engine's ReportOptionsForm.
#pragma once
#include <QDialog>

#include <functional>
#include <map>

#ifndef Q_MOC_RUN
#include "reports/report_build.h"
#include "reports/report_options_form.h"
#endif

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QStackedWidget;

namespace bw::app {

struct AppContext;

class ReportOptionsWindow : public QDialog {
    Q_OBJECT
  public:
    // Runs a build with the frame's values (the viewer's build step).
    using Build = std::function<ReportBuildResult(const ReportOptionsForm&)>;
    // record: the viewer's copy of REPORTS.CFG record 1, read when the options were
    // first used; the window stores into it and writes it.
    ReportOptionsWindow(AppContext& ctx, ReportSetupRecord& record, Build build,
                        QWidget* parent = nullptr);
    ~ReportOptionsWindow() override;

    // Every activation: the report's frame filled from its entry and the caption set.
    void showReport(int report);
    int report() const { return report_; }
    // The values of the shown frame.
    ReportOptionsForm form() const;

    QCheckBox* checkBox(int k) const;
    QLineEdit* numberBox() const;
    QLineEdit* teeBox() const;

  public slots:
    void reportSetup();
    void buildReport();

  private:
    struct Frame {
        QWidget* widget = nullptr;
        std::map<int, QCheckBox*> checks;
        QRadioButton* dues = nullptr;
        QLineEdit* number = nullptr;
        QLineEdit *course2 = nullptr, *mSlope2 = nullptr, *lSlope2 = nullptr;
        QLineEdit *course3 = nullptr, *mSlope3 = nullptr, *lSlope3 = nullptr;
        QComboBox *startRow = nullptr, *startColumn = nullptr;
        QLineEdit* tee = nullptr;
    };
    Frame makeFrame(int report, bool factorWording);
    void openParameters();

    AppContext& ctx_;
    ReportSetupRecord& record_;
    Build build_;
    int report_ = 0;
    QStackedWidget* frames_;
    std::map<int, Frame> byReport_;
};

// The options window of report 2 over the main window, for a screenshot.
QWidget* openReportOptionsShot(AppContext& ctx, QWidget* mainWindow);

} // namespace bw::app
