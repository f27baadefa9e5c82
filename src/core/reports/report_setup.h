// REPORTS.CFG: one record holding the setup of every standard report, the extra
// courses of the group handicap sheet and the extended-margins flag.
#pragma once
#include "common/bytes.h"
#include "common/dates.h"
#include "common/files.h"

#include <array>
#include <cstdint>
#include <string>

namespace bw {

constexpr int kReportEntries = 26; // entry n belongs to report number n (0..25)
constexpr int kPageCounter = 0;    // Layout indexes
constexpr int kPageLength = 1;
constexpr int kPageWidth = 2;
constexpr int kTopMargin = 3;
constexpr int kBottomMargin = 4;
constexpr int kLeftMargin = 5;

// HeaderLines indexes.
enum HeaderElement : int {
    HeaderName = 1,
    HeaderAddress1 = 2,
    HeaderAddress2 = 3,
    HeaderAddress3 = 4,
    HeaderPhone = 5,
    HeaderBlankLine = 6,
    HeaderTitle = 7,
    HeaderDottedLine = 8,
    HeaderPageNumber = 9,
    HeaderReportDate = 10,
};

struct ReportSetupEntry {
    static constexpr size_t kSize = 180;

    int16_t SetupDone = 0;
    std::array<int16_t, 11> Layout{};
    std::array<int16_t, 11> HeaderLines{};
    std::string Title; // text 30
    std::array<int16_t, 3> StyleFlags{};
    std::array<int16_t, 20> Options{};
    std::string ReportDate; // text 8, "mm/dd/yy"
    std::string FontName;   // text 30
    std::string FontStyle;  // text 12
    int16_t FontSize = 0;
    int16_t Landscape = 0;
    int16_t AlignX = 0;
    int16_t AlignY = 0;

    bool isSetUp() const { return SetupDone == 1; }
    bool doubleSpace() const { return StyleFlags[1] != 0; }
    int16_t option(int i) const { return i >= 0 && i < 20 ? Options[static_cast<size_t>(i)] : 0; }

    static ReportSetupEntry decode(const uint8_t* p, size_t size);
    void encode(uint8_t* p) const;
};

struct ReportSetupRecord {
    static constexpr size_t kSize = 4744;

    std::array<ReportSetupEntry, kReportEntries> Reports{};
    std::array<uint8_t, 4> Reserved{}; // kept as read
    std::string Course2;               // text 25
    int16_t MSlope2 = 0, LSlope2 = 0;
    std::string Course3; // text 25
    int16_t MSlope3 = 0, LSlope3 = 0;
    int16_t ExtendedMarginsOff = 0; // 0 = legal paper, 10 = letter paper

    // The entry of a report number; numbers outside 0..25 give entry 0.
    ReportSetupEntry& entry(int report);
    const ReportSetupEntry& entry(int report) const;
    bool hasCourse2() const;
    bool hasCourse3() const;

    static ReportSetupRecord decode(const Bytes& b);
    Bytes encode() const;
};

// A stored fixed-width text as shown: NUL bytes (a new file) read as blanks.
std::string storedText(const std::string& field);

// Record 1 of REPORTS.CFG; an empty file reads as all zero bytes.
ReportSetupRecord readReportSetup(const RecordFile& file);
bool writeReportSetup(RecordFile& file, const ReportSetupRecord& record);

} // namespace bw
