/*
 * Builds a resizable dialog with a list above a one-line label. Each showFile call puts the path
 * in both, keeps the newest entry in view and handles pending non-input events, so the window
 * repaints while the caller's loop goes on.
 */
#include "shell/repair_window.h"

#include "widgets/qt_text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace bw::app {

RepairWindow::RepairWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("repairWindow");
    setWindowTitle("Repairing files");
    list_ = new QListWidget(this);
    label_ = new QLabel(this);
    label_->setObjectName("repairLabel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(label_);
    resize(480, 300);
}

void RepairWindow::showFile(const std::string& path) {
    QString shown = toQtUtf8(path);
    label_->setText(shown);
    list_->addItem(shown);
    list_->scrollToBottom();
    // The repair runs before the event loop: let the window paint as it goes.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Every showFile call adds one row, duplicates included, so this counts the calls made.
int RepairWindow::filesShown() const {
    return list_->count();
}

} // namespace bw::app
