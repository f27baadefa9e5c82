// People-facing output shows control characters as visible escapes, so text read
// from files (an imported cell, a page name) cannot move the cursor, clear the
// screen or recolour the terminal.
#pragma once
#include <ostream>
#include <streambuf>
#include <string>

namespace bw::cli {

// "\x1b" for a C0 control or DEL, "\u009b" for a C1 control in UTF-8; line ends
// ("\n", "\r\n") and tabs pass unchanged.
std::string visibleControls(const std::string& text);

// A stream buffer that writes to another one with control characters made visible.
class VisibleControlsBuf : public std::streambuf {
  public:
    explicit VisibleControlsBuf(std::streambuf* target) : target_(target) {}
    ~VisibleControlsBuf() override { finish(); }
    // Writes a character held back to see what follows it.
    void finish();

  protected:
    int_type overflow(int_type ch) override;
    int sync() override;

  private:
    void put(const char* s);
    std::streambuf* target_;
    bool heldCR_ = false; // "\r": a line end when "\n" follows
    bool heldC2_ = false; // 0xC2: the lead byte of U+0080..U+00BF
};

} // namespace bw::cli
