// One running program: its environment, course library, roster store and settings
// documents, with start-up and shut-down. Nothing here is global; a test may build
// two Programs on two folders.
#pragma once
#include "common/asker.h"
#include "common/program_env.h"
#include "common/progress.h"
#include "courses/course_library.h"
#include "program/app_lock.h"
#include "program/repair.h"
#include "store/roster_store.h"
#include "store/settings.h"

#include <string>

namespace bw {

class Program {
  public:
    // homeOption: the --home folder, or empty to use BRACKWELL_HOME / XDG_DATA_HOME.
    explicit Program(const std::string& homeOption = "");
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    ProgramEnv env;
    CourseLibrary courses;
    RosterStore store;
    Settings settings;

    // Start-up without windows: with takeLock, refuses a second copy on the same
    // AppFolder (notice "You are already running the Brackwell", returns false,
    // nothing written); creates the folders, runs the repair check on AppFolder
    // then DataFolder (its files shown through repairProgress), loads the settings
    // documents (a rebuilt one told to asker), sets DateFormat and the course
    // library's product code, and opens the system file.
    bool start(Asker& asker, Progress& repairProgress = noProgress(), bool takeLock = true);
    // Shut-down: the open roster's header is written back and its files closed,
    // the repair markers removed, the settings documents released and the lock
    // given up. Harmless when called twice or without start().
    void exit();
    // The end of a run that is not a shut-down (the command-line sign-up import):
    // files closed and the lock given up, nothing else. The repair markers stay, so
    // the next start repairs the folders as after any run that did not exit.
    void end();

    bool started() const { return started_; }
    AppLock& lock() { return lock_; }
    // The navigator's start page from the "websitetool" setting.
    std::string navigatorStartPage();

  private:
    AppLock lock_;
    bool started_ = false;
};

} // namespace bw
