// Engine headers before any Qt header: Qt defines "slots" as a macro.
#include "views/marking.h"

#include "views/selection_window.h"

#include "common/dates.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/working.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bw::app {
namespace {

constexpr int kHelpContext = 10019;
constexpr int kListRows = 3; // gender, flight, group: pick lists; the rest are typed

QStringList listEntries(int row) {
    QStringList entries{"Not used"};
    if (row == 1)
        entries << "Men"
                << "Ladies";
    if (row == 2)
        for (char c = 'A'; c <= 'Z'; ++c)
            entries << QString(QChar(c));
    if (row == 3)
        for (char c = '0'; c <= '9'; ++c)
            entries << QString(QChar(c));
    return entries;
}

} // namespace

SelectionWindow::SelectionWindow(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle("'Mark to print' Selection Criteria");
    setModal(true);
    const RosterHeader& header = ctx_.program.store.CurrentHeader;

    grid_ = new QTableWidget(kCriteriaRows, 2, this);
    grid_->setObjectName("criteria");
    grid_->setHorizontalHeaderLabels({"Field Name", "Selection criteria"});
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, 100); // 1500 twips
    grid_->setColumnWidth(1, 107); // 1600 twips
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::AnyKeyPressed);
    for (int row = 1; row <= kCriteriaRows; ++row) {
        auto* name = new QTableWidgetItem(toQt(criterionFieldName(row, header)));
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(palette().button());
        name->setForeground(palette().buttonText());
        grid_->setItem(row - 1, 0, name);
        if (row <= kListRows) {
            auto* list = new QComboBox(grid_);
            list->addItems(listEntries(row));
            grid_->setCellWidget(row - 1, 1, list);
        } else {
            grid_->setItem(row - 1, 1, new QTableWidgetItem);
        }
    }
    grid_->setCurrentCell(0, 1);

    auto* help = new QLabel("Below, x represents a number or text typed in a field.\n"
                            "Typing '  x  ' marks any golfer that has item exactly the same as x\n"
                            "Typing '  x..  ' marks any golfer that has item starting with x\n"
                            "Typing '  ..x..  ' marks any golfer that has item with x in it",
                            this);

    unselect_ =
        new QCheckBox("UNSelect all golfers, before selecting which golfers to print.", this);
    unselect_->setChecked(true);

    auto* doMeet = new QPushButton("Mark Golfers that &DO meet criteria", this);
    auto* notMeet = new QPushButton("Mark Golfers that do &NOT meet criteria", this);
    doMeet->setObjectName("markMeeting");
    notMeet->setObjectName("markNotMeeting");
    connect(doMeet, &QPushButton::clicked, this, &SelectionWindow::markMeeting);
    connect(notMeet, &QPushButton::clicked, this, &SelectionWindow::markNotMeeting);

    auto* dateFrame = new QGroupBox(this);
    auto* dateLabel = new QLabel("Mark golfers with scores on\\after this date.", dateFrame);
    dateBox_ = new QDateEdit(dateFrame);
    dateBox_->setObjectName("sinceDate");
    dateBox_->setCalendarPopup(true);
    dateBox_->setDisplayFormat("MM/dd/yyyy");
    dateBox_->setDateRange(QDate(1980, 1, 1), QDate(2079, 12, 31));
    DateParts since = partsFromDate(header.LastRevisionDate);
    dateBox_->setDate(QDate(since.year, since.month, since.day));
    auto* byDate = new QPushButton("&Mark Golfers", dateFrame);
    byDate->setObjectName("markByDate");
    connect(byDate, &QPushButton::clicked, this, &SelectionWindow::markByDate);
    auto* dateLayout = new QHBoxLayout(dateFrame);
    dateLayout->addWidget(dateLabel);
    dateLayout->addWidget(dateBox_);
    dateLayout->addWidget(byDate);

    auto* cancel = new QPushButton("Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    connect(cancel, &QPushButton::clicked, this, &SelectionWindow::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    for (QPushButton* b : {doMeet, notMeet, byDate, cancel, helpButton})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(doMeet);
    buttons->addWidget(notMeet);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addWidget(help);
    layout->addWidget(unselect_);
    layout->addLayout(buttons);
    layout->addWidget(dateFrame);
    working_ = new Working(this);
    layout->addWidget(working_);
    resize(560, 640);

    applyFonts(this, ctx_.program.settings);
}

bw::SelectionCriteria SelectionWindow::criteria() const {
    bw::SelectionCriteria c;
    for (int row = 1; row <= kCriteriaRows; ++row) {
        QString text;
        if (auto* list = qobject_cast<QComboBox*>(grid_->cellWidget(row - 1, 1)))
            text = list->currentIndex() > 0 ? list->currentText() : QString();
        else if (const QTableWidgetItem* item = grid_->item(row - 1, 1))
            text = item->text();
        c.cell[static_cast<size_t>(row)] = fromQt(text);
    }
    return c;
}

void SelectionWindow::setCriterion(int row, const QString& text) {
    if (row < 1 || row > kCriteriaRows) return;
    if (auto* list = qobject_cast<QComboBox*>(grid_->cellWidget(row - 1, 1)))
        list->setCurrentIndex(std::max(0, list->findText(text)));
    else if (QTableWidgetItem* item = grid_->item(row - 1, 1))
        item->setText(text);
}

void SelectionWindow::markMeeting() {
    finish(MarkByCriteria(ctx_.program.store, criteria(), true, unselect_->isChecked(), *working_));
}

void SelectionWindow::markNotMeeting() {
    finish(
        MarkByCriteria(ctx_.program.store, criteria(), false, unselect_->isChecked(), *working_));
}

void SelectionWindow::markByDate() {
    const QDate d = dateBox_->date();
    finish(MarkByDate(ctx_.program.store, dateFromParts(d.year(), d.month(), d.day()),
                      unselect_->isChecked(), *working_));
}

void SelectionWindow::finish(const bw::MarkResult& result) {
    ctx_.prompter.show(result.message);
    accept();
}

} // namespace bw::app
