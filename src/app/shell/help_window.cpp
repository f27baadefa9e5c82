/*
 * Shows the compiled-in help pages under ":/help" in one top-level window with back, forward and
 * contents buttons. HelpBrowser rewrites the contents page as it loads, putting a sorted link list
 * of the other pages between two marker comments. showContext maps a context number to
 * "<number>.html" and falls back to the contents page with a notice when no such page exists.
 * openHelpWindow reuses one HelpWindow found among the top-level widgets and moves it to the
 * asking window.
 */
#include "shell/help_window.h"

#include "shell/app_context.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace bw::app {
namespace {

// Gives an empty string when the resource cannot be opened or holds no title; a title split over
// lines does not match, since "." stops at a line break.
QString pageTitle(const QString& resourcePath) {
    QFile f(resourcePath);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression title("<title>(.*)</title>",
                                          QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = title.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The contents page lists every page compiled in, so that it never falls behind
// the pages the windows add.
QString contentsList() {
    // Title comes first in each pair so that sorting orders by title, then by file name for equal
    // titles.
    QList<QPair<QString, QString>> pages; // title, file
    const QStringList files = QDir(":/help").entryList({"*.html"}, QDir::Files);
    for (const QString& file : files) {
        // The contents page does not list itself.
        if (file == "index.html") continue;
        QString title = pageTitle(":/help/" + file);
        // A page without a title is listed under its file name, e.g. "12.html".
        pages.append({title.isEmpty() ? file : title, file});
    }
    std::sort(pages.begin(), pages.end());
    QString list = "<ul>\n";
    for (const auto& [title, file] : pages)
        list += QString("<li><a href=\"%1\">%2</a></li>\n").arg(file, title.toHtmlEscaped());
    return list + "</ul>\n";
}

class HelpBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override {
        QVariant v = QTextBrowser::loadResource(type, name);
        // Only an HTML load of exactly the contents URL is rewritten; every other resource passes
        // through unchanged.
        if (type != QTextDocument::HtmlResource || name != HelpWindow::contentsPage()) return v;
        QString html = QString::fromUtf8(v.toByteArray());
        const QString open = "<!--contents-->", close = "<!--/contents-->";
        qsizetype from = html.indexOf(open), to = html.indexOf(close);
        // Without both markers, in order, the page is shown as written.
        if (from < 0 || to < from) return v;
        // Both markers and everything between them give way to the generated list.
        return html.left(from) + contentsList() + html.mid(to + close.size());
    }
};

} // namespace

// Qt::Window keeps it a separate top-level window even while it has a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("helpWindow");
    setWindowTitle("Brackwell Help");
    resize(720, 600);

    back_ = new QToolButton(this);
    back_->setText("&Back");
    back_->setObjectName("helpBack");
    forward_ = new QToolButton(this);
    forward_->setText("&Forward");
    forward_->setObjectName("helpForward");
    auto* contents = new QToolButton(this);
    contents->setText("&Contents");
    contents->setObjectName("helpContents");

    notice_ = new QLabel(this);
    notice_->setObjectName("helpNotice");
    notice_->setWordWrap(true);
    // Hidden until showContext has no page for a topic.
    notice_->hide();

    browser_ = new HelpBrowser(this);
    browser_->setObjectName("helpBrowser");
    // Pages outside the manual (web addresses) go to the desktop's browser.
    browser_->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(notice_);
    layout->addWidget(browser_, 1);

    // The buttons stay disabled until the browser reports history in that direction.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(contents, &QToolButton::clicked, this, [this] { browser_->setSource(contentsPage()); });
    // The notice is about the page first shown; any move in the manual retires it.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // The fallback itself lands on the contents page, so leaving the notice there keeps it
        // visible after showContext.
        if (url != contentsPage()) notice_->hide();
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// E.g. 9090 gives qrc:/help/9090.html.
QUrl HelpWindow::pageFor(int contextNumber) {
    return QUrl(QString("qrc:/help/%1.html").arg(contextNumber));
}

QUrl HelpWindow::contentsPage() {
    return QUrl("qrc:/help/index.html");
}

void HelpWindow::showContext(int contextNumber) {
    QUrl url = pageFor(contextNumber);
    // The same resource as the qrc URL, checked through its ":/" path.
    if (QFile::exists(QString(":/help/%1.html").arg(contextNumber))) {
        notice_->hide();
        notice_->clear();
    } else {
        url = contentsPage();
        notice_->setText(
            QString("There is no help page for topic %1. These are the pages the manual holds.")
                .arg(contextNumber));
        notice_->show();
    }
    browser_->setSource(url);
}

QUrl HelpWindow::page() const {
    return browser_->source();
}

// Empty while hidden, even though a notice retired by a page change keeps its text.
QString HelpWindow::noticeText() const {
    return notice_->isHidden() ? QString() : notice_->text();
}

HelpWindow* openHelpWindow(QWidget* parent, int contextNumber) {
    // The help window belongs to the window asking for it, so that a modal window
    // does not block it; the one shared window moves to the new owner.
    QWidget* owner = parent ? parent->window() : nullptr;
    HelpWindow* help = nullptr;
    // The whole list is scanned; with more than one, the last HelpWindow found is used.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(w)) help = h;
    if (!help) {
        help = new HelpWindow(owner);
    } else if (help->parentWidget() != owner) {
        // Reparenting hides the widget and may move it, so the geometry is put back here and the
        // window shown again below.
        QRect where = help->geometry();
        help->setParent(owner, help->windowFlags());
        help->setGeometry(where);
    }
    // A window without an owner is not freed by anyone else.
    help->setAttribute(Qt::WA_DeleteOnClose, owner == nullptr);
    help->showContext(contextNumber);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

// The returned window is not needed by callers that only want the page shown.
void showHelp(QWidget* parent, int contextNumber) {
    openHelpWindow(parent, contextNumber);
}

} // namespace bw::app
