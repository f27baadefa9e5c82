/*
 * Connects the Roster Options window to the open roster's header. load() copies CurrentHeader into
 * the public fields and fills courseNumbers_. The window edits those fields through chooseCourse
 * and chooseTee, which check them against CourseLibrary's lists. ok() validates the fields and
 * writes them back into CurrentHeader. load() must run before chooseCourse, because only load()
 * fills the course list. teeNumbers loads the asked-for course into the library on every call.
 */
#include "program/roster_options.h"

#include "common/text.h"
#include "courses/course_library.h"
#include "store/roster_store.h"

#include <algorithm>
#include <cctype>

namespace bw {

namespace {

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

RosterOptionsForm::RosterOptionsForm(RosterStore& store, CourseLibrary& courses)
    : store_(store), courses_(courses) {}

// Any row is clamped into 0..11, so -1 gives "Date" and 20 gives the last amount row.
const char* RosterOptionsForm::fieldNameRowText(int row) {
    static const char* const rows[12] = {"Date",
                                         "Date",
                                         "Text up to 30 characters",
                                         "Text up to 20 characters",
                                         "Text up to 20 characters",
                                         "Text up to 10 characters",
                                         "Text up to 10 characters",
                                         "Currency, dollar amount",
                                         "Currency, dollar amount",
                                         "Currency, dollar amount",
                                         "Currency, dollar amount",
                                         "Currency, dollar amount"};
    return rows[std::clamp(row, 0, 11)];
}

std::vector<int> RosterOptionsForm::teeNumbers(int course) {
    std::vector<int> tees;
    // Course 0 (what load() picks when the course list is empty) yields no tees without touching
    // the library.
    if (course <= 0) return tees;
    courses_.LoadCourse(course, 1);
    courses_.LoadTeeLists();
    // Tee numbers come from the entries of the library's tee list 0, in list order.
    for (const std::string& entry : courses_.teeList(0))
        tees.push_back(CourseLibrary::teeNumberOfEntry(entry));
    return tees;
}

Outcome RosterOptionsForm::chooseCourse(CourseChoice& choice, int course) {
    if (!contains(courseNumbers_, course))
        return Outcome::refused("Notice", "Course " + std::to_string(course) +
                                              " is not in the course list of this roster.");
    choice.course = course;
    std::vector<int> tees = teeNumbers(course);
    // Tee 1 is preferred even when it is not listed first. For example, tees {2,3} give 2 for both
    // sexes, tees {3,1} give 1, and no tees give 1.
    int first = contains(tees, 1) || tees.empty() ? 1 : tees.front();
    choice.menTee = choice.ladiesTee = first;
    return Outcome::done();
}

Outcome RosterOptionsForm::chooseTee(CourseChoice& choice, int sex, int tee) {
    // Checked against the tees of the choice's current course. Sex 0 sets the men's tee, and any
    // other value sets the ladies' tee.
    if (!contains(teeNumbers(choice.course), tee))
        return Outcome::refused("Notice", "Course " + std::to_string(choice.course) +
                                              " has no tee " + std::to_string(tee) + ".");
    (sex == 0 ? choice.menTee : choice.ladiesTee) = tee;
    return Outcome::done();
}

void RosterOptionsForm::load() {
    const RosterHeader& h = store_.CurrentHeader;
    // Cleared so that a second load() does not append the list twice.
    courseNumbers_.clear();
    // Only courses for the roster's NumberHolesMode are offered.
    courses_.LoadCourseList(h.NumberHolesMode);
    for (const std::string& entry : courses_.courseList())
        courseNumbers_.push_back(CourseLibrary::courseNumberOfEntry(entry));

    // A list entry is selected when found, else the first entry, as the lists do.
    auto pick = [this](int course, int menTee, int ladiesTee) {
        CourseChoice c;
        // For example, HomeCourse 7 with a list of {3,5} becomes 3. An empty list gives 0, whose
        // empty tee list turns both tees into 1.
        c.course = contains(courseNumbers_, course)
                       ? course
                       : (courseNumbers_.empty() ? 0 : courseNumbers_.front());
        std::vector<int> tees = teeNumbers(c.course);
        int first = tees.empty() ? 1 : tees.front();
        c.menTee = contains(tees, menTee) ? menTee : first;
        c.ladiesTee = contains(tees, ladiesTee) ? ladiesTee : first;
        return c;
    };
    home = pick(h.HomeCourse, h.HomeTee[0], h.HomeTee[1]);
    // Further course n (1..5) sits at index n-1 and takes its tees from handicapTee(n, sex).
    for (int n = 1; n <= 5; ++n)
        further[static_cast<size_t>(n - 1)] = pick(h.HandicapCourse[static_cast<size_t>(n - 1)],
                                                   h.handicapTee(n, 0), h.handicapTee(n, 1));

    seasonStart = h.SeasonStartDate;
    orgName = trim(h.OrgName);
    orgAddress = {trim(h.OrgAddress1), trim(h.OrgAddress2), trim(h.OrgAddress3)};
    orgPhone = trim(h.OrgPhone);
    for (size_t i = 0; i < 2; ++i)
        fieldNames[i] = trim(h.MiscDateName[i]);
    for (size_t i = 0; i < 5; ++i) {
        fieldNames[2 + i] = trim(h.MiscTextName[i]);
        fieldNames[7 + i] = trim(h.MiscCurrName[i]);
    }
    // Bits 0..9 of OptionFlags become the ten options; OptionFlags 5 turns on options[0] and
    // options[2].
    for (size_t bit = 0; bit < 10; ++bit)
        options[bit] = (h.OptionFlags >> bit) & 1;
    // Only a stored value of exactly 1 counts as internet on.
    internet = h.InternetFlag == 1;
    masterPassword = trim(h.MasterPassword);
    webOrgName = trim(h.WebOrgName);
    webOrgPhone = trim(h.WebOrgPhone);
    webOrgEmail = trim(h.WebOrgEmail);
}

Outcome RosterOptionsForm::ok() {
    // Every check runs before the header is touched, so a refused OK leaves CurrentHeader
    // unchanged. Length is counted in bytes.
    for (const std::string& name : fieldNames)
        if (name.size() > kFieldNameWidth)
            return Outcome::refused("Notice", "A field name holds at most 12 characters: " + name);
    // Only the kind of each character is checked here, so an empty password passes.
    for (char c : masterPassword)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return Outcome::refused("Notice",
                                    "3 to 12 alphanumeric characters.  If no password is entered "
                                    "then only an individual golfer's password can be used to "
                                    "access his/her online account.");

    RosterHeader& h = store_.CurrentHeader;
    h.SeasonStartDate = seasonStart;
    // A tee below 1 is stored as 1, so 0 or -3 becomes 1.
    auto tee = [](int t) { return static_cast<int16_t>(t < 1 ? 1 : t); };
    h.HomeCourse = static_cast<int16_t>(home.course);
    h.HomeTee = {tee(home.menTee), tee(home.ladiesTee)};
    for (int n = 1; n <= 5; ++n) {
        const CourseChoice& c = further[static_cast<size_t>(n - 1)];
        h.HandicapCourse[static_cast<size_t>(n - 1)] = static_cast<int16_t>(c.course);
        h.setHandicapTee(n, 0, tee(c.menTee));
        h.setHandicapTee(n, 1, tee(c.ladiesTee));
    }
    // The organization fields are trimmed again because the window may have added spaces. The
    // field names and web fields below are stored as they stand.
    h.OrgName = trim(orgName);
    h.OrgAddress1 = trim(orgAddress[0]);
    h.OrgAddress2 = trim(orgAddress[1]);
    h.OrgAddress3 = trim(orgAddress[2]);
    h.OrgPhone = trim(orgPhone);
    // Set on every accepted OK, whether or not any field changed.
    h.RecalcNeeded = 2;
    for (size_t i = 0; i < 2; ++i)
        h.MiscDateName[i] = fieldNames[i];
    for (size_t i = 0; i < 5; ++i) {
        h.MiscTextName[i] = fieldNames[2 + i];
        h.MiscCurrName[i] = fieldNames[7 + i];
    }
    // Each of bits 0..9 is set or cleared on its own, and higher bits are kept. For example, 0x400
    // with every option off stays 0x400.
    for (size_t bit = 0; bit < 10; ++bit) {
        int32_t mask = int32_t{1} << bit;
        h.OptionFlags = options[bit] ? (h.OptionFlags | mask) : (h.OptionFlags & ~mask);
    }
    h.InternetFlag = internet ? 1 : 0;
    h.MasterPassword = masterPassword;
    h.WebOrgName = webOrgName;
    h.WebOrgPhone = webOrgPhone;
    h.WebOrgEmail = webOrgEmail;
    return Outcome::done();
}

} // namespace bw
