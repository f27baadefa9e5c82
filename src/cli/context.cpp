#include "command.h"

#include "cli_asker.h"

#include "common/files.h"
#include "common/text.h"
#include "program/program.h"

#include <ostream>

namespace bw::cli {

struct CliContext::State {
    std::unique_ptr<Program> program;
    bool locked = false; // this run holds the program folder's lock
};

CliContext::CliContext(std::string home, bool json, std::ostream& out, std::ostream& err)
    : home_(std::move(home)), json_(json), out_(out), err_(err), state_(std::make_unique<State>()) {
}

CliContext::~CliContext() {
    if (!state_->program) return;
    // A run without the lock leaves the roster exactly as it found it: the header is
    // not written back and the running program's repair markers stay.
    if (!state_->locked) state_->program->store.CloseRosterFiles();
    state_->program->exit();
}

Program& CliContext::program() {
    if (state_->program) return *state_->program;
    auto p = std::make_unique<Program>(home_);
    if (!makeFolder(p->env.AppFolder))
        throw CliError("cannot create the program folder " + p->env.AppFolder);
    if (p->lock().tryAcquire()) {
        state_->locked = true;
        CliAsker notices(false, err_); // start-up only shows notices
        if (!p->start(notices, noProgress(), false))
            throw CliError("the program could not start");
    } else {
        // Another copy runs on this folder: read only, without the start-up steps
        // that belong to the running copy (repair markers, settings rebuild).
        makeFolder(p->env.DataFolder);
        p->courses.selection().ProductCode = p->env.ProgramCode;
        p->store.OpenSystemFile();
    }
    state_->program = std::move(p);
    return *state_->program;
}

void CliContext::lockForWrite() {
    program();
    if (!state_->locked)
        throw CliError(std::string(AppLock::kAlreadyRunning) +
                       ": close the program before changing its data from the command line");
}

void CliContext::openRoster(const std::string& typed) {
    Program& p = program();
    std::string name = toUpper(trim(fromTerminal(typed)));
    if (!RosterStore::isSafeRosterName(name)) throw CliError("not a roster name: " + typed);
    p.courses.OpenCourseFile();
    if (!p.store.OpenRosterFiles(name)) throw CliError("no roster named " + toTerminal(name));
    if (!p.store.readHeader())
        throw CliError("the roster header of " + toTerminal(name) + " cannot be read");
    p.env.CurrentRosterName = name;
    p.env.IndexLabel = p.store.CurrentHeader.HandicapMode == 2 ? "Factor" : "Index";
    if (p.store.CurrentHeader.FileVersion < 20060) {
        if (!state_->locked)
            throw CliError("roster " + toTerminal(name) +
                           " needs an upgrade; close the program first");
        p.store.UpgradeRoster();
    }
}

} // namespace bw::cli
