// The navigator: a small browser over the program's local start page, whose links
// into the program ("...#keyword") are raised to the main window as LinkClicked.
// A page that cannot be found in the program folder is taken from the pages built
// into the program, and the pages are told which companions are not installed.
#pragma once
#include <QMainWindow>
#include <QTextBrowser>

class QAction;
class QWidget;

namespace bw::app {

struct AppContext;

// The browser: local pages from the program folder, else the built-in copy of the
// same name; "<!--companions-->" becomes a note on the companions not installed.
class NavigatorBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    NavigatorBrowser(AppContext& ctx, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;
    bool failed() const { return failed_; }
    void clearFailed() { failed_ = false; }

  private:
    QString companionNote() const;
    AppContext& ctx_;
    bool failed_ = false;
};

class NavigatorWindow : public QMainWindow {
    Q_OBJECT
  public:
    NavigatorWindow(AppContext& ctx, QWidget* parent);

    // The start page, navigated to at once.
    void setInitialWebSite(const QString& path);
    QString initialWebSite() const { return initialWebSite_; }
    void setForceShow(bool force) { forceShow_ = force; }
    bool forceShow() const { return forceShow_; }
    // Whether loading the start page failed.
    bool loadFailed() const { return loadFailed_; }
    NavigatorBrowser* browser() const { return browser_; }
    QWidget* buttonBar() const { return buttonBar_; }

    // Every navigation goes through here: an address holding "#" raises its keyword
    // and stays on the page; web and mail addresses go to the desktop's programs;
    // other local pages are shown, with the button bar once away from the start.
    void navigate(const QUrl& address);

  signals:
    void LinkClicked(const QString& keyword);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void activate();
    void setHiddenAtStart(bool hide);
    void printPage();

    AppContext& ctx_;
    NavigatorBrowser* browser_ = nullptr;
    QWidget* buttonBar_ = nullptr;
    QAction* showAtStart_ = nullptr;
    QAction* hideAtStart_ = nullptr;
    QString initialWebSite_;
    bool forceShow_ = false;
    bool loadFailed_ = false;
};

} // namespace bw::app
