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
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// Runs fn on the modal dialog of type T as soon as it is open (exec'd windows).
template <class T> void onModal(std::function<void(T*)> fn, int triesLeft = 200) {
    QTimer::singleShot(10, [fn, triesLeft] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            fn(w);
        else if (triesLeft > 0)
            onModal<T>(fn, triesLeft - 1);
    });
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
