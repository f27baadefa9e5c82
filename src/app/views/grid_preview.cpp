/*
 * Shows a print grid as scaled pages inside a scroll area, with page stepping, a zoom list and a
 * print button. GridPreview lays the grid out into pages once, at construction, and gives that
 * layout to PreviewPages. PreviewPages is the fixed-size widget that paints one or more pages
 * starting at a given 1-based page. refresh() turns the selected zoom into pixels per twip from
 * the zoom's percent or from the viewport size, then updates the page label and the Previous and
 * Next buttons. Printing opens GridPreviewPrint at the current page, and a "PRINT" result closes
 * the preview with the same result.
 */
#include "views/grid_preview.h"

#include "sheet_printer.h"
#include "shell/app_context.h"
#include "views/grid_preview_print.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace bw::app {

namespace {

constexpr int kHelpContext = 9041;
constexpr int kGap = 12; // pixels around and between pages

// The percent zooms always show one page; the fitted zooms set percent to 0 and size the pages to
// the viewport.
struct Zoom {
    double percent = 0; // 0: fitted to the window
    int across = 1;
    int down = 1;
    bool width = false;  // "Page Width"
    bool height = false; // "Page Height"
};

// Indexes follow zoomChoices(); index 8, "One Page", and any unknown index fall through to the
// default single fitted page.
Zoom zoomOf(int index) {
    switch (index) {
    case 0:
        return {200};
    case 1:
        return {150};
    case 2:
        return {100};
    case 3:
        return {75};
    case 4:
        return {50};
    case 5:
        return {25};
    case 6:
        return {0, 1, 1, true, false};
    case 7:
        return {0, 1, 1, false, true};
    case 9:
        return {0, 2, 1};
    case 10:
        return {0, 3, 1};
    case 11:
        // "Four Pages" is 2 across by 2 down, and "Six Pages" below is 3 by 2.
        return {0, 2, 2};
    case 12:
        return {0, 3, 2};
    default:
        return {0, 1, 1}; // "One Page"
    }
}

} // namespace

PreviewPages::PreviewPages(const bw::print::PrintGrid& grid, QWidget* parent)
    : QWidget(parent), grid_(grid) {}

void PreviewPages::show(int first, int across, int down, double pixelsPerTwip) {
    first_ = first;
    across_ = across;
    down_ = down;
    zoom_ = pixelsPerTwip;
    // Paper sizes are in twips and zoom_ is in pixels per twip, e.g. 12240 twips at 0.0667 gives
    // about 816 pixels.
    const int w = static_cast<int>(grid_.setup.paperWidth * zoom_);
    const int h = static_cast<int>(grid_.setup.paperHeight * zoom_);
    // A gap sits before, between and after the pages; two 400-pixel pages across need 2 * 412 + 12
    // = 836 pixels.
    setFixedSize(across * (w + kGap) + kGap, down * (h + kGap) + kGap);
    update();
}

void PreviewPages::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    const double w = grid_.setup.paperWidth * zoom_;
    const double h = grid_.setup.paperHeight * zoom_;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int d = 0; d < down_; ++d)
        for (int a = 0; a < across_; ++a) {
            const int page = first_ + d * across_ + a;
            // Pages are 1-based here; painting stops at the first slot past the last page, leaving
            // the remaining slots empty.
            if (page > layout_.pageCount()) return;
            const QPointF origin(kGap + a * (w + kGap), kGap + d * (h + kGap));
            p.fillRect(QRectF(origin, QSizeF(w, h)), Qt::white);
            p.save();
            p.translate(origin);
            // After scaling, drawGridPage works in twips, and it takes a 0-based page index.
            p.scale(zoom_, zoom_);
            bw::print::drawGridPage(p, grid_, layout_, page - 1);
            p.restore();
        }
}

const QStringList& GridPreview::zoomChoices() {
    static const QStringList choices = {"200%",     "150%",      "100%",        "75%",
                                        "50%",      "25%",       "Page Width",  "Page Height",
                                        "One Page", "Two Pages", "Three Pages", "Four Pages",
                                        "Six Pages"};
    return choices;
}

GridPreview::GridPreview(AppContext& ctx, bw::print::PrintGrid& workingGrid, QPrinter& printer,
                         QWidget* parent)
    : QDialog(parent), ctx_(ctx), grid_(workingGrid), printer_(printer),
      layout_(bw::print::layoutGrid(workingGrid)) {
    setWindowTitle("Print Preview");
    setObjectName("GridPreview");
    auto* bar = new QHBoxLayout;
    auto* print = new QPushButton("Print...", this);
    print->setObjectName("print");
    previous_ = new QPushButton("<-- Previous", this);
    previous_->setObjectName("previous");
    next_ = new QPushButton("Next -->", this);
    next_->setObjectName("next");
    zoom_ = new QComboBox(this);
    zoom_->setObjectName("zoom");
    zoom_->addItems(zoomChoices());
    // Index 8 is "One Page".
    zoom_->setCurrentIndex(8); // "One Page"
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName("pageLabel");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("close");
    // Disabling auto-default keeps Enter from pressing these buttons.
    for (QPushButton* b : {print, previous_, next_, close})
        b->setAutoDefault(false);
    bar->addWidget(print);
    bar->addWidget(previous_);
    bar->addWidget(next_);
    bar->addWidget(zoom_);
    bar->addWidget(pageLabel_);
    bar->addStretch();
    bar->addWidget(close);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pages_ = new PreviewPages(grid_, scroll_);
    pages_->setLayout(layout_);
    scroll_->setWidget(pages_);
    // The fitted zooms follow the visible area, known only once it is laid out.
    scroll_->viewport()->installEventFilter(this);
    auto* main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addWidget(scroll_, 1);

    connect(print, &QPushButton::clicked, this, &GridPreview::printFromPreview);
    connect(previous_, &QPushButton::clicked, this, &GridPreview::previous);
    connect(next_, &QPushButton::clicked, this, &GridPreview::next);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(zoom_, &QComboBox::currentIndexChanged, this, &GridPreview::refresh);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    resize(900, 1000);
    // This first refresh runs before the viewport has its final size; the resize filter refreshes
    // again once it does.
    refresh();
}

// Number of pages visible at once, which is also the step for Previous and Next.
int GridPreview::pagesShown() const {
    const Zoom z = zoomOf(zoom_->currentIndex());
    return z.across * z.down;
}

void GridPreview::previous() {
    // E.g. on page 3 of a two-page zoom, this goes to page 1, and never below 1.
    current_ = std::max(1, current_ - pagesShown());
    refresh();
}

void GridPreview::next() {
    // With 5 pages two at a time, Next goes 1, 3, 5 and then stays at 5.
    if (current_ < pageCount()) current_ = std::min(pageCount(), current_ + pagesShown());
    refresh();
}

void GridPreview::printFromPreview() {
    GridPreviewPrint dialog(ctx_, grid_, printer_, current_, this);
    dialog.printLayout = printLayout;
    dialog.exec();
    // Any result other than "PRINT" leaves the preview open.
    if (dialog.ReturnResult != "PRINT") return;
    ReturnResult = "PRINT";
    accept();
}

bool GridPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &GridPreview::refresh);
    return QDialog::eventFilter(watched, event);
}

void GridPreview::refresh() {
    const Zoom z = zoomOf(zoom_->currentIndex());
    const double paperW = grid_.setup.paperWidth, paperH = grid_.setup.paperHeight;
    const QSize room = scroll_->viewport()->size();
    double zoom;
    if (z.percent > 0)
        zoom = z.percent / 100.0 * logicalDpiX() / 1440.0;
    else if (z.width)
        zoom = (room.width() - 2 * kGap) / paperW;
    else if (z.height)
        zoom = (room.height() - 2 * kGap) / paperH;
    else
        zoom = std::min((room.width() - kGap * (z.across + 1)) / (paperW * z.across),
                        (room.height() - kGap * (z.down + 1)) / (paperH * z.down));
    // The floor of 0.005 keeps a tiny or not-yet-sized viewport from producing a zero or negative
    // scale.
    pages_->show(current_, z.across, z.down, std::max(zoom, 0.005));
    const int shown = z.across * z.down;
    pageLabel_->setText(QString("Page %1 of %2").arg(current_).arg(pageCount()));
    previous_->setEnabled(current_ > 1);
    // Next is enabled while the last page shown is not the last page, e.g. pages 1 to 4 of 6 shown
    // with "Four Pages".
    next_->setEnabled(pageCount() > 1 && current_ + shown - 1 < pageCount());
}

} // namespace bw::app
