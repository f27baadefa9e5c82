// Byte offsets of the roster, system and course records, written out as plain
// constants so the floor routines reach each field with one memcpy and never go
// through the engine's decode or encode. Records are little-endian and packed; a
// record n (1-based) of a file lies at (n - 1) * its size.
#pragma once
#include <cstddef>

namespace bw::floors {

// name.bw5: one header record.
namespace header {
constexpr size_t kSize = 967;
constexpr size_t OrgName = 2, OrgNameWidth = 40;
constexpr size_t RecalcNeeded = 153;     // u8
constexpr size_t OptionFlags = 154;      // i32
constexpr size_t HomeCourse = 214;       // i16
constexpr size_t HomeTee = 216;          // i16[2]
constexpr size_t LastRevisionDate = 220; // f64
constexpr size_t PreviousRevisionDate = 228;
constexpr size_t SeasonStartDate = 236;
constexpr size_t HandicapMode = 252; // u8
constexpr size_t SortColumn = 409;   // i16[3]
constexpr size_t SortHow = 415;      // i16[3]
} // namespace header

// name.bwg: golfer slot n is record n.
namespace golfer {
constexpr size_t kSize = 2804;
constexpr size_t RecordNumber = 0; // i16, > 0 when the slot is in use
constexpr size_t PrintFlag = 2;    // u8
constexpr size_t IDNum = 4;        // i32
constexpr size_t FirstName = 8, FirstNameWidth = 11;
constexpr size_t LastName = 19, LastNameWidth = 16;
constexpr size_t Sex = 35; // u8
constexpr size_t HomeAddress = 36, AddressWidth = 30;
constexpr size_t HomePhone = 276, WorkPhone = 296, PhoneWidth = 20;
constexpr size_t Email = 336, EmailWidth = 60;
constexpr size_t GroupText = 396, GroupTextWidth = 20;
constexpr size_t Flight = 416;      // 1 byte of text
constexpr size_t GroupNumber = 417; // u8
constexpr size_t Index = 418;       // f32
constexpr size_t IndexScreen = 422, IndexScreenWidth = 5;
constexpr size_t Handicap = 427; // f32
constexpr size_t HandicapScreen = 431, HandicapScreenWidth = 6;
constexpr size_t IndexChanged = 437; // u8
constexpr size_t TotalScores = 455, SeasonScores = 457, NewScores = 459, PreviousScores = 461;
constexpr size_t GolferGuid = 857, GolferGuidWidth = 32;
// Every text field as (offset, width): a new record holds spaces there, zeros elsewhere.
constexpr size_t kTexts[][2] = {{8, 11},    {19, 16},  {36, 240}, {276, 60},  {336, 60},
                                {396, 21},  {422, 5},  {431, 6},  {463, 90},  {625, 30},
                                {655, 200}, {857, 32}, {889, 12}, {902, 1902}};
} // namespace golfer

// name.bws: score record n belongs to golfer slot n; 300 entries of 49 bytes.
namespace score {
constexpr size_t kEntrySize = 49;
constexpr int kEntries = 300;
constexpr size_t kSize = kEntrySize * kEntries; // 14700
constexpr size_t CourseNumber = 0;              // i16
constexpr size_t TeeNumber = 2;                 // u8
constexpr size_t Rating = 3;                    // f32
constexpr size_t Slope = 7;                     // u8
constexpr size_t ScoreDate = 8;                 // f64 day count
constexpr size_t HoleScores = 16;               // u8[18]
constexpr size_t GrossScore = 34;               // u8
constexpr size_t AdjustedScore = 35;            // u8
constexpr size_t ScoreFlags = 36;               // u8
constexpr size_t ScoreHandicap = 37;            // i16
constexpr unsigned char Used = 1;
constexpr unsigned char Tournament = 2, Combined = 4, Away = 8, Internet = 16, Penalty = 32;
} // namespace score

// BWSYSTEM.FIL in the program folder.
namespace system {
constexpr size_t kSize = 193;
constexpr size_t MainView = 130, MainViewWidth = 60;
} // namespace system

// BWcrs.dat in the data folder: course n is record n.
namespace course {
constexpr size_t kSize = 3226;
constexpr size_t CourseName = 4, CourseNameWidth = 30;
constexpr size_t TeeName = 168, TeeNameWidth = 7; // per tee 1..6
constexpr size_t TeeAbbrev = 210;                 // one byte per tee 1..6
constexpr size_t TeeRating = 216;                 // f32, (tee t, sex s) at (t - 1) + 6 * s
constexpr size_t TeeSlope = 264;                  // i16, same order
} // namespace course

} // namespace bw::floors
