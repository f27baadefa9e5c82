// golfer add | list | show | delete
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/routines.h"
#include "common/text.h"
#include "program/program.h"

#include <ostream>

namespace bw::cli {
namespace {

std::string field(const CliArgs& args, const std::string& name) {
    return trim(fromTerminal(args.get(name).value_or("")));
}

int golferAdd(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    st.rebuildIdList();
    st.NewGolferRecord();
    GolferRecord& g = st.CurrentGolfer;

    long long id = args.has("id") ? args.intValue(*args.get("id"), "--id", -999999, 999999)
                                  : st.Ids.IdListNextFree(99999);
    if (id <= 0) throw CliError("ID Number required.");
    std::string first = field(args, "first"), last = field(args, "last");
    if (first.empty() || last.empty()) throw CliError("Full name required.");
    if (st.Ids.IdListContains(static_cast<int32_t>(id)))
        throw CliError(
            "A golfer with ID number " + std::to_string(id) +
            " already exist.  You need to assign a new ID number before this golfer's info can be "
            "saved. Note: The ID# " +
            std::to_string(st.Ids.IdListNextFree(99999)) + " is available for use.");
    g.IDNum = static_cast<int32_t>(id);
    g.FirstName = first;
    g.LastName = last;
    std::string sex = toUpper(args.get("sex").value_or("M"));
    if (sex != "M" && sex != "F") throw CliError("--sex must be M or F");
    g.Sex = sex == "F" ? 1 : 0;
    std::string email = field(args, "email");
    if (!IsValidEmail(email)) {
        ctx.err() << "Invalid Email: " << toTerminal(email)
                  << " is not a valid email, it will be removed.\n";
        email.clear();
    }
    g.Email = email;
    g.HomePhone = field(args, "phone");
    g.WorkPhone = field(args, "work-phone");
    g.GroupText = field(args, "group");
    g.Comments = field(args, "comments");
    if (args.has("flight")) {
        std::string f = toUpper(field(args, "flight"));
        if (f.size() != 1 || f[0] < 'A' || f[0] > 'Z')
            throw CliError("--flight must be one letter A..Z");
        g.Flight = f;
    }
    auto lines = args.all("address");
    if (lines.size() > 3) throw CliError("at most three --address lines");
    for (size_t i = 0; i < lines.size(); ++i)
        g.HomeAddress[i] = trim(fromTerminal(lines[i]));
    // A new golfer's password marker becomes the stored last name.
    if (equalsNoCase(trim(g.Password), "QBlankPwdQ"))
        g.Password = padRight(g.LastName, 16).substr(0, 12);

    int slot = st.saveNewGolfer(1);
    if (slot == 0) throw CliError("the golfer could not be written");
    if (ctx.json()) {
        Json j;
        golferJson(j, slot, g);
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << "Added " << toTerminal(g.GolferName(0)) << ", ID " << g.IDNum << ", slot "
                  << slot << "\n";
    }
    return 0;
}

int golferList(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    Json j;
    j.beginArray();
    GolferRecord g;
    for (int s = 1; s <= p.store.GolferSlotCount(); ++s) {
        if (!p.store.readGolfer(s, g) || !g.inUse()) continue;
        if (ctx.json())
            golferJson(j, s, g);
        else
            printGolferLine(ctx, s, g);
    }
    j.endArray();
    if (ctx.json()) ctx.out() << j.str() << "\n";
    return 0;
}

int golferShow(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    p.store.readGolfer(slot);
    printGolfer(ctx, slot, p.store.CurrentGolfer, p.store.CurrentHeader);
    return 0;
}

int golferDelete(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    p.store.readGolfer(slot);
    std::string name = p.store.CurrentGolfer.GolferName(0);
    if (!args.has("yes"))
        throw CliError("Click 'YES' to delete " + toTerminal(name) +
                       " from the roster. (add --yes)");
    p.store.rebuildIdList();
    if (!p.store.deleteGolfer(slot)) throw CliError("the golfer could not be deleted");
    ctx.out() << (ctx.json() ? "{\"deleted\":" + std::to_string(slot) + "}"
                             : "Deleted " + toTerminal(name))
              << "\n";
    return 0;
}

CommandRegistration r1{
    {"golfer add",
     "golfer add ROSTER --first X --last Y [--id N] [--sex M|F] [--email E] [--phone P] "
     "[--work-phone P] [--flight A..Z] [--group G] [--address LINE]... [--comments C]",
     "Add a golfer (the next free ID when --id is not given).",
     {},
     golferAdd}};
CommandRegistration r2{{"golfer list",
                        "golfer list ROSTER",
                        "List the golfers with index, handicap and scores.",
                        {},
                        golferList}};
CommandRegistration r3{
    {"golfer show", "golfer show ROSTER ID", "Show one golfer.", {}, golferShow}};
CommandRegistration r4{
    {"golfer delete", "golfer delete ROSTER ID --yes", "Delete a golfer.", {"yes"}, golferDelete}};

} // namespace
} // namespace bw::cli
