#include "shell/window_catalogue.h"

#include "shell/app_context.h"
#include "shell/help_window.h"

#include <QWidget>

namespace bw::app {

const std::vector<CatalogueWindow>& windowCatalogue() {
    // One entry per window, in menu order. Add yours as one line.
    static const std::vector<CatalogueWindow> windows = {
        {"main", "Brackwell", [](AppContext&, QWidget* main) { return main; }},
        {"help", "Brackwell Help",
         [](AppContext&, QWidget* main) -> QWidget* {
             return openHelpWindow(main, kMainHelpContext);
         }},
    };
    return windows;
}

const CatalogueWindow* findCatalogueWindow(const QString& name) {
    for (const auto& w : windowCatalogue())
        if (w.name == name) return &w;
    return nullptr;
}

} // namespace bw::app
