// golfer add | list | show | delete
#include "cli_asker.h"
#include "command.h"
#include "golfer_options.h"
#include "json.h"
#include "output.h"

#include "common/text.h"
#include "program/program.h"
#include "scores/golfer_editor_model.h"

#include <ostream>

namespace bw::cli {
namespace {

// In text mode a one-line summary comes before the golfer; in JSON mode only printGolfer's output
// is written.
void printSaved(CliContext& ctx, const char* done, int slot, const GolferRecord& saved,
                const RosterHeader& h) {
    if (!ctx.json())
        ctx.out() << done << " " << toTerminal(saved.GolferName(0)) << ", ID " << saved.IDNum
                  << ", slot " << slot << "\n";
    printGolfer(ctx, slot, saved, h);
}

int golferAdd(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    // The roster is opened after the write lock is taken, so no other writer changes it between
    // reading and saving.
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    // The ID list is rebuilt before the editor model is made and loaded, so the form starts from
    // the roster's IDs as stored.
    st.rebuildIdList();
    CliAsker asker(ctx, args);
    GolferEditorModel form(st);
    // The new golfer goes into the first free slot found from slot 1; the outcome of load is not
    // checked for an add.
    form.load(GolferAction::Add, st.FindFreeSlot(1), asker);
    auto lines = args.all("address");
    // The form holds three address lines, so more than three --address options are refused before
    // any is stored.
    if (lines.size() > 3) throw CliError("at most three --address lines");
    for (size_t i = 0; i < lines.size(); ++i)
        form.golfer.HomeAddress[i] = storedText(ctx, "address", trim(lines[i]), 30);
    // The golfer options are applied after the address lines.
    applyGolferOptions(ctx, args, form);

    // ok may ask questions through the asker, so a refusal is raised before the save's own outcome
    // is looked at.
    Outcome done = form.ok(asker);
    asker.throwIfRefused();
    if (!done) throw CliError(toTerminal(done.message.text));
    // The store's current golfer and header are what ok left there, so the output shows the record
    // as saved.
    printSaved(ctx, "Added", form.slot(), st.CurrentGolfer, st.CurrentHeader);
    return 0;
}

int golferEdit(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    RosterStore& st = p.store;
    // The typed ID is turned into a slot before the ID list is rebuilt and the form is loaded.
    int slot = golferSlotArg(p, args, args.at(1, "golfer ID"));
    st.rebuildIdList();
    CliAsker asker(ctx, args);
    GolferEditorModel form(st);
    Outcome loaded = form.load(GolferAction::Edit, slot, asker);
    if (!loaded) throw CliError(toTerminal(loaded.message.text));
    applyGolferOptions(ctx, args, form);
    Outcome done = form.ok(asker);
    asker.throwIfRefused();
    if (!done) throw CliError(toTerminal(done.message.text));
    printSaved(ctx, "Changed", slot, st.CurrentGolfer, st.CurrentHeader);
    return 0;
}

int golferList(CliContext& ctx, const CliArgs& args) {
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    Json j;
    j.beginArray();
    GolferRecord g;
    // Slots run from 1 to the slot count; a slot that cannot be read or is not in use is skipped.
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
    // readGolfer fills the store's current golfer and header, which are printed next; its result
    // is not checked.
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
    // For a delete, load carries the whole action and its questions; there is no ok call after it.
    Outcome done = form.load(GolferAction::Delete, slot, asker);
    asker.throwIfRefused();
    if (!done) throw CliError(toTerminal(done.message.text));
    // The name comes from the form's copy of the golfer loaded before the delete.
    std::string name = form.golfer.FirstName + " " + form.golfer.LastName;
    ctx.out() << (ctx.json() ? "{\"deleted\":" + std::to_string(slot) + "}"
                             : "Deleted " + toTerminal(name))
              << "\n";
    return 0;
}

// The usage text is built from golferOptionUsage, which add and edit share with their help text.
CommandRegistration r1{
    {"golfer add",
     "golfer add ROSTER --first X --last Y [--address LINE]... " + golferOptionUsage() + " [--yes]",
     "Add a golfer (the next free ID when --id is not given; --address gives "
     "the home address lines in turn; a typed index or handicap is marked *).",
     {"yes"},
     golferAdd}};
CommandRegistration r5{{"golfer edit",
                        "golfer edit ROSTER ID " + golferOptionUsage() + " [--yes]",
                        "Change a golfer's fields as the golfer editor does (--id gives a new "
                        "ID); fields not named keep their values.",
                        {"yes"},
                        golferEdit}};
HelpRegistration h1{"golfer add", golferOptionHelp};
HelpRegistration h5{"golfer edit", golferOptionHelp};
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
