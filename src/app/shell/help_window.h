// The help manual: our own HTML pages, compiled in under ":/help/", one page per help
// context number ("<number>.html") and a contents page ("index.html"). One help
// window is shared: asking again raises it at the new page.
#pragma once
#include <QUrl>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;

namespace bw::app {

// The main window's help context (the help menu and F1 there).
constexpr int kMainHelpContext = 10002;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page for contextNumber, or the contents with a line saying that the
    // topic has no page.
    void showContext(int contextNumber);
    // The page shown (for tests and the screenshot).
    QUrl page() const;
    // The "no page for this topic" line, empty when a topic's own page is shown.
    QString noticeText() const;

    static QUrl pageFor(int contextNumber);
    static QUrl contentsPage();

  private:
    QTextBrowser* browser_;
    QLabel* notice_;
    QToolButton* back_;
    QToolButton* forward_;
};

// Finds the shared help window (creating it over parent's window when there is
// none), shows it at contextNumber and raises it.
HelpWindow* openHelpWindow(QWidget* parent, int contextNumber);

} // namespace bw::app
