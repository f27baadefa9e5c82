// A roster as the floor routines see it: the header's bytes, the golfer file read
// whole, the score file open for pread/pwrite, and the course library's names,
// tees and ratings. Fields are read at their offsets when asked for.
#pragma once
#include "floor_io.h"
#include "floor_layout.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw::floors {

struct Courses {
    std::string bytes; // the course file, record n at (n - 1) * course::kSize
    int count() const { return static_cast<int>(bytes.size() / course::kSize); }
    // The name and a tee's abbreviation as the score export shows them (tees outside
    // 1..5 count as tee 1; course 0 and -1 are the away course, others beyond the
    // library "**Invalid Course**").
    std::string_view name(int number) const;
    std::string_view teeAbbrev(int number, int tee) const;
    std::string_view teeName(int number, int tee) const;
};

struct Roster {
    std::string home; // the program folder, ending in "/"
    std::string data; // home + "bwdata/"
    std::string name;
    uint8_t header[header::kSize] = {};
    // The first kKept bytes of every golfer record (all the fields a floor reads),
    // read block by block: a whole 10,000-golfer file would be 28 MB held at once.
    static constexpr size_t kKept = golfer::PreviousScores + 2;
    static constexpr int kBlock = 64; // golfer records read in one pread
    std::unique_ptr<uint8_t[]> golfers;
    int slots = 0;
    Fd headerFile, golferFile, scoreFile;
    Courses courses;

    // Opens name's files (for writing when writable) and reads the header, and the
    // golfer file and course library when asked. False when a file cannot be opened.
    bool open(const std::string& homeFolder, const std::string& rosterName, bool writable,
              bool readGolfers = true, bool readCourses = false);

    int slotCount() const { return slots; }
    // The kept bytes of a golfer record: offsets below kKept only.
    const uint8_t* golferAt(int slot) const {
        return golfers.get() + static_cast<size_t>(slot - 1) * kKept;
    }
    static bool inUse(const uint8_t* g) { return i16(g + golfer::RecordNumber) > 0; }
    // The score count, clamped to 0..300 as the engine reads it.
    static int scoreCount(const uint8_t* g);
    // Reads the first count entries of slot's score record into the start of out
    // (which only grows, so a buffer used for every golfer is filled once).
    bool readScores(int slot, int count, std::string& out) const;
    std::string path(const char* extension) const { return data + name + extension; }
};

// Slots in use in the main grid's order under the default view: slot order, then a
// stable sort by the header's three sort keys. Keys on the default view's columns
// only (1 Print?, 2 ID#, 3 Name, 4 Index, 5 Hcp, 6/7 phones, 8..10 score counts,
// 11 Group); empty cells first, numbers as numbers, texts in lower case.
std::vector<int> gridOrder(const Roster& r);

// True when BWSYSTEM.FIL names no view or the default view.
bool mainViewIsDefault(const std::string& home);

} // namespace bw::floors
