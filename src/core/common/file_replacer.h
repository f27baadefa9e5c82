// A file written piece by piece with the promise writeWholeFile gives for a whole
// text: the pieces go to a fresh temporary file beside the target (made exclusively,
// never through a link) and commit() renames it over the target. Until commit has
// succeeded the target keeps its old content; a writer given up (destroyed without
// commit, or after a failed write) removes its temporary file. A target that is a
// link to a file in its own folder is written at that file; a link leading anywhere
// else is refused.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace bw {

// Turns a piece of Windows-1252 text into the bytes a file holds (UTF-8, say). Writers
// hand it whole lines or pages, so a character never straddles two pieces; an empty
// encoder writes the text as it is.
using TextEncoder = std::function<std::string(std::string_view)>;

class FileReplacer {
  public:
    explicit FileReplacer(const std::string& path);
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // False once opening or any write has failed.
    bool ok() const { return fd_ >= 0 || prepared_; }
    // The file that commit replaces (a link's target).
    const std::string& target() const { return target_; }
    bool write(std::string_view bytes);
    // Flushes the file to disk and closes it; the target is not touched yet.
    bool prepare();
    // prepare (when not done yet), then puts the file in the target's place.
    bool commit();
    // Gives the file up: the target stays as it was.
    void discard();

  private:
    std::string target_, tmp_;
    int fd_ = -1;
    bool prepared_ = false;
};

} // namespace bw
