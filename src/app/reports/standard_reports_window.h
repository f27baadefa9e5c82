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
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace bw {
class Progress;
struct PrintRequest;
struct ReportSetupRecord;
} // namespace bw

namespace bw::app {

struct AppContext;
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

  public slots:
    // A Reports menu item: builds the report with its stored options and shows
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

  public:
    QPushButton* stopButton() const { return stopButton_; }
    QString printProgressLine() const;

  protected:
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    bool loadPage(int page);
    void setBusy(bool busy);
    void setPrinting(bool printing);
    PrintRequest printRequest(int first, int last, int copies) const;
    bool printWith(const std::function<bool(Progress&)>& print);
    void applyReportFont();
    std::string pageFolder() const;

    AppContext& ctx_;
    std::vector<int> gridOrder_;
    std::unique_ptr<ReportSetupRecord> record_; // loaded at the first build, kept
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
