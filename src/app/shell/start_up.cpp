#include "shell/start_up.h"

#include "common/files.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "shell/companions.h"
#include "shell/repair_window.h"
#include "shell/single_copy.h"
#include "widgets/prompter.h"

#include <memory>

namespace bw::app {

bool startProgram(AppContext& ctx) {
    Program& program = ctx.program;
    makeFolder(program.env.AppFolder);
    if (!program.lock().tryAcquire()) {
        ctx.prompter.show(
            bw::Message::notice("Notice", AppLock::kAlreadyRunning, bw::Icon::Information));
        SingleCopy::askToRaise(program.env.AppFolder);
        return false;
    }
    // The repair window appears only when a folder needs repair.
    std::unique_ptr<RepairWindow> repair;
    auto progress = [&repair, &ctx](const std::string& path) {
        if (!repair) {
            repair = std::make_unique<RepairWindow>(ctx.prompter.parent());
            repair->show();
        }
        repair->showFile(path);
    };
    // The one notice the engine's start-up gives past the lock is the rebuilt
    // settings document, an error.
    auto notice = [&ctx](const std::string& title, const std::string& text) {
        ctx.prompter.show(bw::Message::notice(title, text, bw::Icon::Critical));
    };
    const bool started = program.start(notice, progress, true);
    repair.reset();
    if (!started) return false;
    ctx.prompter.setFolderStore(program.settings.ProgramSettings.get());
    return true;
}

void shutDownProgram(AppContext& ctx, bool withBackup) {
    ctx.prompter.setFolderStore(nullptr);
    ctx.program.exit();
    // After the lock is given up, so that the companion may work on the folder.
    if (withBackup) startCompanion(ctx, "VIVERADUVIRA.EXE", "autobackup");
}

} // namespace bw::app
