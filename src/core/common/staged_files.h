// Files written under temporary names beside their targets and put in place
// together at the end: a build's page files, a saved page's set of files. commit
// renames them in order, each old file kept under a second name ("<target>.old~", a
// link, so nothing is copied); when one rename fails, the targets already replaced
// get their old file back (or are removed when there was none), so the targets end
// all old or all new. undo does the same after a commit, for an action whose last
// step failed. The second names go on destruction; staged files not put in place go
// with discard and on destruction.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace bw {

class StagedFiles {
  public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Registers target (once) and returns the name to write it under: target + ".new~".
    std::string stage(const std::string& target);
    // Registers a file the caller staged under a name of its own.
    void add(std::string staged, std::string target);
    bool empty() const { return files_.empty(); }

    bool commit();
    // After a successful commit: the old contents back. False when one could not be
    // put back.
    bool undo();
    void discard();

  private:
    struct File {
        std::string staged, target;
        bool placed = false;
        bool hadOld = false; // the old file is kept as target + ".old~"
    };
    std::vector<File> files_;
    std::unordered_map<std::string, size_t> byTarget_;
    bool restore();
    void dropBackups();
};

} // namespace bw
