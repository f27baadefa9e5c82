#include "command.h"

#include "cli_asker.h"

#include "common/files.h"
#include "common/io_failure.h"
#include "common/text.h"
#include "program/folder_check.h"
#include "program/program.h"

#include <cerrno>
#include <ostream>

namespace bw::cli {

struct CliContext::State {
    std::unique_ptr<Program> program;
    bool locked = false;    // this run holds the folder's lock exclusively (a writer)
    bool wantWrite = false; // lockForWrite came before the engine was started
};

namespace {

// How long a command waits for other commands to give the folder's lock up.
constexpr int kLockWaitMs = 5000;

std::string keptOutMessage(const AppLock& lock, AppLock::Holder holder) {
    if (!lock.error().empty()) return toTerminal(lock.error());
    if (holder == AppLock::Holder::Command)
        return std::string(AppLock::kCommandRunning) + ": try again when it has finished";
    return std::string(AppLock::kAlreadyRunning) +
           ": close the program before changing its data from the command line";
}

} // namespace

CliContext::CliContext(std::string home, bool json, std::ostream& out, std::ostream& err)
    : home_(std::move(home)), json_(json), out_(out), err_(err), state_(std::make_unique<State>()) {
}

CliContext::~CliContext() {
    finish();
}

bool CliContext::finish() {
    if (!state_->program) return true;
    std::unique_ptr<Program> p = std::move(state_->program);
    // A reader leaves the roster exactly as it found it: the header is not written
    // back, and it made no repair markers to clear.
    if (!state_->locked) p->store.CloseRosterFiles();
    const bool written = !state_->locked || !p->store.isOpen() || p->store.closeRoster();
    p->exit();
    return written && !(state_->locked && lastIoFailure());
}

void CliContext::abandon() {
    if (state_->program) state_->program->store.CloseRosterFiles();
    finish();
}

// A writer takes the folder's lock exclusively and runs the program's start-up; a
// reader takes it shared (never refusing another reader) and starts without the
// steps that write (repair markers, settings rebuild), as it does while the program
// itself is open.
Program& CliContext::program() {
    if (state_->program) return *state_->program;
    auto p = std::make_unique<Program>(home_);
    if (state_->wantWrite) {
        if (auto problem = programFolderProblem(p->env.AppFolder)) throw CliError(*problem);
        AppLock::Holder kept = p->lock().acquireForCommand(AppLock::Mode::Exclusive, kLockWaitMs);
        if (kept != AppLock::Holder::None) throw CliError(keptOutMessage(p->lock(), kept));
        state_->locked = true;
        CliAsker notices(false, err_); // start-up only shows notices
        if (!p->start(notices, noProgress(), false))
            throw CliError("the program could not start");
        // Start-up that could not write its markers or settings is no start: the
        // command would fail on the same full or failing disk, half-way.
        if (auto why = lastIoFailure()) {
            p->exit();
            throw CliError("the program could not start: " + toTerminal(ioFailureText(*why)));
        }
    } else {
        // A reader needs the folder, not to write in it: a folder on a read-only disk
        // is read as it is. One that cannot be made is the first start on such a disk.
        if (!makeFolder(p->env.AppFolder)) {
            if (auto problem = programFolderProblem(p->env.AppFolder)) throw CliError(*problem);
        }
        // Kept out by a running program (or a writer that outlasts the wait), a reader
        // still reads: without a lock, as before.
        p->lock().acquireForCommand(AppLock::Mode::Shared, kLockWaitMs);
        clearIoFailure(); // a reader goes on without its lock files
        makeFolder(p->env.DataFolder);
        p->courses.selection().ProductCode = p->env.ProgramCode;
        p->store.OpenSystemFile();
        if (auto why = lastIoFailure()) {
            // On a read-only disk a reader goes on: what it opens next says what it
            // finds (a roster that is not there, or one that cannot be opened there).
            if (why->error != EROFS)
                throw CliError("the program could not start: " + toTerminal(ioFailureText(*why)));
            clearIoFailure();
        }
    }
    state_->program = std::move(p);
    return *state_->program;
}

void CliContext::lockForWrite() {
    if (state_->locked) return;
    if (!state_->program) {
        state_->wantWrite = true;
        program();
        return;
    }
    // Started as a reader: nothing was written yet, so the shared lock is given up
    // for the exclusive one and the start-up steps run now.
    Program& p = *state_->program;
    if (auto problem = programFolderProblem(p.env.AppFolder)) throw CliError(*problem);
    AppLock::Holder kept = p.lock().acquireForCommand(AppLock::Mode::Exclusive, kLockWaitMs);
    if (kept != AppLock::Holder::None) throw CliError(keptOutMessage(p.lock(), kept));
    state_->locked = true;
    CliAsker notices(false, err_); // start-up only shows notices
    if (!p.start(notices, noProgress(), false)) throw CliError("the program could not start");
    if (auto why = lastIoFailure()) {
        state_->program.reset(); // runs the exit steps, clearing what start-up wrote
        throw CliError("the program could not start: " + toTerminal(ioFailureText(*why)));
    }
}

void CliContext::openRoster(const std::string& typed) {
    Program& p = program();
    std::string name = toUpper(trim(fromTerminal(typed)));
    if (!RosterStore::isSafeRosterName(name)) throw CliError("not a roster name: " + typed);
    p.courses.OpenCourseFile();
    if (auto why = lastIoFailure()) {
        // On a read-only disk the roster's own files say more (see below).
        if (why->error != EROFS)
            throw CliError("the course library cannot be opened: " +
                           toTerminal(ioFailureText(*why)));
        clearIoFailure();
    }
    if (!p.store.OpenRosterFiles(name)) {
        if (auto why = lastIoFailure(); why && why->error != EROFS)
            throw CliError("roster " + toTerminal(name) +
                           " cannot be opened: " + toTerminal(ioFailureText(*why)));
        for (const char* file : {".bw5", ".bwg", ".bws", ""}) {
            const std::string path =
                p.env.DataFolder + (*file ? name + file : std::string("REPORTS.CFG"));
            if (auto refusal = linkRefusal(path)) throw CliError(toTerminal(*refusal));
        }
        // Roster files are opened for writing too: on a read-only disk they cannot be,
        // which is to be said as such rather than as a roster that is not there.
        if (FileExists(p.env.DataFolder + name + ".bw5")) {
            if (auto problem = programFolderProblem(p.env.AppFolder)) throw CliError(*problem);
        }
        throw CliError("no roster named " + toTerminal(name));
    }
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
