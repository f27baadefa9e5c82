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

class CourseLibrary {
public:
    // dataFolder ends in "/"; file names are built from the product code.
    explicit CourseLibrary(std::string dataFolder, std::string productCode = "BW");

    std::string courseFilePath() const;      // DataFolder + code + "crs.dat"
    std::string indexFilePath(int kind) const; // 18 -> "18CRS", 9 -> "9CRS", else "ALLCRS"; + code + ".INX"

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
    // so a run that reads the course of every score does not re-read the file.
    const CourseRecord& peekCourse(int course) const;
    RatingSlope ratingSlope(int course, int tee, int sex) const;

    // Writing: the working copy at an existing number, or appended after the last
    // record (returns the new number, 0 on failure).
    bool writeCourse(int number, const CourseRecord& course);
    int appendCourse(const CourseRecord& course);

    // kind 18, 9 or anything else for all; returns the count of index entries.
    int LoadCourseList(int kind);
    const std::vector<std::string>& courseList() const { return courseList_; }
    // Fills the three tee lists from the working copy; returns the active tee count.
    int LoadTeeLists();
    // which: 0 names only, 1 men's rating/slope, 2 ladies' rating/slope.
    const std::vector<std::string>& teeList(int which) const;

    // Rewrites the three index files from the live courses, sorted by name and
    // then by holes text descending.
    bool RebuildIndexes();

    // The course number of a course list entry (its last five characters) and the
    // tee number of a tee list entry (its last character).
    static int courseNumberOfEntry(std::string_view entry);
    static int teeNumberOfEntry(std::string_view entry);
    // "18", "9F" or "9B".
    static std::string holesText(int courseHoles);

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
};

} // namespace bw
