// Shared by the window tests: a launcher that starts nothing and remembers what it
// was asked to start or open, and the program every test starts on a fresh home.
#pragma once
#include "common/asker.h"
#include "common/progress.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// The one way a window test acts on a modal window it cannot reach otherwise (one
// opened by exec() inside the code under test): fn runs on the next window of type T
// that is shown, as soon as its Show event has been handled and its event loop runs.
// No waiting on the clock. When fn fails a check, the window is closed at once (the
// exec() returns and the test ends with the failure instead of hanging). A driver
// whose window never opens during the test function that set it does nothing later.
class ModalDriver : public QObject {
  public:
    using Matches = std::function<QWidget*(QObject*)>;
    ModalDriver(Matches matches, std::function<void(QWidget*)> fn)
        : QObject(qApp), matches_(std::move(matches)), fn_(std::move(fn)),
          testFunction_(QTest::currentTestFunction()) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || fired_) return false;
        if (QByteArray(QTest::currentTestFunction()) != testFunction_) {
            fired_ = true;
            deleteLater();
            return false;
        }
        QWidget* w = matches_(watched);
        if (!w || !w->isWindow() || !w->isModal()) return false;
        fired_ = true;
        qApp->removeEventFilter(this);
        QPointer<QWidget> window(w);
        QMetaObject::invokeMethod(
            this,
            [this, window] {
                if (window) fn_(window);
                if (QTest::currentTestFailed() && window && window->isVisible()) {
                    if (auto* d = qobject_cast<QDialog*>(window.data()))
                        d->reject();
                    else
                        window->close();
                }
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    Matches matches_;
    std::function<void(QWidget*)> fn_;
    QByteArray testFunction_;
    bool fired_ = false;
};

template <class T> void onModal(std::function<void(T*)> fn) {
    new ModalDriver([](QObject* o) -> QWidget* { return qobject_cast<T*>(o); },
                    [fn](QWidget* w) { fn(static_cast<T*>(w)); });
}

// A file's bytes; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NoLauncher : public bw::app::Launcher {
  public:
    bool start(const QString& program, const QStringList& arguments) override {
        started << program + " " + arguments.join(' ');
        return false;
    }
    bool available(const QString&) const override { return false; }
    bool openUrl(const QString& url) override {
        started << url;
        return true;
    }
    QStringList started;
};

// A program started on a fresh temporary home, its questions answered by a script
// and its companions started by nobody. A test class derives from it after QObject,
// calls startProgram() in init() and stopProgram() in cleanup().
class AppTestHome {
  protected:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<bw::Program> program;
    bw::ScriptedAsker script;
    std::unique_ptr<bw::app::Prompter> prompter;
    NoLauncher launcher;
    std::unique_ptr<bw::app::AppContext> ctx;
    QStringList printersOffered; // what each print dialog offered

    // False when the program would not start; the script is then empty.
    bool startProgram() {
        dir = std::make_unique<QTemporaryDir>();
        program = std::make_unique<bw::Program>(dir->path().toStdString());
        script = bw::ScriptedAsker{};
        launcher.started.clear();
        const bool started = program->start(script, bw::noProgress(), false);
        script.shown.clear();
        prompter = std::make_unique<bw::app::Prompter>();
        prompter->setScript(&script);
        // The print dialog is answered with OK on the printer it offers.
        printersOffered.clear();
        prompter->setPrinterChooser([this](const QString& offered) {
            printersOffered << offered;
            return std::optional<QString>(offered);
        });
        ctx = std::make_unique<bw::app::AppContext>(
            bw::app::AppContext{*program, *prompter, launcher});
        return started;
    }
    void stopProgram() {
        ctx.reset();
        program->exit();
        program.reset();
        dir.reset();
    }
};
