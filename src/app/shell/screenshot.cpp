/*
 * Takes a screenshot with no user present. ReportingAsker answers every question with its default
 * and logs it to stderr. takeScreenshot waits for the main window to settle, opens the catalogue
 * window by name, gives it 400 ms of event loop to paint, and saves a grab of it as a PNG. Each
 * failure prints one line to stderr and returns 1.
 */
#include "shell/screenshot.h"

#include "common/text.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/window_catalogue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace bw::app {
namespace {

void report(const char* kind, const bw::Message& m) {
    std::fprintf(stderr, "brackwell: %s \"%s\": %s\n", kind, bw::cp1252ToUtf8(m.title).c_str(),
                 bw::cp1252ToUtf8(m.text).c_str());
}

// Runs the event loop for ms milliseconds.
void pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The main window says when its grid is filled; a window without that signal, or
// a program folder without a roster, gets a short wait instead.
void waitForMainWindow(AppContext& ctx, QWidget* main) {
    QEventLoop loop;
    // A string-based connect, because the signal is only looked up at run time; without it, only
    // the poll below ends the wait.
    if (main->metaObject()->indexOfSignal("gridFilled()") >= 0)
        QObject::connect(main, SIGNAL(gridFilled()), &loop, SLOT(quit()));
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    // Checked every 100 ms. With no roster open the wait ends after 1.5 s, otherwise after at most
    // 20 s, so a grid that never fills cannot hold the run.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const bool noRoster = ctx.program.env.CurrentRosterName.empty();
        if ((noRoster && clock.elapsed() > 1500) || clock.elapsed() > 20000) loop.quit();
    });
    poll.start(100);
    loop.exec();
}

} // namespace

bw::Answer ReportingAsker::ask(const bw::Message& message) {
    report("message", message);
    return message.defaultButton;
}

std::optional<std::string> ReportingAsker::input(const bw::Message& message,
                                                 const std::string& defaultText) {
    report("input box", message);
    return defaultText;
}

int takeScreenshot(AppContext& ctx, QWidget* mainWindow, const QString& windowName,
                   const QString& pngFile) {
    const CatalogueWindow* entry = findCatalogueWindow(windowName);
    if (!entry) {
        std::fprintf(stderr, "brackwell: no window named \"%s\"\n", qPrintable(windowName));
        return 1;
    }
    waitForMainWindow(ctx, mainWindow);
    QWidget* shown = entry->open(ctx, mainWindow);
    if (!shown) {
        std::fprintf(stderr, "brackwell: the window \"%s\" could not be opened\n",
                     qPrintable(windowName));
        return 1;
    }
    shown->show();
    shown->raise();
    pump(400); // layouts, fonts and a first paint
    // grab renders the widget itself into a pixmap, so windows over it do not show; a null pixmap
    // counts as a failed write.
    QPixmap shot = shown->grab();
    if (shot.isNull() || !shot.save(pngFile, "PNG")) {
        std::fprintf(stderr, "brackwell: cannot write %s\n", qPrintable(pngFile));
        return 1;
    }
    return 0;
}

} // namespace bw::app
