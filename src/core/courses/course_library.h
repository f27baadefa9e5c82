// The course library: the course file, its three index files, one working copy of
// a course and the current selection. Every roster shares it.
#pragma once
#include "common/files.h"
#include "courses/course_record.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct CourseSelection {
    std::string ProductCode = "BW";
    int Course = 0;
    int Tee = 1;
};

// Rating and slope of one tee for one sex.
struct RatingSlope {
    float rating = 0;
    int slope = 113;
};

// One live course as the library list shows it.
struct CourseRow {
    int number = 0;
    std::string name;  // trimmed
    std::string holes; // "18", "9F" or "9B"
};

class CourseLibrary {
  public:
    // dataFolder ends in "/"; file names are built from the product code.
    explicit CourseLibrary(std::string dataFolder, std::string productCode = "BW");

    std::string courseFilePath() const; // DataFolder + code + "crs.dat"
    std::string
    indexFilePath(int kind) const; // 18 -> "18CRS", 9 -> "9CRS", else "ALLCRS"; + code + ".INX"

    // Opens the course file, creating it when absent.
    bool OpenCourseFile();
    void CloseCourseFile();
    bool isOpen() const;
    int courseCount() const; // records in the course file

    CourseSelection& selection() { return selection_; }
    const CourseSelection& selection() const { return selection_; }
    CourseRecord& current() { return current_; }
    const CourseRecord& current() const { return current_; }

    void ClearCourse();
    // Loads selection's course into the working copy (pseudo-course for numbers
    // outside the file; tee numbers outside 1..5 become 1).
    void LoadCourse();
    void LoadCourse(int course, int tee);

    // A course as LoadCourse would give it, without touching the working copy or the
    // selection. Served from a cache that writes through this object keep current,
    // so a run that reads the course of every score does not re-read the file. The
    // reference stays valid until the next write or OpenCourseFile.
    const CourseRecord& peekCourse(int course) const;
    RatingSlope ratingSlope(int course, int tee, int sex) const;

    // Writing: the working copy at an existing number, or appended after the last
    // record (returns the new number, 0 on failure). writeCourse takes 1 .. count + 1;
    // numbers must fit the index files' 16-bit entries (at most kMaxCourseNumber).
    bool writeCourse(int number, const CourseRecord& course);
    int appendCourse(const CourseRecord& course);
    // Marks a course deleted (status 0); its record and number stay.
    bool deleteCourse(int number);
    // Forgets the cached courses (after the file was changed by someone else).
    void invalidateCache() const { cacheValid_ = false; }
    static constexpr int kMaxCourseNumber = 32767;

    // kind 18, 9 or anything else for all; returns the count of listed courses. Entry 0
    // is the away course. The stored count is clamped to the entries the index file
    // holds, and entries naming no course record are left out. The working copy is
    // not touched.
    int LoadCourseList(int kind);
    const std::vector<std::string>& courseList() const { return courseList_; }
    // Fills the three tee lists from the working copy; returns the active tee count.
    int LoadTeeLists();
    // which: 0 names only, 1 men's rating/slope, 2 ladies' rating/slope.
    const std::vector<std::string>& teeList(int which) const;

    // The live courses (status not 0) sorted by name ascending (without regard to
    // case), then by holes text descending ("9F", "9B", "18"), then by number.
    std::vector<CourseRow> liveCourses() const;
    // Rewrites the three index files from liveCourses(), as whole new files that
    // replace the old ones together (all three or none). The library window runs it
    // when it closes.
    bool RebuildIndexes();
    // writeCourse (number count + 1 appends) and RebuildIndexes as one change: when
    // the index files cannot be written, the course record is put back as it was
    // (an appended one is cut off again) and false is returned.
    bool writeCourseAndIndexes(int number, const CourseRecord& course);
    // deleteCourse the same way.
    bool deleteCourseAndIndexes(int number);

    // Pick list texts (80 characters).
    static std::string courseListEntry(std::string_view name, int number);
    static std::string awayCourseEntry(int kind);

    // The course number of a course list entry (its last five characters) and the
    // tee number of a tee list entry (its last character).
    static int courseNumberOfEntry(std::string_view entry);
    static int teeNumberOfEntry(std::string_view entry);
    // "9F" for 9, "9B" for -9, "18" for anything else.
    static std::string holesText(int courseHoles);
    // The pseudo-course LoadCourse gives for a number outside the file.
    static CourseRecord pseudoCourse(int course, const std::string& guid = "");

  private:
    std::string dataFolder_;
    std::string code_;
    RecordFile file_;
    CourseSelection selection_;
    CourseRecord current_;
    std::vector<std::string> courseList_;
    std::array<std::vector<std::string>, 3> teeLists_;
    mutable std::vector<CourseRecord> cache_;
    mutable bool cacheValid_ = false;
    std::array<CourseRecord, 3> pseudo_; // away 18, away 9, invalid

    void fillCache() const;
};

} // namespace bw
