/*
 * Shows local HTML pages in a text browser whose links never navigate by themselves: every click
 * goes through NavigatorWindow::navigate, which raises program keywords, hands web and mail
 * addresses to the desktop, or loads the next local page. NavigatorBrowser::loadResource reads
 * each page from disk, falls back to a built-in resource of the same file name, fills in the
 * companions note, and remembers when an HTML page could not be read. The window keeps a show or
 * hide at startup choice stored under the program folder, and right after being shown it closes
 * itself when that choice says hide or the start page failed, unless forceShow_ is set.
 */
#include "web/navigator_window.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "web/website_tools.h"
#include "widgets/launcher.h"
#include "widgets/qt_text.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Sizes are written in twips; at 15 twips per pixel the window opens at 593 by 640 pixels with a
// 200 by 200 minimum.
constexpr int kTwipsPerPixel = 15;
constexpr int kHelpContext = 9070;

} // namespace

NavigatorBrowser::NavigatorBrowser(AppContext& ctx, QWidget* parent)
    : QTextBrowser(parent), ctx_(ctx) {
    // With link opening off, the browser only emits anchorClicked, which the window routes to
    // navigate.
    setOpenLinks(false);
}

// Checks the three companion programs in the program folder; returns an empty string when all are
// available, so the page's marker simply disappears.
QString NavigatorBrowser::companionNote() const {
    const QString folder = toQtUtf8(ctx_.program.env.AppFolder);
    QStringList missing;
    if (!ctx_.launcher.available(folder + bw::kSiteDesigner))
        missing << "the site designer Framewright (REVIZARI.EXE)";
    if (!ctx_.launcher.available(folder + bw::kWebCompanion))
        missing << "the web companion (VIVERADUVIRA.EXE), which uploads pages, synchronizes "
                   "website entries and sends e-mail";
    if (!ctx_.launcher.available(folder + bw::kEditorCompanion))
        missing << "the report and view editor (EDITOR.EXE)";
    if (missing.isEmpty()) return {};
    QString note = "<p class=\"missing\"><b>Not installed on this computer:</b></p><ul>";
    for (const QString& m : missing)
        note += "<li>" + m + "</li>";
    note += "</ul><p class=\"missing\">A link that needs one of them does nothing, or says "
            "that the program is not available. E-mail then goes through your own mail "
            "program, and pages for the editor open in your web browser. Pagesmith and "
            "Entrydesk are online services: their login pages open in your web browser.</p>";
    return note;
}

// Called for every page, stylesheet and image the document needs. HTML is decoded as UTF-8 with
// the marker replaced, stylesheets are returned as text, and anything else as raw bytes. The
// fallback keeps only the file name, so a missing "sub/page.htm" is looked up as
// ":/navigator/page.htm". Only an unreadable HTML page sets failed_; a missing image or stylesheet
// just comes back empty.
QVariant NavigatorBrowser::loadResource(int type, const QUrl& name) {
    QString path = name.isLocalFile() ? name.toLocalFile() : name.toString();
    if (name.scheme() == "qrc") path = ":" + name.path();
    QFile file(path);
    // Pages not installed in the program folder come from the program itself.
    if (!file.exists()) file.setFileName(":/navigator/" + QFileInfo(path).fileName());
    if (!file.open(QIODevice::ReadOnly)) {
        if (type == QTextDocument::HtmlResource) failed_ = true;
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (type == QTextDocument::HtmlResource) {
        QString html = QString::fromUtf8(bytes);
        html.replace("<!--companions-->", companionNote());
        return html;
    }
    if (type == QTextDocument::StyleSheetResource) return QString::fromUtf8(bytes);
    return bytes;
}

NavigatorWindow::NavigatorWindow(AppContext& ctx, QWidget* parent)
    : QMainWindow(parent, Qt::Window), ctx_(ctx) {
    setObjectName("navigator");
    setWindowTitle("Handicap Navigator");
    resize(8900 / kTwipsPerPixel, 9600 / kTwipsPerPixel);
    setMinimumSize(3000 / kTwipsPerPixel, 3000 / kTwipsPerPixel);

    QMenu* options = menuBar()->addMenu("&Options");
    showAtStart_ = options->addAction("&Show Navigator on startup");
    hideAtStart_ = options->addAction("&Hide Navigator on startup");
    showAtStart_->setCheckable(true);
    hideAtStart_->setCheckable(true);
    // The two checkable actions behave as a pair: setHiddenAtStart stores the choice and keeps
    // exactly one of them checked.
    connect(showAtStart_, &QAction::triggered, this, [this] { setHiddenAtStart(false); });
    connect(hideAtStart_, &QAction::triggered, this, [this] { setHiddenAtStart(true); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    buttonBar_ = new QWidget(central);
    auto* bar = new QHBoxLayout(buttonBar_);
    bar->setContentsMargins(4, 2, 4, 2);
    browser_ = new NavigatorBrowser(ctx, central);
    auto addButton = [&](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, buttonBar_);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bar->addWidget(b);
    };
    addButton("Back", [this] { browser_->backward(); });
    addButton("Forward", [this] { browser_->forward(); });
    // Local pages load at once; there is nothing to stop.
    addButton("Stop", [] {});
    addButton("Refresh", [this] { browser_->reload(); });
    addButton("Print", [this] { printPage(); });
    bar->addStretch(1);
    // The bar stays hidden until navigate leaves the start page.
    buttonBar_->hide();
    layout->addWidget(buttonBar_);
    layout->addWidget(browser_, 1);
    setCentralWidget(central);
    connect(browser_, &QTextBrowser::anchorClicked, this, &NavigatorWindow::navigate);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
}

void NavigatorWindow::setInitialWebSite(const QString& path) {
    initialWebSite_ = path;
    // Clearing first makes loadFailed_ describe only this start page, recorded through
    // loadResource during setSource.
    browser_->clearFailed();
    browser_->setSource(QUrl::fromLocalFile(path));
    loadFailed_ = browser_->failed();
}

void NavigatorWindow::navigate(const QUrl& address) {
    const QString text = address.toString();
    if (auto keyword = bw::linkKeyword(fromQtUtf8(text))) {
        emit LinkClicked(toQtUtf8(*keyword));
        return;
    }
    const QString scheme = address.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        ctx_.launcher.openUrl(text);
        return;
    }
    const QUrl target = browser_->source().resolved(address);
    if (target.toLocalFile().compare(initialWebSite_, Qt::CaseInsensitive) != 0) buttonBar_->show();
    browser_->setSource(target);
}

void NavigatorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Deferring activate to the event loop lets the window finish showing before it may close
    // itself.
    QTimer::singleShot(0, this, &NavigatorWindow::activate);
}

// Reads the stored choice on every show, syncs both check marks, and closes unless forced.
void NavigatorWindow::activate() {
    const bool hidden = bw::navigatorHiddenAtStart(ctx_.program.env.AppFolder);
    hideAtStart_->setChecked(hidden);
    showAtStart_->setChecked(!hidden);
    if (!forceShow_ && (hidden || loadFailed_)) close();
}

void NavigatorWindow::setHiddenAtStart(bool hide) {
    bw::setNavigatorHiddenAtStart(ctx_.program.env.AppFolder, hide);
    hideAtStart_->setChecked(hide);
    showAtStart_->setChecked(!hide);
}

void NavigatorWindow::printPage() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted) browser_->document()->print(&printer);
}

} // namespace bw::app
