/*
 * Builds the "Report Parameters" dialog for one report as four groups in two columns, filled by
 * showForm from the form that showReportParameters derives from the shared setup record, and read
 * back whole by form(). Every widget is written and read whether or not its group is shown, so
 * hidden values go back to the store unchanged. Reset Defaults and Close both start from form(),
 * hand the form to the engine and redisplay what comes back. Close, and Escape through reject,
 * then writes the record to the reports file and accepts only if both the store and the write
 * succeed.
 */
#include "reports/report_parameters_window.h"

#include "common/dates.h"
#include "common/text.h"
#include "program/program.h"
#include "reports/report_catalogue.h"
#include "shell/app_context.h"
#include "widgets/entry_boxes.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace bw::app {
namespace {

constexpr int kHelpContext = 10052; // the parameters window's help page

// Captions are in grid-row order: row i of the header grid holds box i, so the title, dotted line
// and date sit in rows 6, 7 and 9 beside their captions.
const char* const kHeaderCaptions[10] = {
    "Name:",       "Address:", "Address:",     "Address:",    "Phone:",
    "Blank Line:", "Title:",   "Dotted Line:", "Page Number", "Report Date"};
const char* const kLayoutCaptions[5] = {"Page Length", "Page Width", "Top Margin ",
                                        "Bottom Margin ", "Left Margin"};
// Page lengths of up to 132 lines are accepted, so that box takes three digits too
// (two would cut a stored 132 to 13).
const int kLayoutWidths[5] = {3, 3, 2, 2, 2};

// Which groups a report shows; hidden ones still hold and store their values.
bool showsHeader(int r) {
    // No report number is in both this set and the alignment set (6 and 19), so the two groups
    // never show together in the left column they share.
    return r == 1 || r == 2 || r == 11 || r == 13 || r == 15 || r == 3 || r == 5 || r == 9 ||
           r == 10;
}
bool showsDoubleSpace(int r) {
    return r == 1 || r == 2 || r == 11 || r == 13 || r == 15 || r == 7 || r == 14;
}
bool showsAlignment(int r) {
    return r == 6 || r == 19;
}

// The box takes its whole text on focus, so typing replaces the value.
void selectAllOnFocus(QLineEdit* box) {
    class Selector : public QObject {
      public:
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override {
            // Returning false lets the focus event go on to the box as usual. The select-all is
            // queued with a zero timer so it runs after the focus change has been handled, which
            // could otherwise reset the selection.
            if (e->type() == QEvent::FocusIn)
                if (auto* edit = qobject_cast<QLineEdit*>(o))
                    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            return false;
        }
    };
    // The filter is parented to the box, so it is deleted with the box and needs no other owner.
    box->installEventFilter(new Selector(box));
}

QLabel* storedLabel(const std::string& text, size_t width, QWidget* parent) {
    // The stored value is cut to its first width bytes, e.g. 40 for the organisation name and 20
    // for the phone. The plain text format keeps characters such as "<" in a name from being read
    // as markup.
    auto* label = new QLabel(toQt(storedText(text).substr(0, width)), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ReportParametersWindow::ReportParametersWindow(AppContext& ctx, ReportSetupRecord& record,
                                               int report, QWidget* parent)
    : QDialog(parent), ctx_(ctx), record_(record), report_(report) {
    setWindowTitle("Report Parameters");
    setModal(true);
    // A fixed dialog without a control box: it is left through Close only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    const RosterHeader& h = ctx_.program.store.CurrentHeader;
    headerGroup_ = new QGroupBox("Report Header", this);
    auto* hg = new QGridLayout(headerGroup_);
    const std::string* org[5] = {&h.OrgName, &h.OrgAddress1, &h.OrgAddress2, &h.OrgAddress3,
                                 &h.OrgPhone};
    const size_t orgWidth[5] = {40, 30, 30, 30, 20};
    // Rows 0 to 4 also show the roster's stored organisation value beside the box. Rows 5 and 8
    // have only the check box.
    for (int i = 0; i < 10; ++i) {
        header_[static_cast<size_t>(i)] = new QCheckBox(kHeaderCaptions[i], headerGroup_);
        hg->addWidget(header_[static_cast<size_t>(i)], i, 0);
        if (i < 5) hg->addWidget(storedLabel(*org[i], orgWidth[i], headerGroup_), i, 1);
    }
    title_ = new QLineEdit(headerGroup_);
    title_->setObjectName("title");
    // Thirty characters, matching the thirty signs of the dotted line drawn under it in row 7.
    title_->setMaxLength(30);
    selectAllOnFocus(title_);
    hg->addWidget(title_, 6, 1);
    hg->addWidget(new QLabel(QString(30, '='), headerGroup_), 7, 1);
    date_ = new DateBox(headerGroup_);
    date_->setObjectName("reportDate");
    hg->addWidget(date_, 9, 1);

    alignGroup_ = new QGroupBox("Report Alignment", this);
    auto* ag = new QGridLayout(alignGroup_);
    auto* alignText =
        new QLabel("You can adjust the alignment of your labels by shifting the text up, down, "
                   "left, or right.  Each increment represents 1/100 of an inch. In most cases "
                   "0,0 is perfect alignment",
                   alignGroup_);
    alignText->setWordWrap(true);
    alignX_ = new QScrollBar(Qt::Horizontal, alignGroup_);
    alignY_ = new QScrollBar(Qt::Vertical, alignGroup_);
    for (QScrollBar* bar : {alignX_, alignY_}) {
        // Each bar runs from -100 to 100, which by the text above is one inch either way. Every
        // change refreshes both captions.
        bar->setRange(-100, 100);
        connect(bar, &QScrollBar::valueChanged, this,
                &ReportParametersWindow::showAlignmentCaptions);
    }
    alignY_->setMinimumHeight(120);
    alignXCaption_ = new QLabel(alignGroup_);
    alignXCaption_->setObjectName("alignXCaption");
    alignYCaption_ = new QLabel(alignGroup_);
    alignYCaption_->setObjectName("alignYCaption");
    ag->addWidget(alignText, 0, 0, 1, 2);
    ag->addWidget(alignX_, 1, 0);
    ag->addWidget(alignXCaption_, 2, 0);
    // The vertical bar spans rows 1 to 3 of the second column, beside the horizontal bar and its
    // caption.
    ag->addWidget(alignY_, 1, 1, 3, 1);
    ag->addWidget(alignYCaption_, 4, 1);

    auto* layoutGroup = new QGroupBox("Report Layout", this);
    auto* lg = new QGridLayout(layoutGroup);
    portrait_ = new QRadioButton("Portrait", layoutGroup);
    landscape_ = new QRadioButton("Landscape", layoutGroup);
    auto* reset = new QPushButton("Reset Defaults", layoutGroup);
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &ReportParametersWindow::resetDefaults);
    lg->addWidget(portrait_, 0, 0);
    lg->addWidget(landscape_, 0, 1);
    lg->addWidget(reset, 0, 2);
    for (int i = 0; i < 5; ++i) {
        auto* box = new QLineEdit(layoutGroup);
        box->setObjectName(QString("layout%1").arg(i + 1));
        // The widths come from kLayoutWidths, so page length and page width take three digits and
        // the margins two. The object names run from layout1 to layout5.
        box->setMaxLength(kLayoutWidths[i]);
        box->setMaximumWidth(60);
        selectAllOnFocus(box);
        layout_[static_cast<size_t>(i)] = box;
        lg->addWidget(new QLabel(kLayoutCaptions[i], layoutGroup), i + 1, 0);
        lg->addWidget(box, i + 1, 1);
    }
    extended_ = new QCheckBox("Use extended margins.  This option", layoutGroup);
    auto* extendedMore =
        new QLabel("should be marked. However, if your printer gives a 'Legal Tray' error "
                   "message, unmark this option.",
                   layoutGroup);
    extendedMore->setWordWrap(true);
    lg->addWidget(extended_, 6, 0, 1, 3);
    lg->addWidget(extendedMore, 7, 0, 1, 3);

    auto* styleGroup = new QGroupBox("Report Style", this);
    auto* sg = new QGridLayout(styleGroup);
    auto* setFont = new QPushButton("Set Font", styleGroup);
    setFont->setAutoDefault(false);
    connect(setFont, &QPushButton::clicked, this, &ReportParametersWindow::chooseFont);
    fontName_ = new QLabel("No font", styleGroup);
    fontName_->setObjectName("fontName");
    fontStyle_ = new QLabel("No style", styleGroup);
    fontStyle_->setObjectName("fontStyle");
    fontSize_ = new QLabel("No size", styleGroup);
    fontSize_->setObjectName("fontSize");
    doubleSpace_ = new QCheckBox("Double Space Text", styleGroup);
    sg->addWidget(setFont, 0, 0, 1, 2);
    sg->addWidget(new QLabel("Font:", styleGroup), 1, 0);
    sg->addWidget(fontName_, 1, 1);
    sg->addWidget(new QLabel("Style:", styleGroup), 2, 0);
    sg->addWidget(fontStyle_, 2, 1);
    sg->addWidget(new QLabel("Size:", styleGroup), 3, 0);
    sg->addWidget(fontSize_, 3, 1);
    sg->addWidget(doubleSpace_, 4, 0, 1, 2);

    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &ReportParametersWindow::closeWindow);

    // The header and the alignment share one place; a report shows one or neither.
    auto* left = new QVBoxLayout;
    left->addWidget(headerGroup_);
    left->addWidget(alignGroup_);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(layoutGroup);
    right->addWidget(styleGroup);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns);
    outer->addLayout(buttons);

    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    applyFonts(this, ctx_.program.settings);

    // Only visibility depends on the report; hidden widgets still take part in showForm and
    // form().
    headerGroup_->setVisible(showsHeader(report_));
    doubleSpace_->setVisible(showsDoubleSpace(report_));
    alignGroup_->setVisible(showsAlignment(report_));

    // Showing: the stored values (or the defaults), after the layout check.
    showForm(showReportParameters(record_, report_, todayDate(), &ctx_.prompter));
}

ReportParametersWindow::~ReportParametersWindow() = default;

void ReportParametersWindow::showForm(const ReportParametersForm& f) {
    for (size_t i = 0; i < 10; ++i)
        header_[i]->setChecked(f.header[i]);
    title_->setText(toQt(f.title));
    // A date text that does not parse falls back to today.
    if (auto d = parseDate(f.dateText))
        date_->setDateValue(*d);
    else
        date_->setDateValue(todayDate());
    for (size_t i = 0; i < 5; ++i)
        layout_[i]->setText(toQt(f.layout[i]));
    (f.landscape ? landscape_ : portrait_)->setChecked(true);
    extended_->setChecked(f.extendedMargins);
    fontName_->setText(toQt(f.fontName));
    fontStyle_->setText(toQt(f.fontStyle));
    fontSize_->setText(toQt(f.fontSize));
    doubleSpace_->setChecked(f.doubleSpace);
    alignX_->setValue(f.alignX);
    alignY_->setValue(f.alignY);
    // Called directly because setValue emits valueChanged only when the value changes. A stored 0
    // on a fresh bar already at 0 would otherwise leave both captions empty.
    showAlignmentCaptions();
}

ReportParametersForm ReportParametersWindow::form() const {
    ReportParametersForm f;
    f.report = report_;
    for (size_t i = 0; i < 10; ++i)
        f.header[i] = header_[i]->isChecked();
    f.title = fromQt(title_->text());
    // The date goes into the form as mm/dd/yy text, whatever format the box shows.
    f.dateText = formatDate(date_->dateValue(), "mm/dd/yy");
    for (size_t i = 0; i < 5; ++i)
        f.layout[i] = fromQt(layout_[i]->text());
    f.landscape = landscape_->isChecked();
    f.fontName = fromQt(fontName_->text());
    f.fontStyle = fromQt(fontStyle_->text());
    f.fontSize = fromQt(fontSize_->text());
    f.doubleSpace = doubleSpace_->isChecked();
    f.alignX = alignX_->value();
    f.alignY = alignY_->value();
    f.extendedMargins = extended_->isChecked();
    return f;
}

void ReportParametersWindow::showAlignmentCaptions() {
    alignXCaption_->setText(toQt(alignmentCaption(alignX_->value(), true)));
    alignYCaption_->setText(toQt(alignmentCaption(alignY_->value(), false)));
}

void ReportParametersWindow::resetDefaults() {
    // Starts from the values on screen, so anything resetReportDefaults leaves alone keeps its
    // current on-screen value rather than the stored one.
    ReportParametersForm f = form();
    resetReportDefaults(f, todayDate());
    showForm(f);
}

void ReportParametersWindow::setChosenFont(const QFont& font) {
    fontName_->setText(font.family());
    fontSize_->setText(QString::number(font.pointSizeF()));
    const bool bold = font.bold(), italic = font.italic();
    // The style text has four cases. Neither flag gives "Regular", bold alone gives "Bold " with a
    // trailing space, italic alone gives "Italic", and both give "Bold Italic". chooseFont looks
    // for the two words with contains, so the space makes no difference there.
    if (!bold && !italic)
        fontStyle_->setText("Regular");
    else
        fontStyle_->setText(QString(bold ? "Bold " : "") + (italic ? "Italic" : ""));
}

void ReportParametersWindow::chooseFont() {
    const QString style = fontStyle_->text();
    bool ok = false;
    // A size label that is not a positive number, such as the initial "No size", starts the font
    // dialog at 10 points.
    double size = fontSize_->text().trimmed().toDouble(&ok);
    FontSpec start{fromQt(fontName_->text().trimmed()), ok && size > 0 ? size : 10,
                   style.contains("Bold"), style.contains("Italic")};
    // Reports are laid out in columns: only fixed-pitch fonts are offered.
    if (auto font = ctx_.prompter.chooseFont(qtFont(start), "Font", true)) setChosenFont(*font);
}

bool ReportParametersWindow::closeWindow() {
    ReportParametersForm f = form();
    // The engine may correct f in place even when it refuses to store. Showing f afterwards puts
    // those corrections on screen either way.
    const bool stored = closeReportParameters(record_, f, ctx_.prompter);
    showForm(f); // the layout check's corrections show in their boxes
    // Returning false leaves the dialog open so the values can be changed.
    if (!stored) return false;
    if (!writeReportSetup(ctx_.program.store.reportsFile(), record_)) {
        ctx_.prompter.show(Message::notice(
            "Notice", "The report setup could not be written to REPORTS.CFG.", Icon::Exclamation));
        return false;
    }
    // Reached only when the record is both stored and written, so exec returns Accepted only from
    // here.
    accept();
    return true;
}

void ReportParametersWindow::reject() {
    // Escape comes here, so leaving the window goes through the same checks as Close. The result
    // is not needed because closeWindow accepts on its own.
    closeWindow();
}

QWidget* openReportParametersShot(AppContext& ctx, QWidget* mainWindow) {
    // The window stores into this copy only if a user closes it.
    static ReportSetupRecord record;
    // The record is static because the window keeps a reference to it beyond this call. It is
    // re-read from the reports file on each opening, so every shot starts from what the file
    // holds.
    record = readReportSetup(ctx.program.store.reportsFile());
    auto* w = new ReportParametersWindow(ctx, record, 2, mainWindow);
    // Deleted when closed, since nothing else owns it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace bw::app
