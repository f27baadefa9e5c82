#include "shell/app_main.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "shell/app_icon.h"
#include "shell/sample_roster.h"
#include "shell/screenshot.h"
#include "shell/sign_up_import.h"
#include "shell/single_copy.h"
#include "shell/start_options.h"
#include "shell/start_up.h"
#include "shell/window_catalogue.h"
#include "web/website_commands.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <memory>

#if __has_include("shell/main_window.h")
#include "shell/main_window.h"
#define BRACKWELL_HAS_MAIN_WINDOW 1
#else
#include <QMainWindow>
#endif

namespace bw::app {
namespace {

const char* const kExitWithBackup = "brackwellExitWithBackup";

std::unique_ptr<QWidget> createMainWindow(AppContext& ctx) {
#ifdef BRACKWELL_HAS_MAIN_WINDOW
    return std::make_unique<MainWindow>(ctx);
#else
    (void)ctx;
    auto w = std::make_unique<QMainWindow>();
    w->setWindowTitle("Brackwell");
    return w;
#endif
}

void printTo(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int listWindows() {
    for (const auto& w : windowCatalogue())
        printTo(stdout, w.name + "\t" + w.caption + "\n");
    return 0;
}

// Closing the main window in any way ends the program, even while another
// top-level window (the navigator) is still open.
class MainWindowCloseWatch : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            QPointer<QWidget> w = qobject_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [w] {
                if (!w || !w->isVisible()) QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

} // namespace

void ExitProgram(bool withBackup) {
    if (!qApp) return;
    qApp->setProperty(kExitWithBackup, withBackup);
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

void ClearExitChoice() {
    if (qApp) qApp->setProperty(kExitWithBackup, QVariant());
}

bool ExitWithBackupAsked() {
    const QVariant backup = qApp ? qApp->property(kExitWithBackup) : QVariant();
    return !backup.isValid() || backup.toBool();
}

int runProgram(int argc, char** argv) {
    // The command line is read before Qt starts, so that --list-windows and --help
    // work without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartOptions options = parseStartOptions(arguments);
    if (!options.error.isEmpty()) {
        printTo(stderr, "brackwell: " + options.error + "\n" + startUsage());
        return 2;
    }
    if (options.help) {
        printTo(stdout, startUsage());
        return 0;
    }
    if (options.version) {
        printTo(stdout, versionLine() + "\n");
        return 0;
    }
    if (options.manPage) {
        printTo(stdout, startManPage());
        return 0;
    }
    if (options.listWindows) return listWindows();
    // A picture needs no screen.
    if (!options.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName("Brackwell");
    QApplication::setDesktopFileName("brackwell");
    QApplication::setWindowIcon(appIcon());
    ClearExitChoice();

    const bool screenshot = !options.screenshot.isEmpty();
    if (screenshot && !findCatalogueWindow(options.window)) {
        printTo(stderr, "brackwell: no window named \"" + options.window +
                            "\" (brackwell --list-windows lists them)\n");
        return 2;
    }

    Program program(fromQtUtf8(options.home));
    Prompter prompter;
    Launcher launcher;
    AppContext ctx{program, prompter, launcher};
    // A screenshot run answers every question with its default and reports it,
    // so that nothing waits for a user.
    ReportingAsker reporting;
    if (screenshot) prompter.setScript(&reporting);

    if (!startProgram(ctx)) return 1;
    SingleCopy singleCopy;

    if (options.importType && !screenshot) {
        // Only the wizard: a second start brings it to the front.
        singleCopy.listen(program.env.AppFolder, [] {
            if (QWidget* w = QApplication::activeModalWidget()) bringToFront(w);
        });
        runSignUpImportProgram(ctx, *options.importType);
        return 0;
    }

    int result = 0;
    {
        std::unique_ptr<QWidget> mainWindow = createMainWindow(ctx);
        QWidget* main = mainWindow.get();
        prompter.setParent(main);
        singleCopy.listen(program.env.AppFolder, [main] { bringToFront(main); });
        MainWindowCloseWatch closeWatch;
        main->installEventFilter(&closeWatch);
        // A first start finds no roster: a sample one is offered before the main
        // window is shown, whose opening then finds it as the last roster.
        if (!screenshot) offerSampleRosterWhenNone(ctx);
        main->showMaximized();

        if (screenshot) {
            result = takeScreenshot(ctx, main, options.window, options.screenshot);
            app.setProperty(kExitWithBackup, false);
        } else {
            showNavigatorAtStartUp(ctx, main);
            result = app.exec();
        }
        // Every window is unloaded, the most recently opened first.
        main->removeEventFilter(&closeWatch);
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (*it != main && !(*it)->parentWidget()) (*it)->close();
        main->close();
        mainWindow.reset();
    }
    shutDownProgram(ctx, ExitWithBackupAsked());
    return result;
}

} // namespace bw::app
