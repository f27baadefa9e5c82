/*
 * Coordinates the score windows for one main window. addScores and viewScores read a slot into the
 * store's current records, run the list, the combining window or score entry, and write the
 * records back through writeCurrent. Score entry and the combining window are made on first use as
 * children of the main window and kept between uses until unloadWindows deletes the hidden ones.
 * While runList is showing a list, listAfterWrite_ holds the caller's callback, so each write the
 * list makes refreshes the caller's row.
 */
#include "scores/score_posting_flow.h"

#include "program/program.h"
#include "scores/entry_macro.h"
#include "scores/golfer_editor.h"
#include "scores/nine_combine_window.h"
#include "scores/score_entry_window.h"
#include "scores/score_list_window.h"
#include "widgets/prompter.h"
#include "widgets/save_failure.h"

#include <QWidget>

namespace bw::app {

namespace M = bw::EntryMacros;

// One flow per main window: it is found as a direct child, or else created with the main window as
// its QObject parent, which owns it.
ScorePostingFlow& ScorePostingFlow::of(AppContext& ctx, QWidget* mainWindow) {
    if (auto* flow =
            mainWindow->findChild<ScorePostingFlow*>(QString(), Qt::FindDirectChildrenOnly))
        return *flow;
    return *new ScorePostingFlow(ctx, mainWindow);
}

void ScorePostingFlow::unload(QWidget* mainWindow) {
    if (auto* flow =
            mainWindow->findChild<ScorePostingFlow*>(QString(), Qt::FindDirectChildrenOnly))
        flow->unloadWindows();
}

void ScorePostingFlow::unloadWindows() {
    // A window still showing is in use further up the stack; it goes with the next
    // unload instead.
    if (entry_ && !entry_->isVisible()) delete entry_;
    if (combine_ && !combine_->isVisible()) delete combine_;
}

ScorePostingFlow::ScorePostingFlow(AppContext& ctx, QWidget* mainWindow)
    : QObject(mainWindow), ctx_(ctx), mainWindow_(mainWindow) {}

// The QPointer members read as null once a window is gone, so only live windows are deleted here.
ScorePostingFlow::~ScorePostingFlow() {
    delete entry_;
    delete combine_;
}

ScoreEntryWindow& ScorePostingFlow::entryWindow() {
    if (!entry_) entry_ = new ScoreEntryWindow(ctx_, mainWindow_);
    return *entry_;
}

NineCombineWindow& ScorePostingFlow::combineWindow() {
    if (!combine_) combine_ = new NineCombineWindow(ctx_, mainWindow_);
    return *combine_;
}

// False when either read fails or the slot's golfer is not in use, for example an empty slot.
bool ScorePostingFlow::readCurrent(int slot) {
    bw::RosterStore& store = ctx_.program.store;
    if (!store.readGolfer(slot) || !store.readScores(slot)) return false;
    bw::RosterStore::clampScoreCounters(store.CurrentGolfer);
    return store.CurrentGolfer.inUse();
}

bool ScorePostingFlow::writeCurrent(int slot) {
    bw::RosterStore& store = ctx_.program.store;
    beginSave();
    if (store.writeGolferScoresAndHeader(slot)) {
        if (listAfterWrite_) listAfterWrite_();
        return true;
    }
    // On failure the user is told, and the header and slot are read back so the current records
    // match what is stored.
    showSaveFailure(ctx_.prompter,
                    bw::Message::notice("Notice", "The golfer's scores could not be saved. "
                                                  "Nothing has been changed."));
    store.readHeader();
    readCurrent(slot);
    return false;
}

bool ScorePostingFlow::enterScore(bw::ScoreAction action, int position) {
    return entryWindow().run(action, position);
}

bool ScorePostingFlow::combineNines() {
    return combineWindow().run();
}

void ScorePostingFlow::addScores(int slot, const std::string& macro,
                                 const std::function<void()>& afterWrite) {
    bw::ProgramEnv& env = ctx_.program.env;
    env.EntryMacro = macro;
    env.CurrentSlot = slot;
    // An unreadable or unused slot clears EntryMacro and returns without opening any window.
    if (!readCurrent(slot)) {
        env.EntryMacro = M::None;
        return;
    }
    if (ctx_.program.store.CurrentHeader.OptionFlags & bw::OptShowScoresBeforeAdd) {
        runList(slot, afterWrite);
        writeCurrent(slot);
        if (afterWrite) afterWrite();
    } else if (env.EntryMacro == M::Combine9) {
        if (combineNines()) writeCurrent(slot);
        if (afterWrite) afterWrite();
    } else {
        // Each saved score is written before the next entry opens, and afterWrite runs whether or
        // not a score was saved.
        do {
            const bool saved = enterScore(bw::ScoreAction::Add, 1);
            if (saved) writeCurrent(slot);
            if (afterWrite) afterWrite();
            if (!saved) break; // a window closed without saving ends the loop
        } while (M::continuesLoop(env.EntryMacro));
    }
    env.EntryMacro = M::None;
}

void ScorePostingFlow::viewScores(int slot, const std::function<void()>& afterWrite) {
    ctx_.program.env.CurrentSlot = slot;
    if (!readCurrent(slot)) return;
    runList(slot, afterWrite);
    writeCurrent(slot);
    if (afterWrite) afterWrite();
}

void ScorePostingFlow::runList(int slot, const std::function<void()>& afterWrite) {
    ScoreListWindow list(ctx_, *this, slot, mainWindow_);
    // Set only while the list runs, so writeCurrent calls it for the list's own writes and not for
    // the final write made after the list closes.
    listAfterWrite_ = afterWrite;
    list.run();
    listAfterWrite_ = nullptr;
}

bw::GolferAction ScorePostingFlow::editGolfer(bw::GolferAction action, int slot, bool indexFocus) {
    GolferEditor editor(ctx_, mainWindow_);
    return editor.run(action, slot, indexFocus);
}

} // namespace bw::app
