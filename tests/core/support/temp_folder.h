// Test support: a fresh folder removed with everything in it afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bw::test {

class TempFolder {
  public:
    // mkdtemp fills in the trailing XXXXXX in place and creates the folder; on failure path_ stays
    // empty, the test gets a nonfatal failure, and the destructor removes nothing.
    explicit TempFolder(const char* tag = "test") {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / (std::string("bw-") + tag + "-XXXXXX"))
                .string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
        EXPECT_FALSE(path_.empty()) << "no temporary folder";
    }
    ~TempFolder() {
        // The error_code overload keeps remove_all from throwing inside a destructor; a failed
        // removal is ignored.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Ends in "/".
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace bw::test
