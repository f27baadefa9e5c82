// Refuses a second copy of the program on the same AppFolder: an exclusive lock
// on a lock file there, held for the life of the object. The command line takes
// it for commands that write.
#pragma once
#include <string>

namespace bw {

class AppLock {
  public:
    explicit AppLock(std::string appFolder);
    ~AppLock();
    AppLock(const AppLock&) = delete;
    AppLock& operator=(const AppLock&) = delete;

    // True when this object holds the lock (now or already); false when another
    // copy holds it or the lock file cannot be opened.
    bool tryAcquire();
    void release();
    bool held() const { return fd_ >= 0; }
    std::string lockFilePath() const { return folder_ + "brackwell.lock"; }

    static constexpr const char* kAlreadyRunning = "You are already running the Brackwell";

  private:
    std::string folder_;
    int fd_ = -1;
};

} // namespace bw
