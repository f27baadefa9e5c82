// Course and tee pick lists and the three index files.
#include "courses/course_library.h"

#include "common/file_set_replacer.h"
#include "common/numbers.h"
#include "common/text.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// Every pick list entry is 80 characters wide: 75 for the name plus 5 for the number, or 78 + 1 +
// 1 for a tee entry.
constexpr size_t kEntryWidth = 80;
// An index file is 2-byte records. Record 1 holds the count and each later record holds one course
// number.
constexpr size_t kIndexRecord = 2;

// A NaN or infinite rating from a damaged record is formatted as 0, which keeps the column shape.
std::string formatRating(float rating) {
    return FormatNumber(std::isfinite(rating) ? rating : 0.0f, "00.0");
}

// The tee's abbreviation as one printable character (a space when blank).
char abbrevChar(const CourseRecord& c, int tee) {
    std::string a = c.teeAbbrev(tee);
    unsigned char ch = a.empty() ? ' ' : static_cast<unsigned char>(a[0]);
    // Control characters (below 32) and a blank both become a space, so the character before the
    // tee digit is always printable.
    return ch < 32 ? ' ' : static_cast<char>(ch);
}

// The tee digit comes last so teeNumberOfEntry can read it back. Callers pass tees 1..5, so '0' +
// tee is a single digit.
std::string ratingEntry(const CourseRecord& c, int tee, int sex) {
    std::string s = padRight(c.teeName(tee), 9);
    s += formatRating(c.rating(tee, sex));
    s += "/";
    s += FormatNumber(c.slope(tee, sex), "000");
    s += std::string(61, ' ');
    s += abbrevChar(c, tee);
    s += static_cast<char>('0' + tee);
    return s;
}

// Whole-number value of text as a spaces-ignoring numeric read: digits with an
// optional leading sign; 0 when there are none.
int wholeValue(std::string_view text) {
    // Spaces are skipped anywhere, and a single sign is allowed only before the first digit. Any
    // other character ends the read: "0 0 4 2" gives 42, "-12x5" gives -12, "abc" gives 0.
    std::string digits;
    bool negative = false, seenSign = false;
    for (char ch : text) {
        if (ch == ' ') continue;
        if ((ch == '-' || ch == '+') && !seenSign && digits.empty()) {
            seenSign = true;
            negative = ch == '-';
        } else if (ch >= '0' && ch <= '9') {
            digits += ch;
        } else {
            break;
        }
    }
    long v = 0;
    for (char ch : digits)
        v = std::min(v * 10 + (ch - '0'), 1000000L);
    return static_cast<int>(negative ? -v : v);
}

// For the numbers {3, 7} this builds 6 bytes holding 2, 3, 7. Numbers are expected to fit 16 bits
// (kMaxCourseNumber).
Bytes indexFileBytes(const std::vector<int>& numbers) {
    Bytes b((numbers.size() + 1) * kIndexRecord, 0);
    FieldWriter w(b);
    w.i16(0, static_cast<int16_t>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i)
        w.i16((i + 1) * kIndexRecord, static_cast<int16_t>(numbers[i]));
    return b;
}

} // namespace

std::string CourseLibrary::courseListEntry(std::string_view name, int number) {
    // Course 42 ends in "00042", the five characters courseNumberOfEntry reads back.
    return padRight(name, 75) + FormatNumber(number, "00000");
}

std::string CourseLibrary::awayCourseEntry(int kind) {
    std::string s;
    if (kind == 18)
        s = ".(Rating\\Slope)   18 Hole away course" + std::string(38, ' ');
    else if (kind == 9)
        s = ".(Rating\\Slope)   9 Hole away course" + std::string(38, ' ');
    else
        s = ".(Rating\\Slope)   Away course" + std::string(45, ' ');
    // The "00000" tail makes courseNumberOfEntry give 0 for the away entry.
    return padRight(s + "00000", kEntryWidth);
}

int CourseLibrary::LoadCourseList(int kind) {
    courseList_.clear();
    courseList_.push_back(awayCourseEntry(kind));
    RecordFile index;
    // When the index file cannot be opened, the list still holds the away entry, but 0 is
    // returned.
    if (!index.openForReading(indexFilePath(kind), kIndexRecord)) return 0;
    // The stored count is untrusted: never read past the entries the file holds.
    long long stored = FieldReader(index.read(1)).i16(0);
    // If the stored count is 50 but the file holds 4 records, 3 entries are read. A negative
    // count, or an empty file, reads none.
    long long count = std::clamp(stored, 0LL, std::max(0LL, index.recordCount() - 1));
    int courses = courseCount();
    Bytes buf;
    for (long long i = 1; i <= count; ++i) {
        index.read(i + 1, buf);
        int number = FieldReader(buf).i16(0);
        // There is no status check here, so a deleted course that a stale index still names is
        // listed.
        if (number < 1 || number > courses) continue; // names no course record
        courseList_.push_back(courseListEntry(peekCourse(number).CourseName, number));
    }
    return static_cast<int>(courseList_.size()) - 1;
}

int CourseLibrary::LoadTeeLists() {
    for (auto& list : teeLists_)
        list.clear();
    // The three lists grow together, so index i names the same tee in each.
    for (int tee = 1; tee <= kUsableTees; ++tee) {
        if (!current_.teeActive(tee)) continue;
        std::string names = padRight(current_.teeName(tee), 78);
        names += abbrevChar(current_, tee);
        names += static_cast<char>('0' + tee);
        teeLists_[0].push_back(names);
        teeLists_[1].push_back(ratingEntry(current_, tee, 0));
        teeLists_[2].push_back(ratingEntry(current_, tee, 1));
    }
    return static_cast<int>(teeLists_[0].size());
}

const std::vector<std::string>& CourseLibrary::teeList(int which) const {
    // An out-of-range which gets this static empty list, so the returned reference stays valid.
    static const std::vector<std::string> none;
    return which >= 0 && which < 3 ? teeLists_[static_cast<size_t>(which)] : none;
}

int CourseLibrary::courseNumberOfEntry(std::string_view entry) {
    return wholeValue(entry.size() > 5 ? entry.substr(entry.size() - 5) : entry);
}

int CourseLibrary::teeNumberOfEntry(std::string_view entry) {
    if (entry.empty()) return 0;
    char ch = entry.back();
    return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

std::vector<CourseRow> CourseLibrary::liveCourses() const {
    fillCache();
    std::vector<CourseRow> rows;
    for (size_t i = 0; i < cache_.size(); ++i) {
        const CourseRecord& c = cache_[i];
        if (c.CourseStatus == kCourseDeleted) continue;
        rows.push_back({static_cast<int>(i + 1), trim(c.CourseName), holesText(c.CourseHoles)});
    }
    // Holes compare as text, descending: "9F" > "9B" > "18". The exact-case name then orders names
    // that differ only in case.
    std::stable_sort(rows.begin(), rows.end(), [](const CourseRow& a, const CourseRow& b) {
        std::string ua = toUpper(a.name), ub = toUpper(b.name);
        if (ua != ub) return ua < ub;
        if (a.holes != b.holes) return a.holes > b.holes;
        if (a.name != b.name) return a.name < b.name;
        return a.number < b.number;
    });
    return rows;
}

bool CourseLibrary::RebuildIndexes() {
    std::vector<int> eighteen, nine, all;
    for (const CourseRow& row : liveCourses()) {
        int holes = peekCourse(row.number).CourseHoles;
        if (holes == 18) eighteen.push_back(row.number);
        // Courses with holes 0 go only into the all list. Each list keeps the liveCourses order.
        if (holes == 9 || holes == -9) nine.push_back(row.number);
        all.push_back(row.number);
    }
    FileSetReplacer files;
    for (auto [kind, numbers] :
         {std::pair{9, &nine}, std::pair{18, &eighteen}, std::pair{0, &all}}) {
        Bytes b = indexFileBytes(*numbers);
        files.file(indexFilePath(kind))
            .write(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    // Returns false when any of the three writes failed or the commit fails.
    return files.ok() && files.commit();
}

} // namespace bw
