// Several files replaced as one: each is written to a temporary file of its own
// (FileReplacer) and commit puts them in place only once every one of them is
// written and flushed. Should putting one in place fail, the files already put in
// place get their old content back (or are removed when there was none), so the
// targets end all old or all new. Given up without commit, nothing is touched.
#pragma once
#include "common/file_replacer.h"

#include <memory>
#include <string>
#include <vector>

namespace bw {

class FileSetReplacer {
  public:
    // The writer of path; asking again for the same path gives the same writer.
    FileReplacer& file(const std::string& path);
    // False once a writer has failed.
    bool ok() const;
    bool commit();
    void discard();
    bool empty() const { return files_.empty(); }

  private:
    struct Entry {
        std::string path;
        std::unique_ptr<FileReplacer> writer;
    };
    std::vector<Entry> files_;
};

} // namespace bw
