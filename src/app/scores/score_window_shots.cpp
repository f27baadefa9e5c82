/*
 * Opens each golfer and score window without waiting, over the main window, for the window
 * catalogue. Each opener first reads the main grid's current golfer through currentGolfer and
 * returns null when there is none or when the window does not open; otherwise it returns the shown
 * window.
 */
#include "scores/score_window_shots.h"

#include "program/program.h"
#include "scores/entry_macro.h"
#include "scores/explain_window.h"
#include "scores/golfer_editor.h"
#include "scores/nine_combine_window.h"
#include "scores/score_card_window.h"
#include "scores/score_entry_window.h"
#include "scores/score_list_window.h"
#include "scores/score_posting_flow.h"
#include "shell/main_window.h"
#include "widgets/prompter.h"

namespace bw::app {

namespace {

// The main grid's active golfer read into the current records (0 when none).
int currentGolfer(AppContext& ctx, QWidget* mainWindow) {
    auto* main = qobject_cast<MainWindow*>(mainWindow);
    int slot = main ? main->activeSlot() : 0;
    // With no active golfer, the golfer on the grid's row 1 is used; EntryMacro is then reset so
    // that no macro is in effect for the window.
    if (slot == 0 && main && main->mainGrid().grid.rowCount() > 0)
        slot = main->mainGrid().slotOfRow(1);
    if (slot == 0) return 0;
    ctx.program.env.CurrentSlot = slot;
    ctx.program.env.EntryMacro = bw::EntryMacros::None;
    // Also 0 when the slot cannot be read or its golfer is not in use.
    return ScorePostingFlow::of(ctx, mainWindow).readCurrent(slot) ? slot : 0;
}

} // namespace

QWidget* openGolferEditorShot(AppContext& ctx, QWidget* mainWindow) {
    int slot = currentGolfer(ctx, mainWindow);
    auto* w = new GolferEditor(ctx, mainWindow);
    // Without a golfer, the editor opens for an add with slot 1.
    bool shown = slot ? w->openModeless(bw::GolferAction::Edit, slot)
                      : w->openModeless(bw::GolferAction::Add, 1);
    return shown ? w : nullptr;
}

QWidget* openScoreEntryShot(AppContext& ctx, QWidget* mainWindow) {
    if (!currentGolfer(ctx, mainWindow)) return nullptr;
    auto* w = new ScoreEntryWindow(ctx, mainWindow);
    w->openModeless(bw::ScoreAction::Add, 1);
    return w;
}

QWidget* openScoreCardShot(AppContext& ctx, QWidget* mainWindow) {
    if (!currentGolfer(ctx, mainWindow)) return nullptr;
    // A model built here only to decide whether the card can open and to supply its contents; no
    // entry window is made.
    bw::ScoreEntryModel entry(ctx.program.store);
    entry.activate(bw::ScoreAction::Add, 1, ctx.prompter);
    if (!entry.checkScoreCard()) return nullptr;
    auto* w = new ScoreCardWindow(ctx, entry.openScoreCard(), mainWindow);
    w->show();
    return w;
}

QWidget* openNineCombineShot(AppContext& ctx, QWidget* mainWindow) {
    if (!currentGolfer(ctx, mainWindow)) return nullptr;
    auto* w = new NineCombineWindow(ctx, mainWindow);
    w->openModeless();
    // A roster whose nines are not combined by hand says so instead of opening.
    if (!w->isVisible()) {
        delete w;
        return nullptr;
    }
    return w;
}

QWidget* openScoreListShot(AppContext& ctx, QWidget* mainWindow) {
    int slot = currentGolfer(ctx, mainWindow);
    if (!slot) return nullptr;
    auto* w = new ScoreListWindow(ctx, ScorePostingFlow::of(ctx, mainWindow), slot, mainWindow);
    w->openModeless();
    return w;
}

QWidget* openExplainShot(AppContext& ctx, QWidget* mainWindow) {
    const int slot = currentGolfer(ctx, mainWindow);
    if (!slot) return nullptr;
    auto* w = new ExplainWindow(ctx, slot, mainWindow);
    // Deleted when it is closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

} // namespace bw::app
