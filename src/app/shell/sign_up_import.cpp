#include "shell/sign_up_import.h"

#include "shell/app_context.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

namespace bw::app {

void runSignUpImport(AppContext& ctx, QWidget*, const QString& importType) {
    // The import wizard is not part of the program yet; until it is, say so.
    ctx.prompter.show(
        bw::Message::notice("Notice",
                            "The import wizard is not yet available, so the sign-up import (type " +
                                fromQt(importType) + ") cannot run.",
                            bw::Icon::Information));
}

} // namespace bw::app
