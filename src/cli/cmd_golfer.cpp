// golfer add | list | show | delete
#include "cli_asker.h"
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/text.h"
#include "program/program.h"
#include "scores/golfer_editor_model.h"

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
    CliAsker asker(ctx, args);
    GolferEditorModel form(st);
    form.load(GolferAction::Add, st.FindFreeSlot(1), asker);
    GolferRecord& g = form.golfer;

    if (args.has("id"))
        form.idText = std::to_string(args.intValue(*args.get("id"), "--id", -999999, 999999));
    g.FirstName = field(args, "first");
    g.LastName = field(args, "last");
    std::string sex = toUpper(args.get("sex").value_or("M"));
    if (sex != "M" && sex != "F") throw CliError("--sex must be M or F");
    g.Sex = sex == "F" ? 1 : 0;
    g.Email = field(args, "email");
    g.HomePhone = field(args, "phone");
    g.WorkPhone = field(args, "work-phone");
    g.GroupText = field(args, "group");
    g.Comments = field(args, "comments");
    if (args.has("flight")) {
        std::string f = toUpper(field(args, "flight"));
        if (f.size() != 1 || f[0] < 'A' || f[0] > 'Z')
            throw CliError("--flight must be one letter A..Z");
        form.flight = f[0];
    }
    auto lines = args.all("address");
    if (lines.size() > 3) throw CliError("at most three --address lines");
    for (size_t i = 0; i < lines.size(); ++i)
        g.HomeAddress[i] = trim(fromTerminal(lines[i]));
    if (args.has("index")) form.indexText = field(args, "index");
    if (args.has("handicap")) form.handicapText = field(args, "handicap");

    Outcome done = form.ok(asker);
    if (!done) throw CliError(toTerminal(done.message.text));
    const GolferRecord& saved = st.CurrentGolfer;
    if (ctx.json()) {
        Json j;
        golferJson(j, form.slot(), saved);
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << "Added " << toTerminal(saved.GolferName(0)) << ", ID " << saved.IDNum
                  << ", slot " << form.slot() << "\n";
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
    p.store.rebuildIdList();
    CliAsker asker(ctx, args);
    GolferEditorModel form(p.store);
    Outcome done = form.load(GolferAction::Delete, slot, asker);
    asker.throwIfRefused();
    if (!done) throw CliError(toTerminal(done.message.text));
    std::string name = form.golfer.FirstName + " " + form.golfer.LastName;
    ctx.out() << (ctx.json() ? "{\"deleted\":" + std::to_string(slot) + "}"
                             : "Deleted " + toTerminal(name))
              << "\n";
    return 0;
}

CommandRegistration r1{
    {"golfer add",
     "golfer add ROSTER --first X --last Y [--id N] [--sex M|F] [--email E] [--phone P] "
     "[--work-phone P] [--flight A..Z] [--group G] [--address LINE]... [--comments C] "
     "[--index X] [--handicap X] [--yes]",
     "Add a golfer (the next free ID when --id is not given; a typed index or handicap is "
     "marked *).",
     {"yes"},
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
