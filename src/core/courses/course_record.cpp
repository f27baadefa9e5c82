/*
 * Converts a course between its fixed binary record and CourseRecord, and gives bounds-checked
 * access to its per-tee arrays. decode reads each field at its CourseOffsets position and
 * CourseWidths width; encode writes the same fields into a zero-filled kSize buffer. A field added
 * to one must be added to the other at the same offset. Element accessors map (tee, index) to the
 * stored position through cell, and get/put turn any bad position into a zero read or an ignored
 * write. clearAsNewCourse builds a blank course through the same setters.
 */
#include "courses/course_record.h"

#include "common/text.h"

namespace bw {
namespace {

namespace O = CourseOffsets;
namespace W = CourseWidths;

bool teeOk(int tee) {
    // This accepts all six slots, including slot 6, which no list offers.
    return tee >= 1 && tee <= kTeeSlots;
}

// Position of (tee, j) in a (6 x n) array, or -1 when either index is out of range.
int cell(int tee, int j, int n) {
    // Tee varies fastest. Tee 2, hole 3 with n = 18 gives 1 + 6 * 2 = 13. Tee 5, sex 1 with n = 2
    // gives 4 + 6 = 10.
    if (!teeOk(tee) || j < 1 || j > n) return -1;
    return (tee - 1) + kTeeSlots * (j - 1);
}

template <typename T, size_t N> T get(const std::array<T, N>& a, int pos) {
    // The -1 from cell also lands here, so any bad index reads T{}, which is 0 or 0.0f.
    return pos >= 0 && static_cast<size_t>(pos) < N ? a[static_cast<size_t>(pos)] : T{};
}

template <typename T, size_t N> void put(std::array<T, N>& a, int pos, T v) {
    if (pos >= 0 && static_cast<size_t>(pos) < N) a[static_cast<size_t>(pos)] = v;
}

// Values are 2 bytes each and consecutive. Yardage's 108 values fill 288..503, and YardOut starts
// at 504.
template <size_t N> void readI16s(const FieldReader& r, size_t off, std::array<int16_t, N>& a) {
    for (size_t i = 0; i < N; ++i)
        a[i] = r.i16(off + 2 * i);
}

template <size_t N> void writeI16s(FieldWriter& w, size_t off, const std::array<int16_t, N>& a) {
    for (size_t i = 0; i < N; ++i)
        w.i16(off + 2 * i, a[i]);
}

} // namespace

float CourseRecord::rating(int tee, int sex) const {
    // Sex 0 or 1 becomes column 1 or 2. Any other sex reads 0.
    return get(TeeRating, cell(tee, sex + 1, 2));
}
int16_t CourseRecord::slope(int tee, int sex) const {
    return get(TeeSlope, cell(tee, sex + 1, 2));
}
void CourseRecord::setRating(int tee, int sex, float v) {
    put(TeeRating, cell(tee, sex + 1, 2), v);
}
void CourseRecord::setSlope(int tee, int sex, int16_t v) {
    put(TeeSlope, cell(tee, sex + 1, 2), v);
}

int16_t CourseRecord::yardage(int tee, int hole) const {
    return get(Yardage, cell(tee, hole, 18));
}
int16_t CourseRecord::par(int tee, int hole) const {
    return get(Par, cell(tee, hole, 18));
}
int16_t CourseRecord::holeHandicap(int tee, int hole) const {
    return get(HoleHandicap, cell(tee, hole, 18));
}
// k is the hole handicap rank, not a hole. The value read is the hole holding that rank.
int16_t CourseRecord::strokeOrder(int tee, int k) const {
    return get(StrokeOrder, cell(tee, k, 18));
}
void CourseRecord::setYardage(int tee, int hole, int16_t v) {
    put(Yardage, cell(tee, hole, 18), v);
}
void CourseRecord::setPar(int tee, int hole, int16_t v) {
    put(Par, cell(tee, hole, 18), v);
}
void CourseRecord::setHoleHandicap(int tee, int hole, int16_t v) {
    put(HoleHandicap, cell(tee, hole, 18), v);
}
void CourseRecord::setStrokeOrder(int tee, int k, int16_t v) {
    put(StrokeOrder, cell(tee, k, 18), v);
}

bool CourseRecord::teeActive(int tee) const {
    // Any nonzero byte counts as active. A tee outside 1..6 reads as inactive.
    return get(TeeActive, tee - 1) != 0;
}
void CourseRecord::setTeeActive(int tee, uint8_t v) {
    if (teeOk(tee)) TeeActive[static_cast<size_t>(tee - 1)] = v;
}

std::string CourseRecord::teeName(int tee) const {
    // The stored text is returned at full width, trailing spaces included.
    return teeOk(tee) ? TeeName[static_cast<size_t>(tee - 1)] : std::string();
}
std::string CourseRecord::teeAbbrev(int tee) const {
    return teeOk(tee) ? TeeAbbrev[static_cast<size_t>(tee - 1)] : std::string();
}
void CourseRecord::setTeeName(int tee, const std::string& name) {
    // The name is stored at the 7-character width, which keeps encode's fixed layout.
    if (teeOk(tee)) TeeName[static_cast<size_t>(tee - 1)] = padRight(name, W::TeeName);
}
void CourseRecord::setTeeAbbrev(int tee, const std::string& abbrev) {
    if (teeOk(tee)) TeeAbbrev[static_cast<size_t>(tee - 1)] = padRight(abbrev, W::TeeAbbrev);
}

int16_t CourseRecord::yardOut(int tee) const {
    return get(YardOut, tee - 1);
}
int16_t CourseRecord::yardIn(int tee) const {
    return get(YardIn, tee - 1);
}
int16_t CourseRecord::yardTotal(int tee) const {
    return get(YardTotal, tee - 1);
}
int16_t CourseRecord::parOut(int tee) const {
    return get(ParOut, tee - 1);
}
int16_t CourseRecord::parIn(int tee) const {
    return get(ParIn, tee - 1);
}
int16_t CourseRecord::parTotal(int tee) const {
    return get(ParTotal, tee - 1);
}

// The totals are stored as given; nothing here sums them from the holes. A bad tee leaves every
// field unchanged.
void CourseRecord::setTotals(int tee, int16_t yardOut, int16_t yardIn, int16_t yardTotal,
                             int16_t parOut, int16_t parIn, int16_t parTotal) {
    if (!teeOk(tee)) return;
    size_t i = static_cast<size_t>(tee - 1);
    YardOut[i] = yardOut;
    YardIn[i] = yardIn;
    YardTotal[i] = yardTotal;
    ParOut[i] = parOut;
    ParIn[i] = parIn;
    ParTotal[i] = parTotal;
}

void CourseRecord::clearAsNewCourse(const std::string& guid) {
    *this = CourseRecord{};
    CourseStatus = kCourseLive;
    CourseHoles = 0;
    // The texts are filled to full width so that an encode followed by a decode returns the same
    // values.
    CourseName = padRight("", W::CourseName);
    Address1 = padRight("", W::Address1);
    Address2 = padRight("", W::Address2);
    City = padRight("", W::City);
    State = padRight("", W::State);
    ZipCode = padRight("", W::ZipCode);
    GolfPro = padRight("", W::GolfPro);
    Phone = padRight("", W::Phone);
    for (int t = 1; t <= kTeeSlots; ++t) {
        setTeeName(t, "NoName");
        setTeeAbbrev(t, "");
        for (int sex = 0; sex < 2; ++sex)
            setSlope(t, sex, 113);
    }
    FormatMark = kCourseFormatMark;
    CourseGuid = padRight(guid, W::CourseGuid);
    Reserved4 = padRight("", W::Reserved4);
}

CourseRecord CourseRecord::decode(const Bytes& b) {
    FieldReader r(b);
    CourseRecord c;
    c.CourseStatus = r.i16(O::CourseStatus);
    c.CourseHoles = r.i16(O::CourseHoles);
    c.CourseName = r.text(O::CourseName, W::CourseName);
    c.Address1 = r.text(O::Address1, W::Address1);
    c.Address2 = r.text(O::Address2, W::Address2);
    c.City = r.text(O::City, W::City);
    c.State = r.text(O::State, W::State);
    c.ZipCode = r.text(O::ZipCode, W::ZipCode);
    c.GolfPro = r.text(O::GolfPro, W::GolfPro);
    c.Phone = r.text(O::Phone, W::Phone);
    for (size_t i = 0; i < 6; ++i)
        c.TeeActive[i] = r.u8(O::TeeActive + i);
    c.ParTeeMask = r.i16(O::ParTeeMask);
    c.HandicapTeeMask = r.i16(O::HandicapTeeMask);
    for (size_t i = 0; i < 6; ++i) {
        c.TeeName[i] = r.text(O::TeeName + W::TeeName * i, W::TeeName);
        // The abbreviation is 1 character wide, so slot i sits at TeeAbbrev + i.
        c.TeeAbbrev[i] = r.text(O::TeeAbbrev + i, W::TeeAbbrev);
    }
    for (size_t i = 0; i < 12; ++i)
        c.TeeRating[i] = r.f32(O::TeeRating + 4 * i);
    readI16s(r, O::TeeSlope, c.TeeSlope);
    readI16s(r, O::Yardage, c.Yardage);
    readI16s(r, O::YardOut, c.YardOut);
    readI16s(r, O::YardIn, c.YardIn);
    readI16s(r, O::YardTotal, c.YardTotal);
    readI16s(r, O::Par, c.Par);
    readI16s(r, O::ParOut, c.ParOut);
    readI16s(r, O::ParIn, c.ParIn);
    readI16s(r, O::ParTotal, c.ParTotal);
    readI16s(r, O::HoleHandicap, c.HoleHandicap);
    readI16s(r, O::StrokeOrder, c.StrokeOrder);
    c.Reserved1 = r.i16(O::Reserved1);
    readI16s(r, O::Reserved2, c.Reserved2);
    c.Reserved3 = r.u8(O::Reserved3);
    c.FormatMark = r.i16(O::FormatMark);
    c.CourseGuid = r.text(O::CourseGuid, W::CourseGuid);
    c.Reserved4 = r.text(O::Reserved4, W::Reserved4);
    return c;
}

Bytes CourseRecord::encode() const {
    // Zero-filling means any byte no field covers is written as 0. Reserved4 at 1477, width 1749,
    // ends exactly at kSize, 3226.
    Bytes b(kSize, 0);
    FieldWriter w(b);
    w.i16(O::CourseStatus, CourseStatus);
    w.i16(O::CourseHoles, CourseHoles);
    w.text(O::CourseName, W::CourseName, CourseName);
    w.text(O::Address1, W::Address1, Address1);
    w.text(O::Address2, W::Address2, Address2);
    w.text(O::City, W::City, City);
    w.text(O::State, W::State, State);
    w.text(O::ZipCode, W::ZipCode, ZipCode);
    w.text(O::GolfPro, W::GolfPro, GolfPro);
    w.text(O::Phone, W::Phone, Phone);
    for (size_t i = 0; i < 6; ++i)
        w.u8(O::TeeActive + i, TeeActive[i]);
    w.i16(O::ParTeeMask, ParTeeMask);
    w.i16(O::HandicapTeeMask, HandicapTeeMask);
    for (size_t i = 0; i < 6; ++i) {
        w.text(O::TeeName + W::TeeName * i, W::TeeName, TeeName[i]);
        w.text(O::TeeAbbrev + i, W::TeeAbbrev, TeeAbbrev[i]);
    }
    for (size_t i = 0; i < 12; ++i)
        w.f32(O::TeeRating + 4 * i, TeeRating[i]);
    writeI16s(w, O::TeeSlope, TeeSlope);
    writeI16s(w, O::Yardage, Yardage);
    writeI16s(w, O::YardOut, YardOut);
    writeI16s(w, O::YardIn, YardIn);
    writeI16s(w, O::YardTotal, YardTotal);
    writeI16s(w, O::Par, Par);
    writeI16s(w, O::ParOut, ParOut);
    writeI16s(w, O::ParIn, ParIn);
    writeI16s(w, O::ParTotal, ParTotal);
    writeI16s(w, O::HoleHandicap, HoleHandicap);
    writeI16s(w, O::StrokeOrder, StrokeOrder);
    w.i16(O::Reserved1, Reserved1);
    writeI16s(w, O::Reserved2, Reserved2);
    w.u8(O::Reserved3, Reserved3);
    w.i16(O::FormatMark, FormatMark);
    w.text(O::CourseGuid, W::CourseGuid, CourseGuid);
    w.text(O::Reserved4, W::Reserved4, Reserved4);
    return b;
}

} // namespace bw
