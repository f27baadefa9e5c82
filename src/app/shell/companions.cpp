/*
 * Starts and probes companion programs through the Launcher, building each program path by plain
 * concatenation of AppFolder and the executable name.
 */
#include "shell/companions.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/launcher.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

namespace bw::app {

bool startCompanion(AppContext& ctx, const QString& exeName, const QString& command) {
    const auto& env = ctx.program.env;
    const QString program = toQtUtf8(env.AppFolder) + exeName;
    const QString code = toQtUtf8(env.ProgramCode);
    // A null command sends ProgramCode alone; RunEditor's empty but non-null "" still gets the
    // full "code:customer:" form with an empty tail.
    const QString argument =
        command.isNull() ? code
                         : code + ":" + toQtUtf8(env.CustomerNumber) + ":" + command;
    return ctx.launcher.start(program, {argument});
}

bool companionInstalled(AppContext& ctx, const QString& exeName) {
    return ctx.launcher.available(toQtUtf8(ctx.program.env.AppFolder) + exeName);
}

void RunEditor(AppContext& ctx) {
    if (!startCompanion(ctx, "EDITOR.EXE", ""))
        ctx.prompter.show(bw::Message::notice("Notice", "Editor is not available."));
}

} // namespace bw::app
