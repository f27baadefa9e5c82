/*
 * Builds the modal dues form and, on OK, copies amount, due date, add-or-reset choice and
 * clear-notes flag into a DuesForm bound to the program's store, whose ok call does the work with
 * the Working control showing progress. amount() parses and bounds the typed text; accept refuses
 * a bad amount and keeps the dialog open. Dates cross between QDate and the program's Date only
 * through year, month and day parts.
 */
#include "shell/dues_window.h"

#include "common/dates.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/working.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace bw::app {
namespace {

constexpr int kHelpContext = 10041;

QDate toQDate(Date d) {
    DateParts p = partsFromDate(d);
    return QDate(p.year, p.month, p.day);
}

Date fromQDate(const QDate& d) {
    return dateFromParts(d.year(), d.month(), d.day());
}

// Selects the whole text whenever the box gets the focus.
class SelectAllOnFocus : public QObject {
  public:
    using QObject::QObject;
    // Selection is queued on the event loop, so it runs after the focus event, and a click that
    // gave the focus, have been handled.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
};

} // namespace

DuesWindow::DuesWindow(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), form_(ctx.program.store) {
    setWindowTitle("Set Dues for all Golfers");
    setModal(true);

    auto* heading = new QLabel(" Set the amount due and due date for each golfer", this);

    amountBox_ = new QLineEdit("0.00", this);
    amountBox_->setObjectName("amountDue");
    // Accepts an optional minus, up to six digits, then a comma or point with up to two decimals,
    // e.g. "1234,56" or "-12.5"; an empty box and a lone "-" also pass, and amount() reads both as
    // zero.
    amountBox_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(R"(-?\d{0,6}([.,]\d{0,2})?)"), amountBox_));
    amountBox_->installEventFilter(new SelectAllOnFocus(amountBox_));

    dateBox_ = new QDateEdit(this);
    dateBox_->setObjectName("dueDate");
    dateBox_->setCalendarPopup(true);
    dateBox_->setDisplayFormat("MM/dd/yyyy");
    // The calendar never offers a date outside 1980 through 2079.
    dateBox_->setDateRange(QDate(1980, 1, 1), QDate(2079, 12, 31));
    dateBox_->setDate(toQDate(todayDate()));

    auto* fields = new QFormLayout;
    fields->addRow("Amount &Due:", amountBox_);
    fields->addRow("Due Da&te:", dateBox_);

    auto* frame = new QGroupBox("If amount due for a golfer is not zero then...", this);
    addOption_ = new QRadioButton("Add amount due on this form to golfer's amount due.", frame);
    resetOption_ =
        new QRadioButton("Reset golfer's amount due to equal amount due on this form.", frame);
    // Adding to the golfer's amount is the default; resetOption_ is read only as "not add".
    addOption_->setChecked(true);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(addOption_);
    frameLayout->addWidget(resetOption_);

    clearNotes_ = new QCheckBox("Clear each golfer's \"Due Notes\"", this);

    working_ = new Working(this);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QDialogButtonBox::Cancel);
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText("&Help");
    connect(buttons, &QDialogButtonBox::accepted, this, &DuesWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DuesWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(frame);
    layout->addWidget(clearNotes_);
    layout->addWidget(working_);
    layout->addWidget(buttons);

    applyFonts(this, ctx_.program.settings);
    amountBox_->setFocus();
}

std::optional<int64_t> DuesWindow::amount() const {
    // The comma becomes a point so that "12,5" parses as 12.5.
    QString text = amountBox_->text().trimmed().replace(',', '.');
    if (text.isEmpty() || text == "-") return 0;
    bool ok = false;
    double value = text.toDouble(&ok);
    // The bounds are not symmetric: "-999999" gets past the validator but is refused here. For
    // "12.5": llround(1250.0) is 1250, times 100 gives 125000.
    if (!ok || value > 999999.99 || value < -99999.99) return std::nullopt;
    // Whole cents, held as ten-thousandths like the record.
    return static_cast<int64_t>(std::llround(value * 100)) * 100;
}

void DuesWindow::accept() {
    auto value = amount();
    // A refused amount leaves the dialog open with the focus back in the box, and nothing is
    // assigned.
    if (!value) {
        ctx_.prompter.show(
            Message::notice("Notice", "The amount due must be between -99999.99 and 999999.99.",
                            Icon::Exclamation));
        amountBox_->setFocus();
        return;
    }
    // The box is rewritten with the value as stored, so "12,5" now reads "12.50".
    amountBox_->setText(QString::number(static_cast<double>(*value) / 10000, 'f', 2));
    form_.Amount = *value;
    form_.DueDate = fromQDate(dateBox_->date());
    form_.AddToAmount = addOption_->isChecked();
    form_.ClearNotes = clearNotes_->isChecked();
    // DuesForm::ok gets the prompter to ask through and the Working control for progress; its
    // message is shown and the dialog closes whatever the outcome.
    Outcome out = form_.ok(ctx_.prompter, *working_);
    ctx_.prompter.show(out.message);
    QDialog::accept();
}

} // namespace bw::app
