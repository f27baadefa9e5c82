#include "views/layout_printer_choice.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"

namespace bw::app {

bool choosePrinterFor(AppContext& ctx, const PrintLayout& layout, QPrinter& printer, int& copies) {
    bw::Settings& settings = ctx.program.settings;
    const std::string name = fromQt(layout.name.trimmed());
    const QString offered =
        name.empty() ? QString() : toQt(bw::layoutPrinter(settings, layout.kind, name));
    const std::optional<QString> chosen = ctx.prompter.choosePrinter(printer, offered, copies);
    if (!chosen) return false;
    // A printer is kept; a file (empty) leaves the kept printer for the next time.
    if (!name.empty() && !chosen->isEmpty() && *chosen != offered)
        bw::rememberLayoutPrinter(settings, layout.kind, name, fromQt(*chosen));
    return true;
}

} // namespace bw::app
