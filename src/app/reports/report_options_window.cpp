/*
 * Modal report options dialog. It builds one option frame for each report number in kReports and
 * shows one at a time in a stacked widget. showReport copies a report's stored options from the
 * shared ReportSetupRecord into its frame, and form() reads the current frame back out. Report
 * Setup saves the form into the record, writes the reports file, reloads the frame and opens the
 * parameters window. Build Report passes the form to the build callback, whose result can open the
 * parameters window or close the dialog. The record is held by reference, so it must outlive the
 * window; openReportOptionsShot uses a static one for that reason.
 */
#include "reports/report_options_window.h"

#include "common/routines.h"
#include "common/text.h"
#include "program/program.h"
#include "reports/report_catalogue.h"
#include "reports/report_parameters_window.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 10051; // the report options window's help page
// Frames are built only for these numbers, so 16 and 17 have none, and showReport ignores them.
const int kReports[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19};

// Number boxes take their whole text on focus, so typing replaces the value.
QLineEdit* numberEdit(int width, QWidget* parent) {
    // Focus-in event filter; returning false lets the box handle the event normally.
    class Selector : public QObject {
      public:
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::FocusIn)
                if (auto* edit = qobject_cast<QLineEdit*>(o))
                    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            return false;
        }
    };
    auto* box = new QLineEdit(parent);
    box->setMaxLength(width);
    // Short fields (3 characters or fewer) are capped at 60 px and longer ones at 200 px; for
    // example, numberEdit(2) gives 60 and numberEdit(15) gives 200.
    box->setMaximumWidth(width <= 3 ? 60 : 200);
    // The filter's parent is the box, so it is destroyed with the box.
    box->installEventFilter(new Selector(box));
    return box;
}

QString indexWording(const char* text, bool factorWording) {
    // With factor wording, "Index" in the caption becomes "Factor"; otherwise the text is used as
    // given.
    return factorWording ? toQt(ReplaceText(text, "Index", "Factor", 0)) : QString(text);
}

} // namespace

ReportOptionsWindow::ReportOptionsWindow(AppContext& ctx, ReportSetupRecord& record, Build build,
                                         QWidget* parent)
    : QDialog(parent), ctx_(ctx), record_(record), build_(std::move(build)) {
    setWindowTitle("Reports");
    setModal(true);
    // Handicap mode 2 switches captions to the factor wording.
    const bool factor = ctx_.program.store.CurrentHeader.HandicapMode == 2;

    frames_ = new QStackedWidget(this);
    for (int r : kReports) {
        Frame f = makeFrame(r, factor);
        frames_->addWidget(f.widget);
        // The Frame holds only widget pointers, so the copy in byReport_ refers to the same
        // widgets as the stacked page.
        byReport_[r] = f;
    }

    auto* setup = new QPushButton("Report Setup", this);
    // Report Setup is the default button, and the other two are not auto-default, so Enter
    // triggers Report Setup.
    setup->setDefault(true);
    auto* buildButton = new QPushButton("Build Report", this);
    buildButton->setAutoDefault(false);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setAutoDefault(false);
    connect(setup, &QPushButton::clicked, this, &ReportOptionsWindow::reportSetup);
    connect(buildButton, &QPushButton::clicked, this, &ReportOptionsWindow::buildReport);
    connect(cancel, &QPushButton::clicked, this, &ReportOptionsWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(setup);
    buttons->addWidget(buildButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frames_, 1);
    layout->addLayout(buttons);

    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    applyFonts(this, ctx_.program.settings);
}

ReportOptionsWindow::~ReportOptionsWindow() = default;

ReportOptionsWindow::Frame ReportOptionsWindow::makeFrame(int report, bool factor) {
    Frame f;
    const ReportInfo* info = findReport(report);
    // A report with no catalogue entry gets a frame with an empty title.
    auto* box = new QGroupBox(info ? toQt(info->caption) : QString(), this);
    box->setObjectName(QString("frame%1").arg(report));
    f.widget = box;
    auto* v = new QVBoxLayout(box);

    // Each checkbox is stored by its number k, which is also its index into
    // ReportOptionsForm::checks.
    for (int k : reportCheckBoxes(report)) {
        const std::string caption = reportCheckCaption(report, k, factor);
        auto* check = new QCheckBox(toQt(caption), box);
        check->setObjectName(QString("check%1").arg(k));
        // A box without a caption is one the frame holds but does not show.
        check->setVisible(!caption.empty());
        f.checks[k] = check;
        v->addWidget(check);
        // For report 18, boxes 4 and 5 exclude each other: checking one unchecks the other, but
        // unchecking one changes nothing, so both may be off.
        if (report == 18 && (k == 4 || k == 5))
            connect(check, &QCheckBox::toggled, this, [this, k](bool on) {
                if (!on) return;
                // The frame is looked up when the box is toggled, because it is stored in
                // byReport_ only after makeFrame returns.
                Frame& fr = byReport_[18];
                fr.checks[k == 4 ? 5 : 4]->setChecked(false);
            });
    }
    // Owned by the frame from the start; report 19's lists come before its boxes.
    auto* form = new QFormLayout;
    // Inserting at position 0 puts report 19's row and column lists above its checkboxes.
    if (report == 19)
        v->insertLayout(0, form);
    else
        v->addLayout(form);
    switch (report) {
    case 1: {
        auto* phone = new QRadioButton("Print Phone/Address information", box);
        f.dues = new QRadioButton("Print \"Dues\" information", box);
        f.dues->setObjectName("dues");
        // Both radio buttons share the group box, so exactly one is on; phone/address is the
        // starting choice.
        phone->setChecked(true);
        v->addWidget(phone);
        v->addWidget(f.dues);
        break;
    }
    case 2: {
        f.number = numberEdit(2, box);
        form->addRow("Number of scores to print", f.number);
        auto* extra = new QGroupBox("Extra Home Courses", box);
        auto* g = new QFormLayout(extra);
        f.course2 = numberEdit(15, extra);
        f.mSlope2 = numberEdit(3, extra);
        f.lSlope2 = numberEdit(3, extra);
        f.course3 = numberEdit(15, extra);
        f.mSlope3 = numberEdit(3, extra);
        f.lSlope3 = numberEdit(3, extra);
        g->addRow("Course 2", f.course2);
        g->addRow("Men's Slope", f.mSlope2);
        g->addRow("Ladies' Slope", f.lSlope2);
        g->addRow("Course 3", f.course3);
        g->addRow("Men's Slope", f.mSlope3);
        g->addRow("Ladies' Slope", f.lSlope3);
        v->addWidget(extra);
        break;
    }
    case 4:
        f.number = numberEdit(2, box);
        // The 1–75 range appears only in the caption; the box limits input only to 2 characters.
        form->addRow(indexWording("Number of scores to print (1-75)", factor), f.number);
        break;
    case 7:
        f.number = numberEdit(2, box);
        form->addRow("Number of scores to print", f.number);
        break;
    case 10:
        f.tee = numberEdit(15, box);
        f.tee->setObjectName("teeName");
        // The tee box starts with "White" and is never refilled from the record.
        f.tee->setText("White");
        form->addRow("Enter Tee Name to print:", f.tee);
        break;
    case 19: {
        f.startRow = new QComboBox(box);
        // Rows 1–5 and columns 1–2 are stored 1-based, so list index = value − 1.
        for (int i = 1; i <= 5; ++i)
            f.startRow->addItem(QString::number(i));
        f.startColumn = new QComboBox(box);
        f.startColumn->addItems({"1", "2"});
        form->addRow("Start printing 1st label at at row", f.startRow);
        form->addRow("column", f.startColumn);
        break;
    }
    case 9:
    case 12:
    case 14:
        v->addWidget(new QLabel("Report has no options", box));
        break;
    default:
        break;
    }
    // Reports 2, 4 and 7 have a number box, and all share this object name.
    if (f.number) f.number->setObjectName("numberOfScores");
    v->addStretch(1);
    return f;
}

void ReportOptionsWindow::showReport(int report) {
    auto it = byReport_.find(report);
    // An unknown report leaves report_ and the shown frame unchanged.
    if (it == byReport_.end()) return;
    report_ = report;
    Frame& f = it->second;
    frames_->setCurrentWidget(f.widget);
    const ReportInfo* info = findReport(report);
    setWindowTitle("Reports " + (info ? toQt(info->caption) : QString()));

    const ReportOptionsForm form = showReportOptions(record_, report, true);
    for (auto& [k, check] : f.checks)
        check->setChecked(form.checks[static_cast<size_t>(k)]);
    if (f.dues) {
        f.dues->setChecked(form.duesInformation);
        // Unchecking an exclusive radio button does not check its sibling, so the phone button is
        // checked explicitly.
        if (!form.duesInformation)
            for (auto* b : f.widget->findChildren<QRadioButton*>())
                if (b != f.dues) b->setChecked(true);
    }
    if (f.number) f.number->setText(toQt(form.numberOfScores));
    if (f.course2) {
        f.course2->setText(toQt(form.course2));
        f.mSlope2->setText(toQt(form.mSlope2));
        f.lSlope2->setText(toQt(form.lSlope2));
        f.course3->setText(toQt(form.course3));
        f.mSlope3->setText(toQt(form.mSlope3));
        f.lSlope3->setText(toQt(form.lSlope3));
    }
    if (f.startRow) {
        // For example, a stored row 3 selects index 2.
        f.startRow->setCurrentIndex(form.startRow - 1);
        f.startColumn->setCurrentIndex(form.startColumn - 1);
    }
    // Report 10's tee box keeps the text it had.
}

ReportOptionsForm ReportOptionsWindow::form() const {
    ReportOptionsForm form;
    form.report = report_;
    auto it = byReport_.find(report_);
    // With no current frame, the form carries only the report number and default values.
    if (it == byReport_.end()) return form;
    const Frame& f = it->second;
    for (const auto& [k, check] : f.checks)
        form.checks[static_cast<size_t>(k)] = check->isChecked();
    if (f.dues) form.duesInformation = f.dues->isChecked();
    if (f.number) form.numberOfScores = fromQt(f.number->text());
    if (f.course2) {
        form.course2 = fromQt(f.course2->text());
        form.mSlope2 = fromQt(f.mSlope2->text());
        form.lSlope2 = fromQt(f.lSlope2->text());
        form.course3 = fromQt(f.course3->text());
        form.mSlope3 = fromQt(f.mSlope3->text());
        form.lSlope3 = fromQt(f.lSlope3->text());
    }
    if (f.startRow) {
        form.startRow = f.startRow->currentIndex() + 1;
        form.startColumn = f.startColumn->currentIndex() + 1;
    }
    // The tee name is read here but is not refilled by showReport.
    if (f.tee) form.teeName = fromQt(f.tee->text());
    return form;
}

// Returns null when there is no current frame or when the current report has no checkbox numbered
// k.
QCheckBox* ReportOptionsWindow::checkBox(int k) const {
    auto it = byReport_.find(report_);
    if (it == byReport_.end()) return nullptr;
    auto c = it->second.checks.find(k);
    return c == it->second.checks.end() ? nullptr : c->second;
}

QLineEdit* ReportOptionsWindow::numberBox() const {
    auto it = byReport_.find(report_);
    return it == byReport_.end() ? nullptr : it->second.number;
}

QLineEdit* ReportOptionsWindow::teeBox() const {
    auto it = byReport_.find(report_);
    return it == byReport_.end() ? nullptr : it->second.tee;
}

void ReportOptionsWindow::openParameters() {
    // Stack-allocated and run with exec(), so this returns only after the parameters window
    // closes.
    ReportParametersWindow parameters(ctx_, record_, report_, this);
    parameters.exec();
}

void ReportOptionsWindow::reportSetup() {
    SaveReportSetup(record_, form());
    if (!writeReportSetup(ctx_.program.store.reportsFile(), record_))
        ctx_.prompter.show(Message::notice(
            "Notice", "The report setup could not be written to REPORTS.CFG.", Icon::Exclamation));
    // The stored values as the engine keeps them; the first label's row and column
    // stay as chosen (they go back to 1 only when the window is shown anew).
    const ReportOptionsForm chosen = form();
    showReport(report_);
    if (Frame& f = byReport_[report_]; f.startRow) {
        f.startRow->setCurrentIndex(chosen.startRow - 1);
        f.startColumn->setCurrentIndex(chosen.startColumn - 1);
    }
    openParameters();
}

void ReportOptionsWindow::buildReport() {
    // A request to open parameters takes priority over a built result, and the dialog then stays
    // open.
    const ReportBuildResult result = build_(form());
    if (result.openParameters) {
        openParameters();
        return;
    }
    if (result.built) accept();
}

QWidget* openReportOptionsShot(AppContext& ctx, QWidget* mainWindow) {
    // Static, so the window's reference remains valid after this function returns; it is re-read
    // from the reports file on each call.
    static ReportSetupRecord record;
    record = readReportSetup(ctx.program.store.reportsFile());
    auto* w = new ReportOptionsWindow(
        ctx, record, [](const ReportOptionsForm&) { return ReportBuildResult{}; }, mainWindow);
    // The window deletes itself when closed, so the caller must not keep the returned pointer past
    // that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showReport(2);
    w->show();
    return w;
}

} // namespace bw::app
