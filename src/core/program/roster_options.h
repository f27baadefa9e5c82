// "Roster Options" without its widgets: the open roster's own settings (home course
// and tees, five further courses, season start, organization, misc field names, the
// ten options, internet settings) loaded from the roster header, and OK storing them
// back into it. OK does not write the header file; the handicap run that follows
// the window (and closing the roster) does.
#pragma once
#include "common/dates.h"
#include "common/message.h"

#include <array>
#include <string>
#include <vector>

namespace bw {

class CourseLibrary;
class RosterStore;

class RosterOptionsForm {
  public:
    RosterOptionsForm(RosterStore& store, CourseLibrary& courses);

    struct CourseChoice {
        int course = 0;
        int menTee = 1, ladiesTee = 1;
    };

    // Fills the fields from the header: a course the list does not hold becomes the
    // list's first course, a tee the course does not have its first tee.
    void load();

    // The course numbers the course lists offer (the roster's hole count) and the
    // tees of one course, in list order.
    const std::vector<int>& courseNumbers() const { return courseNumbers_; }
    std::vector<int> teeNumbers(int course);
    // Choosing a course in a list: its tees become tee 1 (the first tee when it has
    // no tee 1). Refused for a course the list does not hold.
    Outcome chooseCourse(CourseChoice& choice, int course);
    // Choosing a tee: refused when the choice's course has no such tee.
    Outcome chooseTee(CourseChoice& choice, int sex, int tee);

    CourseChoice home;
    std::array<CourseChoice, 5> further;
    Date seasonStart = 0;
    std::string orgName, orgPhone;
    std::array<std::string, 3> orgAddress;
    // Rows of the field-name grid: dates 1..2, texts 1..5, amounts 1..5.
    std::array<std::string, 12> fieldNames;
    std::array<bool, 10> options{};
    bool internet = false;
    std::string masterPassword, webOrgName, webOrgPhone, webOrgEmail;

    // The grid's first column for row 0..11 ("Date", "Text up to 30 characters", ...).
    static const char* fieldNameRowText(int row);
    static constexpr size_t kFieldNameWidth = 12;

    // OK: refused for a field name over 12 characters or a master password with
    // other than letters and digits; otherwise the header takes the fields and
    // RecalcNeeded becomes 2.
    Outcome ok();

  private:
    RosterStore& store_;
    CourseLibrary& courses_;
    std::vector<int> courseNumbers_;
};

} // namespace bw
