/*
 * Opens the custom view and report windows modeless over the main window for the window catalogue,
 * each deleted when closed. The builder windows start on the first saved definition of their kind;
 * if there is none, they build a small new "Phone list" with three items so both lists have
 * entries. The custom reports window skips its chooser on show and uses a fixed chooser that
 * returns the first saved report layout, then chooses at once.
 */
#include "views/custom_views_shots.h"

#include "views/custom_reports_window.h"
#include "views/definition_builder_window.h"
#include "views/definition_chooser_window.h"

#include "program/program.h"
#include "shell/app_context.h"
#include "shell/main_window.h"
#include "transfer/score_export_window.h"

namespace bw::app {
namespace {

// Sets delete-on-close before showing and returns the same window.
QWidget* opened(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// The first saved definition of kind, or empty.
std::string firstDefinition(AppContext& c, bw::DefinitionKind kind) {
    bw::ScriptedAsker quiet;
    // The definitions are listed through a DefinitionChooser built on a ScriptedAsker, not through
    // the chooser window.
    auto rows = bw::DefinitionChooser(c.program.store, kind, quiet).list();
    return rows.empty() ? std::string() : rows.front().name;
}

QWidget* builderShot(AppContext& c, QWidget* m, bw::DefinitionKind kind) {
    auto* w = new DefinitionBuilderWindow(c, kind, {}, m);
    std::string name = firstDefinition(c, kind);
    if (!name.empty()) {
        w->start(name, false);
    } else {
        // A small new definition, so that the lists show both sides.
        w->start("Phone list", true);
        bw::DefinitionBuilder& b = w->builder();
        // Items are added in key order, each at position chosen.size()+1, so they fill places 1, 2
        // and 3. A key missing from available(1) is skipped.
        for (const char* key : {"LFName", "IDNum", "HomePhone"})
            for (const bw::BuilderItem& item : b.available(1))
                if (item.key == key) b.add(item, static_cast<int>(b.chosen.size()) + 1);
        w->refreshLists();
    }
    return opened(w);
}

} // namespace

QWidget* openViewsShot(AppContext& c, QWidget* m) {
    return opened(new DefinitionChooserWindow(c, bw::DefinitionKind::View, m));
}

QWidget* openLayoutsShot(AppContext& c, QWidget* m) {
    return opened(new DefinitionChooserWindow(c, bw::DefinitionKind::Report, m));
}

QWidget* openViewBuilderShot(AppContext& c, QWidget* m) {
    return builderShot(c, m, bw::DefinitionKind::View);
}

QWidget* openLayoutBuilderShot(AppContext& c, QWidget* m) {
    return builderShot(c, m, bw::DefinitionKind::Report);
}

QWidget* openCustomReportsShot(AppContext& c, QWidget* m) {
    // When m is not a MainWindow, the report is built for no golfers.
    auto* main = qobject_cast<MainWindow*>(m);
    auto* w =
        new CustomReportsWindow(c, main ? mainGridSlots(main->mainGrid()) : std::vector<int>{}, m);
    w->chooseOnShow = false;
    std::string name = firstDefinition(c, bw::DefinitionKind::Report);
    // An empty name returns nullopt, so chooseReport clears the grid instead of loading.
    w->chooseLayout = [name]() -> std::optional<std::string> {
        if (name.empty()) return std::nullopt;
        return name;
    };
    opened(w);
    // Called directly because chooseOnShow is off; the window is already shown by then.
    w->chooseReport();
    return w;
}

} // namespace bw::app
