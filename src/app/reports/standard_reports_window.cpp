/*
 * Shows a built standard report one page at a time and prints, saves or publishes it. A report
 * comes from the Reports menu through the options window, whose build step calls buildReport, or
 * directly with stored options through chooseReport. The build writes one file per page into the
 * application folder and returns the page count, print mode and font labels that the window keeps.
 * Paging loads those files into an editable box, and every action writes an edited page back
 * before reading the files. The setup record is loaded once and shared with the options window.
 * stopFlag_ carries Stop Printing to the print loop.
 */
#include "reports/standard_reports_window.h"

#include "common/dates.h"
#include "common/files.h"
#include "common/text.h"
#include "program/program.h"
#include "report_printer.h"
#include "reports/report_build.h"
#include "reports/report_catalogue.h"
#include "reports/report_engine.h"
#include "reports/report_options_form.h"
#include "reports/report_options_window.h"
#include "reports/report_print.h"
#include "reports/report_text.h"
#include "reports/roster_report_source.h"
#include "shell/app_context.h"
#include "shell/companions.h"
#include "shell/main_window.h"
#include "transfer/score_export_window.h"
#include "web/page_files.h"
#include "web/web_saving.h"
#include "web/website_commands.h"
#include "web/website_tools.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"
#include "widgets/working.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 10050; // the viewer's help page

// A sunken panel for the status row; the minimum width keeps a short value such as a font size
// from squeezing the label.
QLabel* statusLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(90);
    return label;
}

// The print progress line of the viewer: each page's "Printing page 2  Copy 1", the
// window's events let through between pages (so "Stop Printing" can be pressed),
// and the stop flag as the cancel.
class PrintLineProgress : public Progress {
  public:
    // Keeps a reference to the window's flag rather than a copy, so a stop answered during
    // printing is seen by the next cancelled() call.
    PrintLineProgress(QLabel* line, const bool& stopFlag) : line_(line), stop_(stopFlag) {}
    void start(const std::string& title, long, int) override {
        line_->setText(toQt(title));
        // Lets the label repaint, and lets clicks such as Stop Printing be handled before printing
        // goes on.
        QCoreApplication::processEvents();
    }
    void step(long) override { QCoreApplication::processEvents(); }
    void stop() override {}
    bool cancelled() const override { return stop_; }

  private:
    QLabel* line_;
    const bool& stop_;
};

} // namespace

StandardReportsWindow::StandardReportsWindow(AppContext& ctx, std::vector<int> gridOrder,
                                             QWidget* parent)
    : QDialog(parent), ctx_(ctx), gridOrder_(std::move(gridOrder)) {
    setWindowTitle("STANDARD REPORTS    Roster: " +
                   toQt(trim(ctx_.program.store.CurrentHeader.OrgName)));
    setModal(true);

    auto* bar = new QMenuBar(this);
    menuBar_ = bar;
    // Opened from the main window, the viewer offers its Reports menu at once.
    openMenuOnShow_ = qobject_cast<MainWindow*>(parent) != nullptr;
    reportsMenu_ = bar->addMenu("&Reports");
    QMenu* dotMatrix = nullptr;
    for (const ReportMenuItem& item : bw::reportsMenu()) {
        // An entry with report 0 marks a separator.
        if (!item.report) {
            reportsMenu_->addSeparator();
            continue;
        }
        QMenu* menu = reportsMenu_;
        if (item.dotMatrix) {
            // The dot-matrix submenu is made on its first entry, so it sits where that entry falls
            // in the list and collects every later dot-matrix entry.
            if (!dotMatrix) dotMatrix = reportsMenu_->addMenu(kDotMatrixSubmenu);
            menu = dotMatrix;
        }
        // "&" in a menu caption is an accelerator; these captions show it as text.
        QAction* action = menu->addAction(toQt(item.caption).replace("&", "&&"));
        // Copied out so each lambda keeps its own report number after the loop moves on.
        const int report = item.report;
        action->setData(report);
        connect(action, &QAction::triggered, this, [this, report] { openReport(report); });
    }
    QMenu* internet = bar->addMenu("&Internet ");
    connect(internet->addAction("&Save current Report for display on website..."),
            &QAction::triggered, this, &StandardReportsWindow::saveReportForWebsite);
    internet->addSeparator();
    // Starts with the caption for no tool and is renamed each time the menu is about to open.
    QAction* tool = internet->addAction(toQt(websiteToolCaption("")));
    tool->setObjectName("websiteTool");
    // The item names the website tool chosen in the settings, as it is now.
    connect(internet, &QMenu::aboutToShow, this,
            [this, tool] { tool->setText(toQt(websiteToolCaption(fromQt(websiteTool(ctx_))))); });
    connect(tool, &QAction::triggered, this, [this] { OpenWebsiteTool(ctx_, this, QString()); });
    QMenu* editor = bar->addMenu(" &Editor ");
    connect(editor->addAction("Send current 'report' to Editor..."), &QAction::triggered, this,
            &StandardReportsWindow::sendReportToEditor);
    editor->addSeparator();
    // The doubled ampersand shows as a single "&" in the menu.
    connect(editor->addAction("Run Editor - (Edit reports, views, && sheets previously saved)"),
            &QAction::triggered, this, [this] { RunEditor(ctx_); });
    QMenu* printMenu = bar->addMenu("&Print");
    connect(printMenu->addAction("Print Pre&view..."), &QAction::triggered, this,
            &StandardReportsWindow::previewAsked);

    nameStrip_ = new QLabel(this);
    nameStrip_->setObjectName("reportName");
    nameStrip_->setAlignment(Qt::AlignCenter);
    nameStrip_->setAutoFillBackground(true);
    nameStrip_->setStyleSheet("QLabel { background: #008000; color: white; padding: 2px; }");

    pageBox_ = new QPlainTextEdit(this);
    pageBox_->setObjectName("reportBox");
    // Pages may be edited; an edit is saved into the page's file before paging
    // and printing.
    pageBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
    pageBox_->setStyleSheet("QPlainTextEdit { background: white; color: black; }");
    pageBox_->setFont(qtFont(FontSpec{"Courier New", 11.25, true, false}));

    // The working strip serves as the progress for builds and for saving to a file.
    working_ = new Working(this);
    printLine_ = new QLabel(this);
    printLine_->setObjectName("printProgress");

    previousButton_ = new QPushButton("Previous Page", this);
    nextButton_ = new QPushButton("Next Page", this);
    pageLabel_ = new QLabel("0", this);
    pageLabel_->setObjectName("currentPage");
    countLabel_ = new QLabel("0", this);
    countLabel_->setObjectName("pageCount");
    saveButton_ = new QPushButton("&Save to File...", this);
    auto* saveButton = saveButton_;
    printButton_ = new QPushButton("&Print...", this);
    pdfButton_ = new QPushButton("P&DF...", this);
    stopButton_ = new QPushButton("Stop Printing", this);
    // Shown only while printing, in place of Print, PDF and Exit (see setPrinting).
    stopButton_->hide();
    for (QPushButton* b : {printButton_, pdfButton_, stopButton_})
        b->setAutoDefault(false);
    connect(printButton_, &QPushButton::clicked, this, &StandardReportsWindow::printAsked);
    connect(pdfButton_, &QPushButton::clicked, this, &StandardReportsWindow::printToPdfAsked);
    connect(stopButton_, &QPushButton::clicked, this, &StandardReportsWindow::stopPrinting);
    exitButton_ = new QPushButton("E&xit", this);
    exitButton_->setAutoDefault(false);
    previousButton_->setAutoDefault(false);
    nextButton_->setAutoDefault(false);
    saveButton->setAutoDefault(false);
    connect(previousButton_, &QPushButton::clicked, this, &StandardReportsWindow::previousPage);
    connect(nextButton_, &QPushButton::clicked, this, &StandardReportsWindow::nextPage);
    connect(saveButton, &QPushButton::clicked, this, &StandardReportsWindow::saveToFileAsked);
    // Exit goes through reject, the same path as Escape.
    connect(exitButton_, &QPushButton::clicked, this, &StandardReportsWindow::reject);

    fontLabel_ = statusLabel(this, "fontName");
    styleLabel_ = statusLabel(this, "fontStyle");
    sizeLabel_ = statusLabel(this, "fontSize");
    orientationLabel_ = statusLabel(this, "orientation");
    messageLabel_ = statusLabel(this, "message");

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(previousButton_);
    bottom->addWidget(pageLabel_);
    bottom->addWidget(new QLabel("of", this));
    bottom->addWidget(countLabel_);
    bottom->addWidget(nextButton_);
    bottom->addWidget(printButton_);
    bottom->addWidget(pdfButton_);
    bottom->addWidget(saveButton);
    bottom->addWidget(stopButton_);
    bottom->addWidget(exitButton_);
    bottom->addStretch(1);
    // The status labels in a row of their own, so each keeps its text readable.
    auto* status = new QHBoxLayout;
    status->addWidget(fontLabel_);
    status->addWidget(styleLabel_);
    status->addWidget(sizeLabel_);
    status->addWidget(orientationLabel_);
    status->addWidget(messageLabel_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(nameStrip_);
    layout->addWidget(pageBox_, 1);
    layout->addWidget(working_);
    layout->addWidget(printLine_);
    layout->addLayout(bottom);
    layout->addLayout(status);

    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    applyFonts(this, ctx_.program.settings);
    // The page keeps the report's own font, whatever the label font is.
    pageBox_->setFont(qtFont(FontSpec{"Courier New", 11.25, true, false}));
    resize(900, 650);
}

StandardReportsWindow::~StandardReportsWindow() = default;

QString StandardReportsWindow::pageText() const {
    return pageBox_->toPlainText();
}

QString StandardReportsWindow::reportName() const {
    return nameStrip_->text();
}

QFont StandardReportsWindow::reportFont() const {
    return pageBox_->font();
}

std::string StandardReportsWindow::pageFolder() const {
    return ctx_.program.env.AppFolder;
}

void StandardReportsWindow::setBusy(bool busy) {
    // Override cursors stack, so every setBusy(true) needs one setBusy(false) after it;
    // buildReport and saveToFile call them as a pair.
    reportsMenu_->setEnabled(!busy);
    previousButton_->setEnabled(!busy);
    nextButton_->setEnabled(!busy);
    exitButton_->setEnabled(!busy);
    pageBox_->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void StandardReportsWindow::ensureOptionsLoaded() {
    // The options are read once per window, with today's date on every report,
    // and the notices about handicaps not up to date are given then.
    if (record_) return;
    // The record sits behind a pointer that is never replaced, so the reference handed to the
    // options window stays valid for the viewer's life.
    record_ = std::make_unique<ReportSetupRecord>(
        loadReportOptions(ctx_.program.store.reportsFile(), todayDate()));
    reportOptionsNotices(ctx_.program.store.CurrentHeader, ctx_.prompter);
}

void StandardReportsWindow::openReport(int report) {
    const ReportInfo* info = findReport(report);
    // An unknown report, a closed reports file or a build in progress makes the call do nothing.
    if (!info || !ctx_.program.store.reportsFile().isOpen() || working_->running()) return;
    // An edit on the shown page is written into its file before a new build replaces the pages.
    if (currentPage_ > 0) savePage();
    messageLabel_->clear();
    ensureOptionsLoaded();
    // The options window is made once and reused; its build step calls back into buildReport on
    // this window.
    if (!options_)
        options_ = new ReportOptionsWindow(
            ctx_, *record_, [this](const ReportOptionsForm& form) { return buildReport(form); },
            this);
    options_->showReport(report);
    nameStrip_->setText(options_->windowTitle());
    // Cleared before the options window runs, so only a build made during this run can set it.
    noNamesMarked_ = false;
    options_->exec();
    // Runs however the options window was left, so the viewer shows the pages and count of the
    // last build.
    showChosenReport();
    // Nobody marked to print: the viewer closes as with its exit button.
    if (noNamesMarked_) reject();
}

void StandardReportsWindow::chooseReport(int report) {
    const ReportInfo* info = findReport(report);
    if (!info || !ctx_.program.store.reportsFile().isOpen() || working_->running()) return;
    if (currentPage_ > 0) savePage();
    messageLabel_->clear();
    nameStrip_->setText("Reports " + toQt(info->caption));
    ensureOptionsLoaded();
    // Builds with the report's stored options and no options window, which is why the name strip
    // is set above from the catalogue caption.
    buildReport(showReportOptions(*record_, report, true));
    showChosenReport();
}

ReportBuildResult StandardReportsWindow::buildReport(const ReportOptionsForm& form) {
    // The source lives only for this build, which runs with the pages folder, reports file, setup
    // record, chosen options and the main grid's order.
    RosterReportSource source(ctx_.program.store);
    ReportBuildRequest request{pageFolder(), source, ctx_.program.store.reportsFile(),
                               *record_,     form,   gridOrder_};
    setBusy(true);
    ReportBuildResult result = BuildReport(request, *working_);
    setBusy(false);
    working_->stop();

    // The build's beep count becomes that many system beeps, e.g. 2 gives two.
    for (int i = 0; i < result.beeps; ++i)
        QApplication::beep();
    for (const Message& m : result.messages) {
        ctx_.prompter.show(m);
        // The no-names notice is recognised by its title and its text together. It sets the flag
        // that makes openReport close the viewer.
        if (m.title == kNoNamesMarkedMessage.title && m.text == kNoNamesMarkedMessage.text)
            noNamesMarked_ = true;
    }
    if (result.writeFailed)
        ctx_.prompter.show(Message::notice(
            "Notice", "The report's pages could not be written in " + pageFolder() + ".",
            Icon::Exclamation));

    // A build that fails keeps the previous page count, print mode and status labels.
    if (result.built) {
        pageCount_ = result.pageCount;
        printMode_ = result.printMode;
        fontLabel_->setText(toQt(result.fontName));
        styleLabel_->setText(toQt(result.fontStyle));
        sizeLabel_->setText(toQt(result.fontSize));
        orientationLabel_->setText(toQt(result.orientation));
    }
    return result;
}

void StandardReportsWindow::showChosenReport() {
    // However the build went, the window shows page 1 of the pages there are.
    applyReportFont();
    countLabel_->setText(QString::number(pageCount_));
    currentPage_ = 1;
    pageLabel_->setText("1");
    if (pageCount_ > 0) loadPage(1);
    nextButton_->setFocus();
}

void StandardReportsWindow::applyReportFont() {
    // Before any build the label is empty and the box keeps its initial font.
    if (fontLabel_->text().trimmed().isEmpty()) return;
    const QString style = styleLabel_->text();
    FontSpec font;
    font.name = fromQt(fontLabel_->text().trimmed());
    font.bold = style.contains("Bold");
    font.italic = style.contains("Italic");
    bool ok = false;
    double size = sizeLabel_->text().trimmed().toDouble(&ok);
    // A size that is not a positive number falls back to 10 points.
    font.size = ok && size > 0 ? size : 10;
    pageBox_->setFont(qtFont(font));
}

bool StandardReportsWindow::loadPage(int page) {
    QFile file(toQtUtf8(pageFolder() + reportPageFileName(page)));
    // Any open or read failure returns false and leaves the box and the current page as they were.
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    pageBox_->setPlainText(toQt(std::string_view(bytes.constData(), bytes.size())));
    // Marked unmodified so savePage leaves the file alone until this page is edited.
    pageBox_->document()->setModified(false);
    currentPage_ = page;
    pageLabel_->setText(QString::number(page));
    return true;
}

bool StandardReportsWindow::savePage() {
    // An unedited page is left as the build wrote it, byte for byte.
    if (currentPage_ <= 0 || currentPage_ > pageCount_ || !pageBox_->document()->isModified())
        return true;
    // The text box holds lines ended by line feeds; the page files end them in CR LF.
    const std::string text = fromQt(pageBox_->toPlainText().replace("\n", "\r\n"));
    // For example, an edited "A\nB" is written as "A\r\nB". On a failed write a notice is shown
    // and false is returned, and the page stays marked as edited.
    if (!writeWholeFile(pageFolder() + reportPageFileName(currentPage_), text)) {
        ctx_.prompter.show(Message::notice(
            "Notice", "The edited page could not be written in " + pageFolder() + ".",
            Icon::Exclamation));
        return false;
    }
    pageBox_->document()->setModified(false);
    return true;
}

void StandardReportsWindow::nextPage() {
    if (working_->running()) return;
    savePage();
    // At the last page Next beeps and stays put. With no pages, currentPage_ becomes 0.
    if (currentPage_ + 1 <= pageCount_) {
        loadPage(currentPage_ + 1);
    } else {
        currentPage_ = pageCount_;
        QApplication::beep();
    }
}

void StandardReportsWindow::previousPage() {
    if (working_->running()) return;
    savePage();
    // At page 1 Previous beeps and stays put.
    if (currentPage_ - 1 >= 1) {
        loadPage(currentPage_ - 1);
    } else {
        currentPage_ = 1;
        QApplication::beep();
    }
}

void StandardReportsWindow::keyReleaseEvent(QKeyEvent* event) {
    QWidget* focus = focusWidget();
    // Page Down and Page Up turn pages only while focus is on Exit, Next or Previous. Elsewhere,
    // as in the page box, the key goes to the base class.
    const bool onButtons = focus == exitButton_ || focus == nextButton_ || focus == previousButton_;
    if (onButtons && event->key() == Qt::Key_PageDown) return nextPage();
    if (onButtons && event->key() == Qt::Key_PageUp) return previousPage();
    QDialog::keyReleaseEvent(event);
}

void StandardReportsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The menu is opened on the first showing only.
    if (shownOnce_) return;
    shownOnce_ = true;
    if (openMenuOnShow_)
        QTimer::singleShot(0, this, [this] {
            if (currentPage_ == 0 && isVisible())
                menuBar_->setActiveAction(reportsMenu_->menuAction());
        });
}

bool StandardReportsWindow::saveToFile(const QString& path) {
    // With no shown page, no pages or no path, there is a beep and nothing is written.
    if (currentPage_ <= 0 || pageCount_ <= 0 || path.isEmpty()) {
        QApplication::beep();
        return false;
    }
    savePage();
    setBusy(true);
    SaveToFileResult result =
        saveReportToFile(pageFolder(), 1, pageCount_, fromQtUtf8(path), *working_);
    setBusy(false);
    working_->stop();
    if (!result.ok) {
        QApplication::beep();
        ctx_.prompter.show(Message::notice("ERROR #", "Error trying to print.", Icon::Question));
    } else if (result.message) {
        ctx_.prompter.show(*result.message);
    }
    // Whatever the result, the box goes back to page 1.
    loadPage(1);
    return result.ok;
}

void StandardReportsWindow::saveToFileAsked() {
    if (currentPage_ <= 0 || pageCount_ <= 0) {
        QApplication::beep();
        return;
    }
    QString path = ctx_.prompter.saveFile("reports", "Save Report",
                                          "Text files (*.txt);;All files (*)", "REPORT.TXT");
    if (!path.isEmpty()) saveToFile(path);
}

QString StandardReportsWindow::printProgressLine() const {
    return printLine_->text();
}

void StandardReportsWindow::setPrinting(bool printing) {
    reportsMenu_->setEnabled(!printing);
    previousButton_->setEnabled(!printing);
    nextButton_->setEnabled(!printing);
    saveButton_->setEnabled(!printing);
    // While printing, Print, PDF and Exit are hidden and Stop Printing takes their place. Save,
    // paging and the Reports menu are disabled.
    printButton_->setVisible(!printing);
    pdfButton_->setVisible(!printing);
    exitButton_->setVisible(!printing);
    stopButton_->setVisible(printing);
    if (printing) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Stop Printing keeps an arrow cursor under the wait cursor so it still reads as
        // clickable.
        stopButton_->setCursor(Qt::ArrowCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

bool StandardReportsWindow::printWith(const std::function<bool(Progress&)>& print) {
    // The flag is cleared both before and after, so a stop from one run never cancels the next.
    stopFlag_ = false;
    setPrinting(true);
    PrintLineProgress progress(printLine_, stopFlag_);
    // The print functions return true when they finished or were stopped, so only a failure
    // reaches the error notice below.
    const bool ok = print(progress);
    // Whether it finished, was stopped or failed, the window is as before, on page 1.
    setPrinting(false);
    printLine_->clear();
    stopFlag_ = false;
    if (!ok) {
        QApplication::beep();
        ctx_.prompter.show(Message::notice("ERROR #", "Error trying to print.", Icon::Question));
    }
    loadPage(1);
    return ok;
}

PrintRequest StandardReportsWindow::printRequest(int first, int last, int copies) const {
    PrintRequest request;
    request.appFolder = pageFolder();
    request.printMode = printMode_;
    // With pageCount_ 5, first 0 and last 9 become 1 and 5; first 4 and last 2 become 4 and 4.
    // Callers check that pageCount_ is above 0 first, since std::clamp needs its low bound not
    // above its high bound.
    request.first = std::clamp(first, 1, pageCount_);
    request.last = std::clamp(last, request.first, pageCount_);
    request.copies = copies;
    // The paper follows the extended margins flag, as the engine's layout says.
    request.extendedMarginsOff = record_ ? record_->ExtendedMarginsOff : 0;
    // Font, style, size and orientation come from the status labels, that is from the last
    // successful build.
    request.fontName = fromQt(fontLabel_->text());
    request.fontStyle = fromQt(styleLabel_->text());
    request.fontSize = fromQt(sizeLabel_->text());
    request.orientation = fromQt(orientationLabel_->text());
    return request;
}

bool StandardReportsWindow::printPages(QPrinter& printer, int first, int last, int copies) {
    if (currentPage_ <= 0 || pageCount_ <= 0) {
        QApplication::beep();
        return false;
    }
    savePage();
    const PrintRequest request = printRequest(first, last, copies);
    return printWith([&](Progress& progress) {
        // A stopped run counts as success for printWith, so stopping brings no error notice.
        print::PrintOutcome out = print::printReport(request, printer, progress);
        return out.ok || out.stopped;
    });
}

void StandardReportsWindow::printAsked() {
    if (currentPage_ <= 0 || pageCount_ <= 0) {
        QApplication::beep();
        return;
    }
    savePage();
    QPrinter printer(QPrinter::HighResolution);
    // The dialog offers only the report's pages and starts with all of them.
    printer.setFromTo(1, pageCount_);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount_);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted) return;
    int first = 1, last = pageCount_;
    // Without a page range chosen, all pages print.
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    // The copies are drawn here, each a whole run of the pages.
    const int copies = std::clamp(printer.copyCount(), 1, 99);
    // Copies are clamped to 1 through 99; asking for 3 gives three runs of the pages here. The
    // printer itself is set to one copy so it does not repeat them again.
    printer.setCopyCount(1);
    printPages(printer, first, last, copies);
}

bool StandardReportsWindow::printToPdf(const QString& path) {
    if (currentPage_ <= 0 || pageCount_ <= 0 || path.isEmpty()) {
        QApplication::beep();
        return false;
    }
    savePage();
    // The PDF always holds every page, once.
    const PrintRequest request = printRequest(1, pageCount_, 1);
    return printWith([&](Progress& progress) {
        print::PrintOutcome out = print::printReportToPdf(request, path, progress);
        return out.ok || out.stopped;
    });
}

void StandardReportsWindow::printToPdfAsked() {
    if (currentPage_ <= 0 || pageCount_ <= 0) {
        QApplication::beep();
        return;
    }
    QString path = ctx_.prompter.saveFile("reportpdf", "Print Report to PDF", "PDF files (*.pdf)",
                                          "REPORT.pdf");
    if (!path.isEmpty()) printToPdf(path);
}

void StandardReportsWindow::stopPrinting() {
    Message m =
        Message::notice("Cancel Printing?", "Do you want to cancel printing?", Icon::Information);
    m.buttons = Buttons::YesNo;
    // Only a Yes sets the flag, which the print loop reads through the progress's cancelled().
    if (ctx_.prompter.ask(m) == Answer::Yes) stopFlag_ = true;
}

void StandardReportsWindow::previewAsked() {
    if (currentPage_ <= 0 || pageCount_ <= 0) {
        QApplication::beep();
        return;
    }
    savePage();
    const PrintRequest request = printRequest(1, pageCount_, 1);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle("Print Preview");
    bool failed = false;
    // The preview draws with the printing code itself, so it shows what will print.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* target) {
        // Each paint pass that fails sets the flag, which is checked after the dialog closes.
        if (!print::printReport(request, *target).ok) failed = true;
    });
    // The preview opens at the viewer's size.
    preview.resize(size());
    preview.exec();
    if (failed)
        ctx_.prompter.show(Message::notice("ERROR #", "Error trying to print.", Icon::Question));
}

std::string StandardReportsWindow::reportDetail() const {
    // The name strip's text plus the trimmed last roster; it is the page detail sent to the editor
    // and to the website.
    return fromQt(nameStrip_->text()) +
           "   Roster: " + trim(ctx_.program.store.CurrentSystem.LastRoster);
}

std::string StandardReportsWindow::gatheredText() {
    // The page files as they stand; the text box goes back to page 1.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // With no pages, nothing is loaded and the box keeps its text.
    std::string text = gatherReportText(pageFolder(), pageCount_);
    if (pageCount_ > 0) loadPage(1);
    QApplication::restoreOverrideCursor();
    return text;
}

void StandardReportsWindow::sendReportToEditor() {
    // Sent under the working page name, with the gathered text of every page.
    PageProperties p = webPageProperties(ctx_, kTextPageType, kWorkingPageName, reportDetail());
    p.WorkingText = gatheredText();
    sendToEditor(ctx_, this, p);
}

void StandardReportsWindow::saveReportForWebsite() {
    // The stored tool is compared with exact case: "ps" is none of the tools.
    const std::string tool = fromQt(websiteTool(ctx_));
    if (tool == "PS") {
        PageProperties p = webPageProperties(ctx_, kTextPageType, kWorkingPageName, reportDetail());
        p.WorkingText = gatheredText();
        const std::string folder = ctx_.program.env.AppFolder + "XML/";
        makeFolder(folder);
        PageSaveResult saved = FileSave(p, folder + kWorkingPageName);
        if (!saved.ok) {
            ctx_.prompter.show(Message::notice(
                "Notice", "The page could not be saved: " + saved.error, Icon::Exclamation));
            return;
        }
        // If the companion cannot be started, the saved page stays where it is, and the notice
        // gives its path with the .webs ending.
        if (!startCompanion(ctx_, kWebCompanion, "pagesmithupload:Text:" + nameStrip_->text()))
            ctx_.prompter.show(Message::notice(
                "Notice",
                "The web companion that uploads pages to Pagesmith is not installed. The report "
                "was saved as " +
                    folder + kWorkingPageName + ".webs for it.",
                Icon::Information));
    } else if (tool.rfind("FR", 0) == 0) {
        // Reached for any tool text that begins with "FR". Unlike the branch above, the page is
        // named after the report. Every other value, empty included, goes to the website setup.
        PageProperties p =
            webPageProperties(ctx_, kTextPageType, fromQt(nameStrip_->text()), reportDetail());
        p.WorkingText = gatheredText();
        saveForWebsite(ctx_, this, p);
    } else {
        runWebsiteSetup(ctx_, this);
    }
}

QWidget* openStandardReportsShot(AppContext& ctx, QWidget* mainWindow) {
    auto* main = qobject_cast<MainWindow*>(mainWindow);
    // The main grid's slot order comes from the main window when the parent is one; otherwise the
    // order is empty.
    auto* w = new StandardReportsWindow(
        ctx, main ? mainGridSlots(main->mainGrid()) : std::vector<int>{}, mainWindow);
    // The shot window does not open its menu when shown.
    w->setOpenMenuOnShow(false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    RecordFile& file = ctx.program.store.reportsFile();
    // Report 2 is built and shown only when the reports file is open and the stored entry has
    // SetupDone equal to 1; otherwise the viewer stays empty.
    if (file.isOpen() && readReportSetup(file).entry(2).SetupDone == 1) w->chooseReport(2);
    return w;
}

} // namespace bw::app
