// dues: one amount and due date for every golfer, through the dues form.
#include "cli_asker.h"
#include "command.h"
#include "json.h"
#include "output.h"

#include "common/text.h"
#include "program/dues.h"
#include "program/program.h"
#include "store/golfer_fields.h"

#include <ostream>

namespace bw::cli {
namespace {

int dues(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    DuesForm form(p.store);
    // The amount is read as the golfer file's amount fields read it: exact, four decimals.
    GolferRecord scratch;
    std::string amount = trim(args.get("amount").value_or(""));
    if (!golferField("DueAmount")->set(scratch, amount))
        throw CliError("--amount must be an amount with at most four decimals: " + amount);
    form.Amount = scratch.DueAmount;
    form.DueDate = dateArg(args.get("date").value_or(""), "--date");
    form.AddToAmount = !args.has("reset");
    form.ClearNotes = args.has("clear-notes");
    // --yes types YES into the question; without it the question is refused.
    CliAsker asker(ctx, args);
    if (args.has("yes")) asker.answerInput("YES");
    Outcome done = form.ok(asker, noProgress());
    asker.throwIfRefused();
    if (!done) throw CliError(toTerminal(done.message.text));
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("message", toTerminal(done.message.text))
            .field("slots", p.store.GolferSlotCount())
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << toTerminal(done.message.text) << "\n";
    }
    return 0;
}

CommandRegistration reg{
    {"dues",
     "dues ROSTER --amount A --date D [--reset] [--clear-notes] --yes",
     "Set the amount due and due date for each golfer: the amount is added to what each owes "
     "(--reset: replaces it); --clear-notes blanks every golfer's due notes. --yes answers the "
     "question \"type YES\".",
     {"reset", "clear-notes", "yes"},
     dues}};

} // namespace
} // namespace bw::cli
