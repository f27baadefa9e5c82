// The open roster: its files, the one current copy of each record, and the
// operations on golfer slots and score histories.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "store/id_list.h"
#include "store/records.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class RosterJournal;

class RosterStore {
  public:
    RosterStore(ProgramEnv& env, CourseLibrary& courses);
    ~RosterStore();

    // Current records shared by every window.
    RosterHeader CurrentHeader;
    GolferRecord CurrentGolfer;
    ScoreHistory CurrentScores;
    ScoreEntry WorkScore;
    SystemRecord CurrentSystem;
    IdList Ids;

    ProgramEnv& env() { return env_; }
    CourseLibrary& courses() { return courses_; }

    // ---- roster level
    // A name usable as a file base name in DataFolder: not blank, no folder
    // separators, wildcards or control characters, not starting with ".", at most
    // 128 characters. Names read from BWSYSTEM.FIL are checked with it too.
    static bool isSafeRosterName(std::string_view name);
    // The form the roster chooser enforces for a new roster: 1..40 letters, digits
    // and spaces, not blank.
    static bool isValidNewRosterName(std::string_view name);
    // DataFolder + name + ext; when a file of that name exists in another letter
    // case (a roster copied from Windows), that file.
    std::string rosterFilePath(const std::string& name, const std::string& ext) const;

    // Opens the roster's files. A rollback journal left by an action that never
    // ended is applied first (false, nothing open, when that fails), and a partial
    // record at the end of the golfer or score file is cut.
    bool OpenRosterFiles(const std::string& name);
    // The rollback journal of the open roster (see RosterWriteGuard).
    const std::string& journalPath() const { return journalPath_; }
    void CloseRosterFiles();
    bool isOpen() const;
    // The data side of opening SystemRecord.LastRoster; true when a roster is open.
    bool OpenLastRoster();
    void UpgradeRoster();
    // Opens roster name directly (the command line's way): files opened, header
    // read into CurrentHeader and upgraded when older than 20060, CurrentRosterName
    // set. BWSYSTEM.FIL is not touched. False (nothing open) when there is no such
    // roster.
    bool openRoster(const std::string& name);
    // Writes a new header file; false when the name is unsafe, a roster of that
    // name already exists, or the file cannot be written.
    bool CreateRoster(const std::string& name, int holes);
    void DeleteRosterFiles(const std::string& name);
    // The data side of closing the open roster: CurrentHeader is written back and
    // the files are closed. False when the header could not be written.
    bool closeRoster();
    // Roster names in DataFolder (base names of "*.bw5", any case), sorted.
    std::vector<std::string> rosterNames() const;

    // ---- new records (no file is written)
    void NewRosterHeader(int holes);
    void NewGolferRecord();
    void ClearWorkScore();
    void ClearScoreHistory();

    // ---- system file
    bool OpenSystemFile();
    bool SaveSystemRecord();

    // ---- record I/O on the open roster
    bool readHeader();
    bool writeHeader();
    int GolferSlotCount() const;
    bool readGolfer(int slot);  // into CurrentGolfer
    bool writeGolfer(int slot); // from CurrentGolfer
    bool readScores(int slot);  // into CurrentScores
    bool writeScores(int slot); // from CurrentScores
    bool readGolfer(int slot, GolferRecord& out) const;
    bool writeGolfer(int slot, const GolferRecord& g);
    bool readScores(int slot, ScoreHistory& out) const;
    // Golfer slots firstSlot..firstSlot+count-1 in one read, GolferRecord::kSize bytes
    // each, into out. Returns how many slots out holds: fewer at the end of the file,
    // 0 when firstSlot lies beyond it. Decode each with golferInBlock.
    int readGolferBlock(int firstSlot, int count, Bytes& out) const;
    // Record i (0-based) of a block into out with only the texts asked for (the
    // others empty) and the score counters limited as readGolfer limits them.
    static void golferInBlock(const Bytes& block, int i, GolferRecord& out,
                              GolferTexts texts = GolferText::All);
    // Calls visit(slot, golfer) for the slots from firstSlot to the last, in order,
    // reading them in blocks and decoding only `texts` (see golferInBlock). Stops at
    // the first slot for which visit returns true and returns it; 0 when none did.
    int scanGolfers(int firstSlot, GolferTexts texts,
                    const std::function<bool(int, const GolferRecord&)>& visit) const;
    // A golfer record's stored bytes (kSize) written whole at slot, as writeGolfer does.
    bool writeGolferBytes(int slot, const Bytes& record);
    // A score record's stored bytes (ScoreHistory::kSize, zeros past the file's end),
    // and written whole, as readScores and writeScores read and write them.
    bool readScoreBytes(int slot, Bytes& out) const;
    bool writeScoreBytes(int slot, const Bytes& record);
    // Scores 1..count only (the newest); the later entries of out are left empty.
    bool readFirstScores(int slot, int count, ScoreHistory& out) const;
    bool writeScores(int slot, const ScoreHistory& s);
    RecordFile& reportsFile() { return reports_; }

    // ---- slots
    int FindGolferById(int32_t id);
    int FindFreeSlot(int startAt);

    // ---- golfer and score writes as one step (golfer_writes.cpp)
    // Each is one RosterWriteGuard action (or part of the caller's): all its
    // records are written, or none.
    // Writes CurrentScores and CurrentGolfer at slot.
    bool writeGolferAndScores(int slot);
    // The same with CurrentHeader, as one action: after a score was saved, its header
    // marks (RecalcNeeded, the last course and tee) go to disk with it or not at all.
    bool writeGolferScoresAndHeader(int slot);
    // Saves CurrentGolfer as a new golfer: slot = FindFreeSlot(hint), RecordNumber =
    // slot, a cleared score history beside it, IDNum added to Ids. Returns the slot,
    // 0 on failure (nothing half written).
    int saveNewGolfer(int hint = 1);
    // Deletes the golfer of slot: its ID leaves Ids and an empty record is written
    // over the slot (the score record stays until the slot is reused).
    bool deleteGolfer(int slot);
    // Ids from the golfers in use; with applyFilter, only those SkipGolfer keeps.
    void rebuildIdList(bool applyFilter = false);
    // Reads slot, adds entry as a new score (AddScore), marks the header
    // RecalcNeeded = 1 and writes golfer, scores and header.
    bool postScore(int slot, const ScoreEntry& entry);
    // Reads slot, deletes score p (1..TotalScores) and writes golfer and scores.
    bool removeScore(int slot, int p);
    // Limits the four score counters to 0..300.
    static void clampScoreCounters(GolferRecord& g);

    // ---- score history of CurrentGolfer / CurrentScores
    void AddScore();
    void ReplaceScore(int p);
    void MoveScoreToDate(int p);
    void DeleteScore(int p);

    // ---- score routines
    // Default course handicap text for a score on the current course selection.
    std::string RoundHandicapText(float& handicap, int slope);
    std::string CourseTeeLabel(int which, int maxLength, int course, int menTee, int ladiesTee);

    // True when CurrentGolfer is free or hidden by ShowFilter.
    bool SkipGolfer() const;
    // The same test for any golfer record.
    bool SkipGolfer(const GolferRecord& g) const;

  private:
    friend class RosterWriteGuard;
    std::string systemFilePath() const;
    // After a roster record is written: under a guard, a batch of held records that
    // grew large is written out. False when the guarded action has failed.
    bool afterWrite();
    ProgramEnv& env_;
    CourseLibrary& courses_;
    RecordFile header_, golfers_, scores_, reports_, system_;
    std::string journalPath_;
    std::unique_ptr<RosterJournal> journal_; // the open guarded action
    bool actionFailed_ = false;
};

// The plausibility test of a posted score.
bool ScoreLooksUnusual(int score, float handicap, float rating, int holes);

} // namespace bw
