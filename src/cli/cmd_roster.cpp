// roster create | list | show | delete
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/files.h"
#include "common/text.h"
#include "program/program.h"

#include <iostream>

namespace bw::cli {
namespace {

// The name is trimmed, upper-cased, cut to 40 characters and trimmed again. For example, "  my
// club " becomes "MY CLUB". Creation then needs a valid name, no existing .bw5 file, and --holes
// of exactly "18" or "9".
int rosterCreate(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    Program& p = ctx.program();
    // Trimmed again after the cut: a name ending in a space would make files that
    // the next opening (which trims the stored name) never finds.
    std::string name =
        trimRight(toUpper(trim(fromTerminal(args.at(0, "roster name")))).substr(0, 40));
    if (name.empty()) throw CliError("You did not enter a name for your roster.");
    if (!RosterStore::isValidNewRosterName(name))
        throw CliError("A roster name holds only letters, digits and spaces: " + toTerminal(name));
    if (FileExists(p.store.rosterFilePath(name, ".bw5")))
        throw CliError("First DELETE roster " + toTerminal(name) + "\nif you what to replace it.");
    // A missing --holes becomes an empty string and fails the check below.
    std::string holes = args.get("holes").value_or("");
    if (holes != "18" && holes != "9") throw CliError("Invalid type roster.  Cannot create.");
    if (!p.store.CreateRoster(name, holes == "18" ? 18 : 9))
        throw CliError("the roster files of " + toTerminal(name) + " could not be written");
    // The new roster's files are closed once created; this command only makes them.
    p.store.CloseRosterFiles();
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("roster", toTerminal(name))
            .field("holes", std::stoi(holes))
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << "Created roster " << toTerminal(name) << " (" << holes << " hole)\n";
    }
    return 0;
}

// A roster whose .bw5 file cannot be opened keeps holes at 0 and is listed as "0 hole" rather than
// skipped.
int rosterList(CliContext& ctx, const CliArgs&) {
    Program& p = ctx.program();
    Json j;
    j.beginArray();
    for (const std::string& name : p.store.rosterNames()) {
        RecordFile f;
        int holes = 0;
        if (f.open(p.store.rosterFilePath(name, ".bw5"), RosterHeader::kSize, false))
            holes = RosterHeader::decode(f.read(1)).NumberHolesMode;
        if (ctx.json())
            j.beginObject().field("roster", toTerminal(name)).field("holes", holes).endObject();
        else
            ctx.out() << holes << " hole  " << toTerminal(name) << "\n";
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
    return 0;
}

int rosterShow(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    const RosterHeader& h = p.store.CurrentHeader;
    int golfers = 0;
    GolferRecord g;
    // Counts every slot that reads back in use; slots that fail to read are not counted.
    for (int s = 1; s <= p.store.GolferSlotCount(); ++s)
        if (p.store.readGolfer(s, g) && g.inUse()) ++golfers;
    printRosterHeader(ctx, p.env.CurrentRosterName, h, golfers, p.store.GolferSlotCount());
    return 0;
}

int rosterDelete(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    Program& p = ctx.program();
    // Normalized as create does, trimmed and upper-cased, but without the 40-character cut. An
    // unsafe name or a missing .bw5 file is reported as no roster before --yes is ever asked for.
    std::string name = toUpper(trim(fromTerminal(args.at(0, "roster name"))));
    if (!RosterStore::isSafeRosterName(name) || !FileExists(p.store.rosterFilePath(name, ".bw5")))
        throw CliError("no roster named " + toTerminal(name));
    // Without --yes nothing is deleted; the error repeats the window's prompt.
    if (!args.has("yes"))
        throw CliError("Type 'YES' to DELETE roster - '" + toTerminal(name) + "'. (add --yes)");
    p.store.DeleteRosterFiles(name);
    if (ctx.json())
        ctx.out() << "{\"deleted\":" << jsonEscape(toTerminal(name)) << "}\n";
    else
        ctx.out() << "Deleted roster " << toTerminal(name) << "\n";
    return 0;
}

CommandRegistration r1{{"roster create",
                        "roster create NAME --holes 9|18",
                        "Start a new roster (letters, digits and spaces; stored in upper case).",
                        {},
                        rosterCreate}};
CommandRegistration r2{
    {"roster list", "roster list", "List the rosters with their hole counts.", {}, rosterList}};
CommandRegistration r3{
    {"roster show", "roster show NAME", "Show a roster's settings and counts.", {}, rosterShow}};
CommandRegistration r4{{"roster delete",
                        "roster delete NAME --yes",
                        "Delete a roster's files.",
                        {"yes"},
                        rosterDelete}};

} // namespace
} // namespace bw::cli
