/*
 * Holds the open course file, the working copy current_, the selected course and tee, and a lazily
 * filled cache of every record for read-only lookups. Course numbers 1..courseCount() are file
 * records. Number 0 is an 18-hole away course, -1 a 9-hole one, and any other number the invalid
 * course, each answered by the prebuilt pseudo_ records. writeCourse keeps the cache in step with
 * each write. If the indexes cannot be rebuilt, writeCourseAndIndexes puts the old record back or
 * truncates an appended one. Opening or closing the file empties the cache.
 */
#include "courses/course_library.h"

#include "common/routines.h"
#include "common/text.h"

#include <utility>

namespace bw {

CourseLibrary::CourseLibrary(std::string dataFolder, std::string productCode)
    : dataFolder_(std::move(dataFolder)), code_(std::move(productCode)) {
    selection_.ProductCode = code_;
    // The three pseudo records are built without a guid argument, once at construction; LoadCourse
    // builds a fresh one with a new identifier instead.
    pseudo_ = {pseudoCourse(0), pseudoCourse(-1), pseudoCourse(1)};
}

std::string CourseLibrary::courseFilePath() const {
    // The parts are joined directly, so dataFolder_ must end with its separator; the product code
    // "AB" gives "<folder>ABcrs.dat".
    return dataFolder_ + code_ + "crs.dat";
}

std::string CourseLibrary::indexFilePath(int kind) const {
    // Kinds 18 and 9 name their own index, and any other kind gives ALLCRS; kind 9 with code "AB"
    // gives "9CRSAB.INX".
    const char* stem = kind == 18 ? "18CRS" : kind == 9 ? "9CRS" : "ALLCRS";
    return dataFolder_ + stem + code_ + ".INX";
}

bool CourseLibrary::OpenCourseFile() {
    cacheValid_ = false;
    cache_.clear();
    return file_.open(courseFilePath(), CourseRecord::kSize, true);
}

void CourseLibrary::CloseCourseFile() {
    file_.close();
    cacheValid_ = false;
    cache_.clear();
}

bool CourseLibrary::isOpen() const {
    return file_.isOpen();
}

int CourseLibrary::courseCount() const {
    long long n = file_.recordCount();
    // Records beyond kMaxCourseNumber are never counted, so no number reaches them.
    return n > kMaxCourseNumber ? kMaxCourseNumber : static_cast<int>(n);
}

void CourseLibrary::ClearCourse() {
    current_.clearAsNewCourse(NewGuidText());
}

CourseRecord CourseLibrary::pseudoCourse(int course, const std::string& guid) {
    CourseRecord c;
    c.clearAsNewCourse(guid);
    // Number 0 gives the 18-hole away course, -1 the 9-hole one, and anything else the invalid
    // course; in each case only tee 1 is made active.
    if (course == 0 || course == -1) {
        c.CourseName = padRight("(Away course)", CourseWidths::CourseName);
        c.CourseHoles = course == 0 ? 18 : 9;
    } else {
        c.CourseName = padRight("**Invalid Course**", CourseWidths::CourseName);
        c.CourseHoles = 18;
    }
    c.setTeeActive(1, 255);
    c.setTeeName(1, "R\\S");
    c.setTeeAbbrev(1, "\\");
    return c;
}

void CourseLibrary::LoadCourse() {
    // An out-of-range tee falls back to 1 before the course number is checked.
    if (selection_.Tee < 1 || selection_.Tee > kUsableTees) selection_.Tee = 1;
    int course = selection_.Course;
    // Any number outside the file, including 0 and -1, loads a pseudo course and resets the
    // selection to course 0, tee 1, so a -1 selection ends up as 0.
    if (course <= 0 || course > courseCount()) {
        current_ = pseudoCourse(course, NewGuidText());
        selection_.Course = 0;
        selection_.Tee = 1;
        return;
    }
    // A deleted course still loads, so scores on it keep their name and tees.
    current_ = CourseRecord::decode(file_.read(course));
}

void CourseLibrary::LoadCourse(int course, int tee) {
    selection_.Course = course;
    selection_.Tee = tee;
    LoadCourse();
}

void CourseLibrary::fillCache() const {
    // Once filled, the cache holds every counted record until open, close or a failed
    // writeCourseAndIndexes clears it; writeCourse patches it in place.
    if (cacheValid_) return;
    int n = courseCount();
    cache_.clear();
    cache_.reserve(static_cast<size_t>(n));
    Bytes buf;
    for (int i = 1; i <= n; ++i) {
        file_.read(i, buf);
        cache_.push_back(CourseRecord::decode(buf));
    }
    cacheValid_ = true;
}

const CourseRecord& CourseLibrary::peekCourse(int course) const {
    fillCache();
    // Numbers outside the cache that are not 0 or -1 get the invalid-course record.
    if (course >= 1 && static_cast<size_t>(course) <= cache_.size())
        return cache_[static_cast<size_t>(course - 1)];
    if (course == 0) return pseudo_[0];
    if (course == -1) return pseudo_[1];
    return pseudo_[2];
}

RatingSlope CourseLibrary::ratingSlope(int course, int tee, int sex) const {
    // An unknown sex gives an empty RatingSlope, and a bad tee is read as tee 1.
    if (sex != 0 && sex != 1) return {};
    if (tee < 1 || tee > kUsableTees) tee = 1;
    const CourseRecord& c = peekCourse(course);
    return {c.rating(tee, sex), c.slope(tee, sex)};
}

bool CourseLibrary::writeCourse(int number, const CourseRecord& course) {
    int count = courseCount();
    // Number count + 1 appends; any number further out, or above kMaxCourseNumber, is refused.
    if (number < 1 || number > count + 1 || number > kMaxCourseNumber) return false;
    if (!file_.write(number, course.encode())) return false;
    if (cacheValid_) {
        size_t i = static_cast<size_t>(number - 1);
        // A write beyond the cached range cannot be placed in the cache, so the cache is marked
        // stale instead.
        if (i < cache_.size())
            cache_[i] = course;
        else if (i == cache_.size())
            cache_.push_back(course);
        else
            cacheValid_ = false;
    }
    return true;
}

int CourseLibrary::appendCourse(const CourseRecord& course) {
    if (!file_.isOpen()) return 0;
    int number = courseCount() + 1;
    return writeCourse(number, course) ? number : 0;
}

bool CourseLibrary::deleteCourse(int number) {
    if (number < 1 || number > courseCount()) return false;
    CourseRecord c = CourseRecord::decode(file_.read(number));
    // Deleting only changes the status; the record keeps its number and contents, and LoadCourse
    // still loads it.
    c.CourseStatus = kCourseDeleted;
    return writeCourse(number, c);
}

bool CourseLibrary::writeCourseAndIndexes(int number, const CourseRecord& course) {
    const int count = courseCount();
    // The old bytes are read before the write so that a failed index rebuild can put them back; a
    // new course has none.
    const Bytes old = number <= count ? file_.read(number) : Bytes{};
    if (!writeCourse(number, course)) return false;
    if (RebuildIndexes()) return true;
    // An overwritten record gets its old bytes back; an appended one is cut off by truncating the
    // file to count records, for example 12 * kSize bytes. The cache was already updated by
    // writeCourse, so it is marked stale.
    if (number <= count)
        file_.write(number, old);
    else
        file_.truncate(static_cast<long long>(count) * static_cast<long long>(CourseRecord::kSize));
    cacheValid_ = false;
    return false;
}

bool CourseLibrary::deleteCourseAndIndexes(int number) {
    if (number < 1 || number > courseCount()) return false;
    CourseRecord c = CourseRecord::decode(file_.read(number));
    c.CourseStatus = kCourseDeleted;
    return writeCourseAndIndexes(number, c);
}

std::string CourseLibrary::holesText(int courseHoles) {
    // Any value other than 9 and -9 reads as 18, the same rule courseFields uses.
    if (courseHoles == 9) return "9F";
    if (courseHoles == -9) return "9B";
    return "18";
}

} // namespace bw
