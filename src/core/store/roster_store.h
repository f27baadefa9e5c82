// The open roster: its files, the one current copy of each record, and the
// operations on golfer slots and score histories.
#pragma once
#include "common/files.h"
#include "common/program_env.h"
#include "courses/course_library.h"
#include "store/id_list.h"
#include "store/records.h"

#include <string>

namespace bw {

class RosterStore {
public:
    RosterStore(ProgramEnv& env, CourseLibrary& courses);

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
    bool OpenRosterFiles(const std::string& name);
    void CloseRosterFiles();
    bool isOpen() const;
    // The data side of opening SystemRecord.LastRoster; true when a roster is open.
    bool OpenLastRoster();
    void UpgradeRoster();
    bool CreateRoster(const std::string& name, int holes);
    void DeleteRosterFiles(const std::string& name);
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
    bool readGolfer(int slot);              // into CurrentGolfer
    bool writeGolfer(int slot);             // from CurrentGolfer
    bool readScores(int slot);              // into CurrentScores
    bool writeScores(int slot);             // from CurrentScores
    bool readGolfer(int slot, GolferRecord& out) const;
    bool writeGolfer(int slot, const GolferRecord& g);
    bool readScores(int slot, ScoreHistory& out) const;
    bool writeScores(int slot, const ScoreHistory& s);
    RecordFile& reportsFile() { return reports_; }

    // ---- slots
    int FindGolferById(int32_t id);
    int FindFreeSlot(int startAt);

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

private:
    ProgramEnv& env_;
    CourseLibrary& courses_;
    RecordFile header_, golfers_, scores_, reports_, system_;
};

// The plausibility test of a posted score.
bool ScoreLooksUnusual(int score, float handicap, float rating, int holes);

} // namespace bw
