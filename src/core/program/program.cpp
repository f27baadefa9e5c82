#include "program/program.h"

#include "common/files.h"
#include "program/app_folder.h"
#include "program/folder_check.h"

namespace bw {
namespace {

ProgramEnv makeEnv(const std::string& homeOption) {
    ProgramEnv env;
    env.ProgramCode = "BW";
    env.setFolders(resolveAppFolder(homeOption));
    return env;
}

} // namespace

Program::Program(const std::string& homeOption)
    : env(makeEnv(homeOption)), courses(env.DataFolder, env.ProgramCode), store(env, courses),
      lock_(env.AppFolder) {}

Program::~Program() {
    exit();
}

bool Program::start(Asker& asker, Progress& repairProgress, bool takeLock) {
    if (started_) return true;
    // A folder on a read-only or full disk is told once, here, rather than as a
    // string of failed writes (or a lock "held by another copy") later.
    if (auto problem = programFolderProblem(env.AppFolder)) {
        asker.show(Message::notice("Brackwell", *problem, Icon::Critical));
        return false;
    }
    if (takeLock && !lock_.tryAcquire()) {
        asker.show(Message::notice("Notice", AppLock::kAlreadyRunning, Icon::Information));
        return false;
    }
    makeFolder(env.DataFolder);
    CheckRepairNeeded(env.AppFolder, repairProgress, env.ProgramCode);
    CheckRepairNeeded(env.DataFolder, repairProgress, env.ProgramCode);
    // A folder the program has never run in (no system file yet) gets its settings
    // documents made quietly; the "missing or corrupt" notice is for documents lost later.
    const bool firstRun = !FileExists(env.AppFolder + "BWSYSTEM.FIL");
    settings.LoadSettings(env, env.ProgramCode, firstRun ? nullptr : &asker);
    env.DateFormat = "mm/dd/yy";
    courses.selection().ProductCode = env.ProgramCode;
    store.OpenSystemFile();
    started_ = true;
    return true;
}

void Program::exit() {
    store.closeRoster();
    courses.CloseCourseFile();
    if (!started_) {
        lock_.release();
        return;
    }
    ClearRepairMarker(env.AppFolder, env.ProgramCode);
    ClearRepairMarker(env.DataFolder, env.ProgramCode);
    settings.ReleaseSettings();
    lock_.release();
    started_ = false;
}

void Program::end() {
    store.CloseRosterFiles();
    courses.CloseCourseFile();
    // The documents save every change as it is made; releasing them writes nothing.
    settings.ReleaseSettings();
    lock_.release();
    started_ = false;
}

std::string Program::navigatorStartPage() {
    std::string tool =
        settings.GlobalSettings ? settings.GlobalSettings->data("*", "websitetool") : "";
    return env.AppFolder +
           (tool.rfind("FR", 0) == 0 ? "navigator/bwnavigator.htm" : "navigator/bwnavigatorps.htm");
}

} // namespace bw
