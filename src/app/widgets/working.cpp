#include "widgets/working.h"

#include "widgets/qt_text.h"
#include "widgets/sheet_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace bw::app {

namespace {
// Events are let through at most this often (milliseconds) while a loop runs.
constexpr qint64 kPumpEveryMs = 40;
// The bar stops this far short of the label's right end (in twips).
constexpr int kBarShortTwips = 30;
} // namespace

Working::Working(QWidget* parent) : QWidget(parent) {
    QElapsedTimer monotonic;
    monotonic.start();
    clock_ = [monotonic] { return monotonic.elapsed(); };
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("workingLabel"));
    track_ = new QWidget(this);
    track_->setFixedHeight(std::max(8, fontMetrics().height() / 2));
    bar_ = new QWidget(track_);
    bar_->setObjectName(QStringLiteral("workingBar"));
    bar_->setAutoFillBackground(true);
    QPalette pal = bar_->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80)); // light green
    bar_->setPalette(pal);
    bar_->setGeometry(0, 0, 0, track_->height());
    stopButton_ = new QPushButton(tr("Stop"), this);
    stopButton_->setObjectName(QStringLiteral("workingStop"));
    stopButton_->setAutoDefault(false);
    connect(stopButton_, &QPushButton::clicked, this, [this] { cancelled_ = true; });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(track_, 1, 0);
    grid->addWidget(stopButton_, 0, 1, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
    hide();
}

Working::~Working() {
    if (running_) endRun();
}

void Working::setCancellable(bool on) {
    cancellable_ = on;
    stopButton_->setVisible(on);
}

void Working::start(const std::string& title, long range, int delaySeconds) {
    if (!running_) {
        QApplication::setOverrideCursor(cancellable_ ? Qt::BusyCursor : Qt::WaitCursor);
        qApp->installEventFilter(this);
    }
    running_ = true;
    cancelled_ = false;
    range_ = std::max(0L, range);
    delayMs_ = std::max(0, delaySeconds) * 1000;
    label_->setText(toQtUtf8(title));
    bar_->resize(0, track_->height());
    stopButton_->setVisible(cancellable_);
    show();
    if (layout()) layout()->activate();
    startMs_ = clock_();
    lastPumpMs_ = -1;
    pumpEvents();
}

void Working::step(long n) {
    if (!running_) return;
    // The bar shows only once the delay has passed, so short runs never flash it.
    if (range_ > 0 && elapsedMs() >= delayMs_) {
        const int full = label_->width() - SheetView::twipsToPixels(kBarShortTwips, logicalDpiX());
        const long done = std::clamp(n, 0L, range_);
        const int w = static_cast<int>(static_cast<double>(std::max(0, full)) * done / range_);
        if (w != bar_->width()) bar_->resize(w, track_->height());
    }
    pumpEvents();
}

void Working::stop() {
    if (running_) endRun();
    bar_->resize(0, track_->height());
    hide();
}

void Working::endRun() {
    running_ = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

// Lets the window repaint and the Stop button be clicked while a loop runs on the one
// thread; the event filter keeps every other input away, so nothing else can start
// in the middle of the loop.
void Working::pumpEvents() {
    const qint64 now = clock_();
    if (lastPumpMs_ >= 0 && now - lastPumpMs_ < kPumpEveryMs) return;
    lastPumpMs_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool Working::eventFilter(QObject* watched, QEvent* event) {
    if (!running_ || !watched->isWidgetType()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return !(cancellable_ && watched == stopButton_);
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    case QEvent::Close:
        // A window closed by the user mid-loop would leave the loop working on it.
        return static_cast<QWidget*>(watched)->isWindow() && event->spontaneous();
    default:
        return false;
    }
}

} // namespace bw::app
