// tee add | edit | delete: a course's tees through the tee editor's rules, each
// change saved as the course editor's OK saves the course.
#include "cli_asker.h"
#include "command.h"
#include "course_options.h"
#include "output.h"

#include "courses/course_editing.h"
#include "courses/tee_editing.h"
#include "program/program.h"

#include <ostream>

namespace bw::cli {
namespace {

// The tee number is the second positional argument, after the course, and must be 1..kUsableTees.
int teeArg(const CliArgs& args) {
    return static_cast<int>(args.intValue(args.at(1, "tee number"), "tee number", 1, kUsableTees));
}

// Stores the edited tee in the working copy and saves the course; prints it.
int saveEditedTee(CliContext& ctx, CourseLibrary& lib, int number, int tee, const TeeEdit& edit,
                  const std::string& mode, const char* done) {
    // The tee goes into the library's working copy first. The course is then stored from that
    // copy, and it is printed from what peekCourse returns after the store.
    saveTee(lib.current(), tee, edit, mode);
    storeCourse(lib, number, courseFields(lib.current()));
    // In JSON mode only the course is printed, without the done line.
    if (!ctx.json()) ctx.out() << done << " tee " << tee << " of course " << number << "\n";
    printCourse(ctx, number, lib.peekCourse(number));
    return 0;
}

int teeAdd(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    CourseLibrary& lib = openLibrary(ctx);
    int number = loadLiveCourse(lib, args, 0);
    int tee = 0;
    // Counting down and keeping each inactive tee found leaves the lowest one. With tees 2 and 4
    // inactive, tee becomes 4 and then 2.
    for (int t = kUsableTees; t >= 1; --t)
        if (!lib.current().teeActive(t)) tee = t;
    if (tee == 0) throw CliError("the course has five active tees; edit or delete one");
    if (!args.has("name")) throw CliError("--name is required");
    // A new tee starts from empty boxes, not from what an inactive tee left behind.
    TeeEdit edit;
    edit.nameOnEntry = "NoName";
    // The mode comes from the course's hole count and is passed to the apply, check and save steps
    // so they all judge the tee the same way.
    const std::string mode = teeHolesMode(lib.current().CourseHoles);
    CliAsker asker(ctx, args);
    // Options are applied and then checked before saveEditedTee runs, so a rejected option leaves
    // the stored course unchanged.
    applyTeeOptions(ctx, args, edit, mode, asker);
    checkTeeOptions(ctx, args, edit, mode);
    return saveEditedTee(ctx, lib, number, tee, edit, mode, "Added");
}

int teeEdit(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    CourseLibrary& lib = openLibrary(ctx);
    int number = loadLiveCourse(lib, args, 0);
    int tee = teeArg(args);
    const std::string mode = teeHolesMode(lib.current().CourseHoles);
    TeeEdit edit = loadTeeEdit(lib.current(), tee);
    // Only the exact lowercase words are taken. Without --active the loaded value is kept.
    if (auto active = args.get("active")) {
        if (*active != "yes" && *active != "no") throw CliError("--active must be yes or no");
        edit.active = *active == "yes";
    }
    CliAsker asker(ctx, args);
    applyTeeOptions(ctx, args, edit, mode, asker);
    checkTeeOptions(ctx, args, edit, mode);
    return saveEditedTee(ctx, lib, number, tee, edit, mode, "Changed");
}

int teeDelete(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    CourseLibrary& lib = openLibrary(ctx);
    int number = loadLiveCourse(lib, args, 0);
    int tee = teeArg(args);
    // Only an active tee can be deactivated.
    if (!lib.current().teeActive(tee))
        throw CliError("tee " + std::to_string(tee) + " of course " + std::to_string(number) +
                       " is not active");
    // The tee editor's "Activate Tee" unticked: the tee keeps its values.
    TeeEdit edit = loadTeeEdit(lib.current(), tee);
    // Only the active flag changes; no tee options are applied or checked here.
    edit.active = false;
    return saveEditedTee(ctx, lib, number, tee, edit, teeHolesMode(lib.current().CourseHoles),
                         "Deactivated");
}

CommandRegistration r1{{"tee add",
                        "tee add COURSE --name X " + teeOptionUsage() + " [--yes]",
                        "Add a tee to a course in its first free place of five, checked as the "
                        "tee editor checks it.",
                        {"keep-rating", "yes"},
                        teeAdd}};
CommandRegistration r2{{"tee edit",
                        "tee edit COURSE TEE [--active yes|no] " + teeOptionUsage() + " [--yes]",
                        "Change a tee (TEE 1..5 as course show numbers them) as the tee editor "
                        "does; fields not named keep their values. The editor opens a tee "
                        "active: an inactive tee becomes active unless --active no.",
                        {"keep-rating", "yes"},
                        teeEdit}};
CommandRegistration r3{{"tee delete",
                        "tee delete COURSE TEE",
                        "Deactivate a tee; it keeps its values, and tee edit brings it back. A "
                        "course keeps at least one active tee.",
                        {},
                        teeDelete}};
HelpRegistration h1{"tee add", teeOptionHelp};
HelpRegistration h2{"tee edit", teeOptionHelp};

} // namespace
} // namespace bw::cli
