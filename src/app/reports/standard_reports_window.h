// "STANDARD REPORTS": the viewer of the standard reports. Its Reports menu builds a
// report into the page files, the window shows them one page at a time in the
// report's font, pages through them, saves them to a file and prints them.
#pragma once
#include <QDialog>
#include <QFont>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace bw {
class Progress;
struct PrintRequest;
struct ReportSetupRecord;
struct ReportOptionsForm;
struct ReportBuildResult;
} // namespace bw

namespace bw::app {

struct AppContext;
class ReportOptionsWindow;
class Working;

class StandardReportsWindow : public QDialog {
    Q_OBJECT
  public:
    // gridOrder: the golfer slots of the main grid's rows, in row order (the
    // reports walk the golfers marked to print in this order).
    StandardReportsWindow(AppContext& ctx, std::vector<int> gridOrder, QWidget* parent = nullptr);
    ~StandardReportsWindow() override;

    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    int printMode() const { return printMode_; }
    QString pageText() const;
    QString reportName() const;
    QMenu* reportsMenu() const { return reportsMenu_; }
    Working* working() const { return working_; }
    // The text box's font, as the last build set it.
    QFont reportFont() const;

    // Whether the Reports menu opens by itself when the window is first shown (as
    // the main window opens the viewer; off for tests and pictures).
    void setOpenMenuOnShow(bool on) { openMenuOnShow_ = on; }

    // The report options window, once a report was chosen from the menu.
    ReportOptionsWindow* optionsWindow() const { return options_; }
    QPlainTextEdit* pageBox() const { return pageBox_; }
    // The options window's build step: the report built with the frame's values,
    // the status labels and page count taken from it.
    ReportBuildResult buildReport(const ReportOptionsForm& form);

  public slots:
    // A Reports menu item: the report options window for report, modally; then the
    // viewer shows page 1 of the pages there are (built or not).
    void openReport(int report);
    // Builds report with its stored options, as "Build Report" would, and shows
    // page 1 of the pages there are afterwards.
    void chooseReport(int report);
    void nextPage();
    void previousPage();
    // Saves pages 1..page count to path (one file, pages ended by form feeds).
    bool saveToFile(const QString& path);
    void saveToFileAsked(); // asks for the file first
    // The print button: the print dialog (printer or file, range, copies), then
    // printing with "Stop Printing" shown.
    void printAsked();
    // Prints pages first..last copies times on printer; false when it failed.
    bool printPages(QPrinter& printer, int first, int last, int copies);
    // Pages 1..page count into a PDF file.
    bool printToPdf(const QString& path);
    void printToPdfAsked();
    // "Stop Printing": asks, and on Yes printing ends after the page in hand.
    void stopPrinting();
    // The print preview of the pages as they will print.
    void previewAsked();
    // Writes the text box into the current page's file when it was edited.
    bool savePage();
    // Hand-over of the whole report to the editor companion and to the website
    // tools (the page files gathered into one text).
    void sendReportToEditor();
    void saveReportForWebsite();

  public:
    QPushButton* stopButton() const { return stopButton_; }
    QString printProgressLine() const;

  protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    bool loadPage(int page);
    void ensureOptionsLoaded();
    std::string reportDetail() const;
    std::string gatheredText();
    void showChosenReport();
    void setBusy(bool busy);
    void setPrinting(bool printing);
    PrintRequest printRequest(int first, int last, int copies) const;
    bool printWith(const std::function<bool(Progress&)>& print);
    void applyReportFont();
    std::string pageFolder() const;

    AppContext& ctx_;
    std::vector<int> gridOrder_;
    std::unique_ptr<ReportSetupRecord> record_; // loaded at the first build, kept
    ReportOptionsWindow* options_ = nullptr;    // made at the first menu choice, kept
    bool noNamesMarked_ = false;                // the last build found nobody to print
    bool openMenuOnShow_ = false;
    bool shownOnce_ = false;
    QMenuBar* menuBar_;
    int currentPage_ = 0;
    int pageCount_ = 0;
    int printMode_ = 0;
    bool stopFlag_ = false;

    QMenu* reportsMenu_;
    QLabel* nameStrip_;
    QPlainTextEdit* pageBox_;
    Working* working_;
    QPushButton *previousButton_, *nextButton_, *exitButton_;
    QPushButton *printButton_, *pdfButton_, *saveButton_, *stopButton_;
    QLabel *pageLabel_, *countLabel_;
    QLabel *fontLabel_, *styleLabel_, *sizeLabel_, *orientationLabel_, *messageLabel_;
    QLabel* printLine_;
};

// The viewer over the main window for a screenshot, showing report 2 when it is set up.
QWidget* openStandardReportsShot(AppContext& ctx, QWidget* mainWindow);

} // namespace bw::app
