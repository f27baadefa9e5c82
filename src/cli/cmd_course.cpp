// course add | list | show
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/numbers.h"
#include "common/text.h"
#include "courses/course_editing.h"
#include "courses/tee_editing.h"
#include "program/program.h"
#include "scores/entry_boxes.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>

namespace bw::cli {
namespace {

// The whole-number value of a typed number, limited so that a huge one cannot
// overflow the conversion (the tee checks then refuse it).
int wholeNumber(const std::string& text) {
    float v = ParseNumber(text);
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -99999.0f, 99999.0f)) : 0;
}

CourseLibrary& openLibrary(CliContext& ctx) {
    CourseLibrary& lib = ctx.program().courses;
    if (!lib.isOpen() && !lib.OpenCourseFile()) throw CliError("the course file cannot be opened");
    return lib;
}

// Fills one tee of the working copy from
// NAME,ABBR,MEN_RATING,MEN_SLOPE,LADIES_RATING,LADIES_SLOPE[,PARS...].
void addTee(CourseRecord& course, int tee, const std::string& teeText, const std::string& mode) {
    auto parts = splitTrimmed(fromTerminal(teeText), ',');
    if (parts.size() < 6)
        throw CliError(
            "--tee needs NAME,ABBR,MEN_RATING,MEN_SLOPE,LADIES_RATING,LADIES_SLOPE[,PARS...]: " +
            teeText);
    TeeEdit e = loadTeeEdit(course, tee);
    e.active = true;
    e.name = parts[0];
    e.abbrev = toUpper(parts[1]).substr(0, 1);
    // The ratings go in as the rating boxes keep them (one decimal, 0 .. 99.9).
    e.menRating = normaliseRating(ParseNumber(parts[2]));
    e.menSlope = wholeNumber(parts[3]);
    e.ladiesRating = normaliseRating(ParseNumber(parts[4]));
    e.ladiesSlope = wholeNumber(parts[5]);
    size_t holes = mode == "18" ? 18 : 9;
    size_t first = mode == "9B" ? 9 : 0;
    if (parts.size() > 6) {
        if (parts.size() != 6 + holes)
            throw CliError("a tee of this course needs " + std::to_string(holes) + " pars, not " +
                           std::to_string(parts.size() - 6));
        for (size_t h = 0; h < holes; ++h) {
            int par = wholeNumber(parts[6 + h]);
            if (par < 1 || par > 9) throw CliError("a par must be from 1 to 9: " + parts[6 + h]);
            e.par[first + h] = par;
        }
    }
    completeTeeName(e);
    TeeCheck check = checkTee(e, mode);
    if (check.kind != TeeCheck::Ok) throw CliError(check.message.title + ": " + check.message.text);
    saveTee(course, tee, e, mode);
}

int courseAdd(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    CourseLibrary& lib = openLibrary(ctx);
    std::string mode = toUpper(args.get("holes").value_or("18"));
    if (mode != "18" && mode != "9F" && mode != "9B")
        throw CliError("--holes must be 18, 9F or 9B");
    auto tees = args.all("tee");
    if (tees.empty()) throw CliError(CourseTexts::NoActiveTee);
    if (tees.size() > kUsableTees) throw CliError("a course has at most five tees");
    lib.ClearCourse();
    CourseFields f;
    f.CourseName = trim(fromTerminal(args.at(0, "course name")));
    f.City = trim(fromTerminal(args.get("city").value_or("")));
    f.State = trim(fromTerminal(args.get("state").value_or("")));
    f.CourseHoles = mode == "18" ? 18 : mode == "9F" ? 9 : -9;
    applyCourseFields(lib.current(), f);
    for (size_t i = 0; i < tees.size(); ++i)
        addTee(lib.current(), static_cast<int>(i) + 1, tees[i], mode);
    CourseSaveResult r = saveCourse(lib, 0, f);
    if (r.number == 0) throw CliError(r.message.title + ": " + r.message.text);
    if (!lib.RebuildIndexes()) throw CliError("the course index files could not be written");
    if (ctx.json())
        printCourse(ctx, r.number, lib.peekCourse(r.number));
    else
        ctx.out() << "Added course " << r.number << ": " << toTerminal(f.CourseName) << "\n";
    return 0;
}

int courseList(CliContext& ctx, const CliArgs& args) {
    CourseLibrary& lib = openLibrary(ctx);
    int kind = 0;
    if (auto h = args.get("holes")) {
        if (*h != "9" && *h != "18") throw CliError("--holes must be 9 or 18");
        kind = std::stoi(*h);
    }
    int count = lib.LoadCourseList(kind);
    Json j;
    j.beginArray();
    for (int i = 1; i <= count && i < static_cast<int>(lib.courseList().size()); ++i) {
        const std::string& entry = lib.courseList()[static_cast<size_t>(i)];
        int number = CourseLibrary::courseNumberOfEntry(entry);
        const CourseRecord& c = lib.peekCourse(number);
        std::string name = toTerminal(trim(c.CourseName));
        if (ctx.json())
            j.beginObject()
                .field("number", number)
                .field("name", name)
                .field("holes", CourseLibrary::holesText(c.CourseHoles))
                .endObject();
        else
            ctx.out() << padLeft(std::to_string(number), 5) << "  "
                      << CourseLibrary::holesText(c.CourseHoles) << "  " << name << "\n";
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
    return 0;
}

int courseShow(CliContext& ctx, const CliArgs& args) {
    CourseLibrary& lib = openLibrary(ctx);
    int number =
        static_cast<int>(args.intValue(args.at(0, "course number"), "course number", 1, 32767));
    if (number > lib.courseCount()) throw CliError("no course number " + std::to_string(number));
    printCourse(ctx, number, lib.peekCourse(number));
    return 0;
}

CommandRegistration r1{
    {"course add",
     "course add NAME --holes 18|9F|9B --tee NAME,ABBR,MEN_RATING,MEN_SLOPE,LADIES_RATING,"
     "LADIES_SLOPE[,PARS...] [--tee ...] [--city C] [--state S]",
     "Add a course with up to five tees to the course library.",
     {},
     courseAdd}};
CommandRegistration r2{{"course list",
                        "course list [--holes 9|18]",
                        "List the course library by name.",
                        {},
                        courseList}};
CommandRegistration r3{
    {"course show", "course show NUMBER", "Show a course and its tees.", {}, courseShow}};

} // namespace
} // namespace bw::cli
