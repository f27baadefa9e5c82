// The score windows' hand-offs in one place: the main window's add-score loop
// (score entry opened again while EntryMacro asks for it), the score list, the
// combining window and the golfer editor, each followed by writing the golfer's
// records. Score entry and the combining window stay loaded between scores (they
// remember the last date entered), as children of the main window.
#pragma once
#include "shell/app_context.h"
#ifndef Q_MOC_RUN // moc cannot parse the standard library's C++20 headers
#include "scores/golfer_editor_model.h"
#include "scores/score_entry_model.h"
#endif

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>

class QWidget;

namespace bw::app {

class NineCombineWindow;
class ScoreEntryWindow;

class ScorePostingFlow : public QObject {
    Q_OBJECT
  public:
    // The flow kept by mainWindow (made on first use).
    static ScorePostingFlow& of(AppContext& ctx, QWidget* mainWindow);
    // Unloads the score windows of mainWindow (when the roster closes, the course
    // library opens or the handicap run is loaded), so that the next use starts
    // afresh: course and type lists, and the date proposed for the next score.
    static void unload(QWidget* mainWindow);
    void unloadWindows();

    ScorePostingFlow(AppContext& ctx, QWidget* mainWindow);
    ~ScorePostingFlow() override;

    // The main window's add-score flow on slot with EntryMacro = macro ("Add Score*",
    // "Add Score+" or "Combine9"): the score list first when the roster asks for it,
    // else the combining window, else score entry again and again while EntryMacro
    // begins with "Add". afterWrite runs after each write (the main window refreshes
    // its row). EntryMacro is "None" afterwards.
    void addScores(int slot, const std::string& macro, const std::function<void()>& afterWrite);
    // The score list on slot; the records are written when it closes.
    void viewScores(int slot, const std::function<void()>& afterWrite);
    // The golfer editor on slot for action; the action it comes back with.
    bw::GolferAction editGolfer(bw::GolferAction action, int slot, bool indexFocus = false);

    // Score entry and the combining window on the current golfer (as the score list
    // opens them); true when something was stored in the current records.
    bool enterScore(bw::ScoreAction action, int position);
    bool combineNines();
    // Writes the current golfer, its scores and the roster header to slot; tells the
    // user and reads the slot back when a write fails. While the score list is open,
    // a write that went through refreshes the caller's row at once.
    bool writeCurrent(int slot);
    // Reads slot into the current golfer and scores.
    bool readCurrent(int slot);

    ScoreEntryWindow& entryWindow();
    NineCombineWindow& combineWindow();

  private:
    AppContext& ctx_;
    QWidget* mainWindow_;
    QPointer<ScoreEntryWindow> entry_;
    QPointer<NineCombineWindow> combine_;
    std::function<void()> listAfterWrite_;
    // The score list on slot with afterWrite run after each write it makes.
    void runList(int slot, const std::function<void()>& afterWrite);
};

} // namespace bw::app
