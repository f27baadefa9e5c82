/*
 * Roster::open opens a roster's three files, reads the header whole and copies the first kKept
 * bytes of every golfer record into one buffer, kBlock records at a time, so golferAt can hand out
 * a slot's bytes afterwards; score records stay on disk for readScores. Courses holds the course
 * file and answers names and tees by record number. gridOrder ranks the slots in use by the
 * header's three sort columns, using Key values built once per golfer.
 */
#include "floor_roster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fcntl.h>

namespace bw::floors {

namespace {

constexpr std::string_view kAway = "(Away course)";
constexpr std::string_view kInvalid = "**Invalid Course**";

// number is 1-based and not checked here; callers test 1..count() first.
const uint8_t* courseAt(const Courses& c, int number) {
    return reinterpret_cast<const uint8_t*>(c.bytes.data()) +
           static_cast<size_t>(number - 1) * course::kSize;
}

} // namespace

std::string_view Courses::name(int number) const {
    if (number >= 1 && number <= count())
        return fieldText(courseAt(*this, number) + course::CourseName, course::CourseNameWidth);
    // Outside the library, 0 and -1 are the away course and any other number is invalid: 5 with
    // four courses gives "**Invalid Course**".
    return number == 0 || number == -1 ? kAway : kInvalid;
}

std::string_view Courses::teeAbbrev(int number, int tee) const {
    if (tee < 1 || tee > 5) tee = 1;
    if (number >= 1 && number <= count())
        return fieldText(courseAt(*this, number) + course::TeeAbbrev + (tee - 1), 1);
    // Without a course record, tee 1 shows a backslash and other tees nothing; tees outside 1..5
    // were already turned into 1.
    return tee == 1 ? std::string_view("\\") : std::string_view();
}

std::string_view Courses::teeName(int number, int tee) const {
    if (tee < 1 || tee > 5 || number < 1 || number > count()) return {};
    return fieldText(courseAt(*this, number) + course::TeeName + course::TeeNameWidth * (tee - 1),
                     course::TeeNameWidth);
}

bool Roster::open(const std::string& homeFolder, const std::string& rosterName, bool writable,
                  bool readGolfers, bool readCourses) {
    home = homeFolder;
    if (home.empty() || home.back() != '/') home += '/';
    data = home + "bwdata/";
    name = rosterName;
    // A roster just made has no golfer or score file until its first golfer.
    const int mode = writable ? O_RDWR | O_CREAT : O_RDONLY;
    headerFile = Fd(path(".bw5"), mode);
    golferFile = Fd(path(".bwg"), mode);
    scoreFile = Fd(path(".bws"), mode);
    // Opened read-only, a missing golfer or score file makes the whole open fail.
    if (!headerFile.ok() || !golferFile.ok() || !scoreFile.ok()) return false;
    if (!headerFile.readAt(header, sizeof header, 0)) return false;
    if (readGolfers) {
        long long size = golferFile.size();
        if (size < 0) return false;
        slots = static_cast<int>(size / static_cast<long long>(golfer::kSize));
        golfers.reset(new uint8_t[static_cast<size_t>(slots) * kKept]);
        std::unique_ptr<uint8_t[]> block(new uint8_t[kBlock * golfer::kSize]);
        // With 130 slots the blocks start at 1, 65 and 129, and the last holds n = 2 records; a
        // partial record at the end of the file is not a slot.
        for (int first = 1; first <= slots; first += kBlock) {
            const int n = std::min(kBlock, slots - first + 1);
            if (!golferFile.readAt(block.get(), static_cast<size_t>(n) * golfer::kSize,
                                   static_cast<long long>(first - 1) * golfer::kSize))
                return false;
            for (int i = 0; i < n; ++i)
                std::memcpy(golfers.get() + static_cast<size_t>(first - 1 + i) * kKept,
                            block.get() + static_cast<size_t>(i) * golfer::kSize, kKept);
        }
    }
    if (readCourses && !readFile(data + "BWcrs.dat", courses.bytes)) return false;
    return true;
}

int Roster::scoreCount(const uint8_t* g) {
    // A negative count becomes 0 and a count above 300 becomes 300, so readScores never runs past
    // the record.
    return std::clamp<int>(i16(g + golfer::TotalScores), 0, score::kEntries);
}

bool Roster::readScores(int slot, int count, std::string& out) const {
    const size_t length = static_cast<size_t>(count) * score::kEntrySize;
    if (out.size() < length) out.resize(length);
    // Slot 3 reads from 29400 (2 × 14700); entries past the file's end come back zeroed.
    return scoreFile.readAt(out.data(), length, static_cast<long long>(slot - 1) * score::kSize);
}

namespace {

// A sort key as the grid compares it: empty cells below all others, numbers as
// numbers, texts trimmed and in lower case.
struct Key {
    bool empty = true;
    double number = 0;
    std::string text;
};

Key numberKey(double v) {
    return {false, v, {}};
}

Key textKey(std::string_view t) {
    Key k;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (t.empty()) return k;
    k.empty = false;
    k.text.assign(t);
    for (char& c : k.text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

// A handicap or index text: plus values ("+1.2") sort below zero.
Key screenKey(std::string_view t) {
    if (t.empty()) return {};
    std::string s(t);
    // strtod accepts the leading '+', so "+1.2" reads 1.2 and is negated to -1.2, below "0.0".
    double v = std::strtod(s.c_str(), nullptr);
    return numberKey(s.find('+') != std::string::npos ? -v : v);
}

// The cell a default-view column shows, as a sort key.
Key keyOf(const uint8_t* g, int column) {
    using namespace golfer;
    switch (column) {
    case 1:
        return g[PrintFlag] ? numberKey(1) : Key{};
    case 2:
        return numberKey(i32(g + IDNum));
    case 3: {
        std::string name(fieldText(g + LastName, LastNameWidth, true));
        name += ", ";
        name.append(fieldText(g + FirstName, FirstNameWidth, true));
        return textKey(name);
    }
    case 4:
        return screenKey(fieldText(g + IndexScreen, IndexScreenWidth, true));
    case 5:
        return screenKey(fieldText(g + HandicapScreen, HandicapScreenWidth, true));
    case 6:
        return textKey(fieldText(g + HomePhone, PhoneWidth));
    case 7:
        return textKey(fieldText(g + WorkPhone, PhoneWidth));
    case 8:
        return numberKey(i16(g + NewScores));
    case 9:
        return numberKey(i16(g + SeasonScores));
    case 10:
        return numberKey(i16(g + TotalScores));
    default:
        return textKey(fieldText(g + GroupText, GroupTextWidth));
    }
}

int compareKeys(const Key& a, const Key& b) {
    // An empty cell is below a filled one (-1) and equal to another empty one, before any text or
    // number is compared.
    if (a.empty || b.empty) return (a.empty ? 0 : 1) - (b.empty ? 0 : 1);
    // Number keys have empty text and text keys have number 0, so this branch runs whenever either
    // key holds text, comparing bytes of the lowered text.
    if (!a.text.empty() || !b.text.empty()) return a.text.compare(b.text);
    return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

} // namespace

std::vector<int> gridOrder(const Roster& r) {
    std::vector<int> slots;
    const int count = r.slotCount();
    slots.reserve(static_cast<size_t>(count));
    for (int slot = 1; slot <= count; ++slot)
        if (Roster::inUse(r.golferAt(slot))) slots.push_back(slot);

    struct SortKey {
        int column;
        bool ascending;
    };
    std::vector<SortKey> keys;
    for (size_t k = 0; k < 3; ++k) {
        int column = i16(r.header + header::SortColumn + 2 * k);
        // One unusable column among the three leaves the slots in plain slot order.
        if (column < 1 || column > 11) return slots; // not a default-view column: slot order
        keys.push_back({column, i16(r.header + header::SortHow + 2 * k) != 0});
    }
    // Indexed by slot number, hence count + 1 entries; each golfer's keys are built once, not at
    // every comparison.
    std::vector<std::array<Key, 3>> values(static_cast<size_t>(count) + 1);
    for (int slot : slots)
        for (size_t k = 0; k < 3; ++k)
            values[static_cast<size_t>(slot)][k] = keyOf(r.golferAt(slot), keys[k].column);
    std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) {
        for (size_t k = 0; k < 3; ++k) {
            const int c =
                compareKeys(values[static_cast<size_t>(a)][k], values[static_cast<size_t>(b)][k]);
            // The first key that differs decides; descending reverses the result, which also moves
            // empty cells last.
            if (c != 0) return keys[k].ascending ? c < 0 : c > 0;
        }
        // Full ties return false, so stable_sort keeps them in slot order.
        return false;
    });
    return slots;
}

bool mainViewIsDefault(const std::string& home) {
    std::string bytes;
    if (!readFile(home + "BWSYSTEM.FIL", bytes) || bytes.size() < system::kSize) return true;
    std::string_view view =
        fieldText(reinterpret_cast<const uint8_t*>(bytes.data()) + system::MainView,
                  system::MainViewWidth, true);
    // Only the first 16 characters are compared, so any name that begins with "..Default View.."
    // counts as the default view.
    return view.empty() || view.substr(0, 16) == "..Default View..";
}

} // namespace bw::floors
