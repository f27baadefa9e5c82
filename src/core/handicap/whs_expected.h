// The expected nine-hole differential for a Handicap Index, which turns a nine-hole
// score into an 18-hole differential. The rule makers do not publish it, so the
// program ships an approximation (0.52 x index + 1.2, which reproduces their one
// worked example) that a club may replace with a table file in the program folder.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bw::whs {

inline constexpr const char* kExpectedNineFile = "WHSExpectedNine.csv";

class ExpectedNine {
  public:
    // The built-in approximation.
    ExpectedNine() = default;

    // Reads "index,expected" lines (index in tenths as "14.0", expected with up to
    // three decimals; '#' starts a comment); values between rows are interpolated,
    // outside them the nearest row holds. A missing file gives the approximation;
    // an unreadable line is refused with its number in `error`.
    static std::optional<ExpectedNine> load(const std::string& path, std::string& error);
    // The file a club may edit, with the approximation at every whole index -5..54.
    static std::string defaultFileText();
    // Writes the default file into the program folder unless one is there; false when
    // it could not be written.
    static bool ensureFile(const std::string& appFolder);

    // The expected nine-hole differential in thousandths of a stroke.
    int64_t thousandths(int indexTenths) const;
    bool fromTable() const { return !rows_.empty(); }

  private:
    std::vector<std::pair<int, int64_t>> rows_; // index tenths, thousandths; ascending
};

} // namespace bw::whs
