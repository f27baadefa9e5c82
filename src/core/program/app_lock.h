// The program folder's lock: a lock file there, held for the life of the object.
//
// The window program holds it exclusively while it runs, which also refuses a second
// copy. Commands of the command line take it for one command: shared to read (readers
// never refuse each other), exclusive to write. A command also holds a shared lock on
// a second file while it runs, so that one who is kept out can tell a running program
// from another command.
#pragma once
#include <string>

namespace bw {

class AppLock {
  public:
    enum class Holder { None, Program, Command };
    enum class Mode { Shared, Exclusive };

    explicit AppLock(std::string appFolder);
    ~AppLock();
    AppLock(const AppLock&) = delete;
    AppLock& operator=(const AppLock&) = delete;

    // The program's lock, exclusive, without waiting. True when this object holds it
    // (now or already); false when another holder has it or the lock file cannot be
    // opened (a link to outside the folder included: see error()).
    bool tryAcquire();
    // A command's lock. Waits up to waitMs while another command holds the lock in a
    // conflicting way; a running program is not waited for. Holder::None when the lock
    // is now held in mode; otherwise who kept it (Program also when the lock file
    // cannot be opened, with error() set). Taking Exclusive while holding Shared
    // gives the shared lock up first.
    Holder acquireForCommand(Mode mode, int waitMs);
    void release();
    bool held() const { return fd_ >= 0; }
    Mode mode() const { return mode_; }
    // Why the lock file could not be opened; empty otherwise.
    const std::string& error() const { return error_; }

    std::string lockFilePath() const { return folder_ + "brackwell.lock"; }
    std::string commandLockFilePath() const { return folder_ + "brackwell-command.lock"; }

    static constexpr const char* kAlreadyRunning = "You are already running the Brackwell";
    static constexpr const char* kCommandRunning =
        "Another brackwell-cli command is using the program folder";

  private:
    int openLockFile(const std::string& path);
    // Who holds the lock now that it was refused: a command holds the command lock.
    Holder holder();

    std::string folder_;
    std::string error_;
    int fd_ = -1;
    int commandFd_ = -1;
    Mode mode_ = Mode::Exclusive;
};

} // namespace bw
