/*
 * Prints a preview's grid as the current page, every page or a typed page range, in a number of
 * copies. The constructor lays the grid out once to learn the page count, which fills the end box
 * and later tells whether a typed range is the whole grid. The event filter on the two range boxes
 * selects the range choice and resets impossible numbers when a box loses focus. print() turns the
 * choice into a first and last page, asks for the printer through choosePrinterFor and prints each
 * copy, closing only when all of them printed.
 */
#include "views/grid_preview_print.h"

#include "sheet_printer.h"
#include "views/print_options_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {

GridPreviewPrint::GridPreviewPrint(AppContext& ctx, bw::print::PrintGrid& workingGrid,
                                   QPrinter& printer, int CurrentPage, QWidget* parent)
    : QDialog(parent), ctx_(ctx), grid_(workingGrid), printer_(printer), currentPage_(CurrentPage),
      pageCount_(bw::print::layoutGrid(workingGrid).pageCount()) {
    setWindowTitle("Print");
    setObjectName("GridPreviewPrint");
    auto* range = new QGroupBox("Print Range", this);
    auto* rl = new QGridLayout(range);
    current_ = new QRadioButton("Current Page (Page " + QString::number(CurrentPage) + ")", range);
    all_ = new QRadioButton("All Pages", range);
    range_ = new QRadioButton("Pages from", range);
    start_ = new QLineEdit("1", range);
    end_ = new QLineEdit(QString::number(pageCount_), range);
    start_->setObjectName("startPage");
    end_->setObjectName("endPage");
    for (QLineEdit* box : {start_, end_}) {
        // The wide validator lets negative and oversized numbers be typed; the focus-out check
        // below resets only a start below 1 or past the end, or an end below 1, and leaves an end
        // past the page count as typed.
        box->setValidator(new QIntValidator(-9999, 99999, box));
        box->setMaximumWidth(60);
        box->installEventFilter(this);
    }
    rl->addWidget(current_, 0, 0, 1, 4);
    rl->addWidget(all_, 1, 0, 1, 4);
    rl->addWidget(range_, 2, 0);
    rl->addWidget(start_, 2, 1);
    rl->addWidget(new QLabel("to", range), 2, 2);
    rl->addWidget(end_, 2, 3);
    all_->setChecked(true);

    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(new QLabel("Number of Copies", this));
    copies_ = new QLineEdit("1", this);
    copies_->setObjectName("copies");
    copies_->setMaxLength(2);
    copies_->setMaximumWidth(40);
    copiesRow->addWidget(copies_);
    copiesRow->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* print = new QPushButton("Print", this);
    print->setObjectName("print");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cancel");
    print->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    connect(print, &QPushButton::clicked, this, &GridPreviewPrint::print);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* main = new QVBoxLayout(this);
    main->addWidget(range);
    main->addLayout(copiesRow);
    main->addLayout(buttons);
}

bool GridPreviewPrint::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        range_->setChecked(true);
        // After the focus change settles, or the click that gave it deselects again.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::FocusOut) {
        // Text that is not a number reads as 0 and so also becomes 1. Example: start 5 with end 3
        // resets the start to 1.
        const int end = end_->text().toInt();
        if (box == end_ && end < 1) end_->setText("1");
        const int start = start_->text().toInt();
        if (box == start_ && (start < 1 || start > end_->text().toInt())) start_->setText("1");
    }
    return QDialog::eventFilter(watched, event);
}

void GridPreviewPrint::print() {
    // 1 and 0 is the pair for no narrower range, the same pair the report window's printRange
    // gives for all pages.
    int first = 1, last = 0;
    if (current_->isChecked()) {
        first = last = currentPage_;
    } else if (range_->isChecked()) {
        const int start = start_->text().toInt(), end = end_->text().toInt();
        // A range of 1 through the page count keeps the whole-grid pair; pages 2 to 4 give first 2
        // and last 4.
        if (start != 1 || end != pageCount_) {
            first = start;
            last = std::max(end, 1);
        }
    }
    // With 0 or fewer copies no printer is asked for and nothing prints, yet the window still
    // closes with PRINT; the print dialog may change the count, which is written back.
    int copies = copies_->text().trimmed().toInt();
    if (copies > 0) {
        // Cancelling the printer's dialog leaves this window open.
        if (!choosePrinterFor(ctx_, printLayout, printer_, copies)) return;
        copies_->setText(QString::number(copies));
    }
    for (int copy = 0; copy < copies; ++copy) {
        const bw::print::PrintOutcome out = bw::print::printGrid(grid_, printer_, first, last);
        // The first failed copy shows the error and leaves the window open with ReturnResult still
        // CANCEL; later copies are not tried.
        if (!out.ok) {
            showPrintingError(ctx_, out.error);
            return;
        }
    }
    ReturnResult = "PRINT";
    accept();
}

} // namespace bw::app
