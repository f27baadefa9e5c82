/*
 * Converts the report setup record between its fixed byte layout and its fields, and reads and
 * writes it as record 1 of a record file. The record holds kReportEntries entries of
 * ReportSetupEntry::kSize bytes each, followed by the extra courses and the margins flag from
 * offset 4680. decode and encode use the same offsets, so a change to one has to be matched in the
 * other.
 */
#include "reports/report_setup.h"

#include "common/text.h"

#include <algorithm>

namespace bw {

// Layout and HeaderLines each take 11 words, index 0 included, although the forms use only indexes
// 1 and up.
ReportSetupEntry ReportSetupEntry::decode(const uint8_t* p, size_t size) {
    FieldReader r(p, size);
    ReportSetupEntry e;
    e.SetupDone = r.i16(0);
    for (size_t i = 0; i < 11; ++i)
        e.Layout[i] = r.i16(2 + 2 * i);
    for (size_t i = 0; i < 11; ++i)
        e.HeaderLines[i] = r.i16(24 + 2 * i);
    e.Title = r.text(46, 30);
    for (size_t i = 0; i < 3; ++i)
        e.StyleFlags[i] = r.i16(76 + 2 * i);
    for (size_t i = 0; i < 20; ++i)
        e.Options[i] = r.i16(82 + 2 * i);
    e.ReportDate = r.text(122, 8);
    e.FontName = r.text(130, 30);
    e.FontStyle = r.text(160, 12);
    e.FontSize = r.i16(172);
    e.Landscape = r.i16(174);
    e.AlignX = r.i16(176);
    e.AlignY = r.i16(178);
    return e;
}

void ReportSetupEntry::encode(uint8_t* p) const {
    // Encoding into a zeroed buffer first means any byte no field covers is written as zero.
    Bytes b(kSize, 0);
    FieldWriter w(b);
    w.i16(0, SetupDone);
    for (size_t i = 0; i < 11; ++i)
        w.i16(2 + 2 * i, Layout[i]);
    for (size_t i = 0; i < 11; ++i)
        w.i16(24 + 2 * i, HeaderLines[i]);
    w.text(46, 30, Title);
    for (size_t i = 0; i < 3; ++i)
        w.i16(76 + 2 * i, StyleFlags[i]);
    for (size_t i = 0; i < 20; ++i)
        w.i16(82 + 2 * i, Options[i]);
    w.text(122, 8, ReportDate);
    w.text(130, 30, FontName);
    w.text(160, 12, FontStyle);
    w.i16(172, FontSize);
    w.i16(174, Landscape);
    w.i16(176, AlignX);
    w.i16(178, AlignY);
    std::copy(b.begin(), b.end(), p);
}

ReportSetupEntry& ReportSetupRecord::entry(int report) {
    // A report number outside the array falls back to entry 0.
    return Reports[report >= 0 && report < kReportEntries ? static_cast<size_t>(report) : 0];
}

const ReportSetupEntry& ReportSetupRecord::entry(int report) const {
    return Reports[report >= 0 && report < kReportEntries ? static_cast<size_t>(report) : 0];
}

bool ReportSetupRecord::hasCourse2() const {
    return !trim(storedText(Course2)).empty();
}
bool ReportSetupRecord::hasCourse3() const {
    return !trim(storedText(Course3)).empty();
}

ReportSetupRecord ReportSetupRecord::decode(const Bytes& b) {
    ReportSetupRecord rec;
    Bytes full = b;
    // Short input is padded with zeros, so an empty buffer decodes as all-zero fields.
    full.resize(kSize, 0);
    for (size_t i = 0; i < kReportEntries; ++i)
        rec.Reports[i] = ReportSetupEntry::decode(full.data() + ReportSetupEntry::kSize * i,
                                                  ReportSetupEntry::kSize);
    FieldReader r(full);
    for (size_t i = 0; i < 4; ++i)
        rec.Reserved[i] = r.u8(4680 + i);
    rec.Course2 = r.text(4684, 25);
    // The slopes sit at odd offsets, straight after the 25-byte course names.
    rec.MSlope2 = r.i16(4709);
    rec.LSlope2 = r.i16(4711);
    rec.Course3 = r.text(4713, 25);
    rec.MSlope3 = r.i16(4738);
    rec.LSlope3 = r.i16(4740);
    rec.ExtendedMarginsOff = r.i16(4742);
    return rec;
}

Bytes ReportSetupRecord::encode() const {
    Bytes b(kSize, 0);
    for (size_t i = 0; i < kReportEntries; ++i)
        Reports[i].encode(b.data() + ReportSetupEntry::kSize * i);
    FieldWriter w(b);
    for (size_t i = 0; i < 4; ++i)
        w.u8(4680 + i, Reserved[i]);
    w.text(4684, 25, Course2);
    w.i16(4709, MSlope2);
    w.i16(4711, LSlope2);
    w.text(4713, 25, Course3);
    w.i16(4738, MSlope3);
    w.i16(4740, LSlope3);
    w.i16(4742, ExtendedMarginsOff);
    return b;
}

std::string storedText(const std::string& field) {
    std::string s = field;
    // Fixed-width text fields may hold NUL padding; turning it into spaces lets trim remove it.
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

ReportSetupRecord readReportSetup(const RecordFile& file) {
    Bytes b(ReportSetupRecord::kSize, 0);
    // When the file is not open, the zero buffer is decoded as it is.
    if (file.isOpen()) file.read(1, b);
    return ReportSetupRecord::decode(b);
}

bool writeReportSetup(RecordFile& file, const ReportSetupRecord& record) {
    // A file that is not open gives false and nothing is written.
    return file.isOpen() && file.write(1, record.encode());
}

} // namespace bw
