#include "shell/sign_up_import.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "transfer/import_settings.h"
#include "transfer/import_wizard.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

namespace bw::app {

void runSignUpImport(AppContext& ctx, QWidget* parent, const QString& importType) {
    // The type names a settings file: one that would lead outside its folder is
    // refused rather than read or written.
    if (!bw::isSafeImportType(fromQt(importType))) {
        ctx.prompter.show(bw::Message::notice(
            "Notice", "The import type \"" + fromQt(importType) +
                          "\" cannot be used: it may hold only letters, digits, \"_\" and \"-\"."));
        return;
    }
    ImportWizard wizard(ctx, importType, true, parent);
    wizard.exec();
}

void runSignUpImportProgram(AppContext& ctx, const QString& importType) {
    runSignUpImport(ctx, nullptr, importType);
    ctx.prompter.setFolderStore(nullptr); // the settings go with the end
    ctx.program.end();
}

} // namespace bw::app
