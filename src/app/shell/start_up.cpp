#include "shell/start_up.h"

#include "common/files.h"
#include "program/backup.h"
#include "program/folder_check.h"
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
    // Before the lock: on a read-only or full disk the lock file cannot be made
    // either, which is no second copy of the program.
    if (auto problem = programFolderProblem(program.env.AppFolder)) {
        ctx.prompter.show(bw::Message::notice("Brackwell", *problem, bw::Icon::Critical));
        return false;
    }
    if (!program.lock().tryAcquire()) {
        ctx.prompter.show(
            bw::Message::notice("Notice", AppLock::kAlreadyRunning, bw::Icon::Information));
        SingleCopy::askToRaise(program.env.AppFolder);
        return false;
    }
    // The repair window appears only when a folder needs repair; each file the
    // repair starts its progress with is shown in it.
    struct RepairProgress : bw::NoProgress {
        QWidget* parent = nullptr;
        std::unique_ptr<RepairWindow> window;
        void start(const std::string& path, long, int) override {
            if (!window) {
                window = std::make_unique<RepairWindow>(parent);
                window->show();
            }
            window->showFile(path);
        }
    } repair;
    repair.parent = ctx.prompter.parent();
    const bool started = program.start(ctx.prompter, repair, true);
    repair.window.reset();
    if (!started) return false;
    ctx.prompter.setFolderStore(program.settings.ProgramSettings.get());
    return true;
}

void shutDownProgram(AppContext& ctx, bool withBackup) {
    ctx.prompter.setFolderStore(nullptr);
    const bool companion = withBackup && companionInstalled(ctx, "VIVERADUVIRA.EXE");
    // Without the companion, the program's own backup when its setting asks for it;
    // while the folder's lock is still held, so no command changes a file meanwhile.
    if (withBackup && !companion) BackupAtExit(ctx.program);
    ctx.program.exit();
    // After the lock is given up, so that the companion may work on the folder.
    if (companion) startCompanion(ctx, "VIVERADUVIRA.EXE", "autobackup");
}

} // namespace bw::app
