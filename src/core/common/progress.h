// Progress of a long loop, with cancel. The loop starts it with a title, a range
// and a delay (seconds before the bar shows, so short runs never flash it), steps
// it, polls cancelled() and stops it. The program shows a bar with a Stop button,
// the command line shows nothing, tests cancel at a chosen step.
#pragma once
#include <string>

namespace bw {

class Progress {
  public:
    virtual ~Progress() = default;
    virtual void start(const std::string& title, long range, int delaySeconds) = 0;
    virtual void step(long n) = 0;
    virtual void stop() = 0;
    // True once the user asked to stop; the loop ends at the next consistent point.
    virtual bool cancelled() const = 0;
};

// Shows nothing and is never cancelled.
class NoProgress : public Progress {
  public:
    void start(const std::string&, long, int) override {}
    void step(long) override {}
    void stop() override {}
    bool cancelled() const override { return false; }
};

// Records what it was told; cancels once step(cancelAt) has been reported
// (cancelAt < 0: never). For tests.
class ScriptedProgress : public Progress {
  public:
    explicit ScriptedProgress(long cancelAt = -1) : cancelAt_(cancelAt) {}
    void start(const std::string& t, long r, int d) override {
        title = t;
        range = r;
        delay = d;
        ++starts;
    }
    void step(long n) override {
        last = n;
        ++steps;
        if (cancelAt_ >= 0 && n >= cancelAt_)
            cancelled_ = true;
    }
    void stop() override { ++stops; }
    bool cancelled() const override { return cancelled_; }

    std::string title;
    long range = 0, last = 0;
    int delay = 0, starts = 0, steps = 0, stops = 0;

  private:
    long cancelAt_;
    bool cancelled_ = false;
};

// One shared instance for callers that pass no progress.
inline Progress& noProgress() {
    static NoProgress none;
    return none;
}

} // namespace bw
