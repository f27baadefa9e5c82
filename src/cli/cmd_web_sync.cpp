// web sync | web publish | web signups: moving data between a roster and the club's
// web companion (brackwell-web), whose store lives in the program folder.
#include "command.h"
#include "json.h"

#include "program/program.h"
#include "webstore/web_store.h"
#include "websync/web_publish.h"
#include "websync/web_signups.h"
#include "websync/web_sync.h"

#include <ostream>

namespace bw::cli {
namespace {

// Opens the web companion's SQLite store at the path derived from the program folder. A
// WebStoreError is turned into a CliError so it is reported like any other command error.
std::unique_ptr<web::WebStore> openStore(Program& p) {
    try {
        return web::openSqliteWebStore(web::webStorePath(p.env.AppFolder), true);
    } catch (const web::WebStoreError& e) {
        throw CliError(e.message);
    }
}

int webSync(CliContext& ctx, const CliArgs& args) {
    // The write lock is taken before the roster is opened and the store is changed.
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    auto store = openStore(p);
    web::SyncResult r;
    // synchronize can fail in two ways: by throwing WebStoreError or by returning ok false. Both
    // end as a CliError.
    try {
        r = web::synchronize(p, *store);
    } catch (const web::WebStoreError& e) {
        throw CliError(e.message);
    }
    if (!r.ok) throw CliError(r.error);
    // JSON output always gives every count. Text output prints "No changes." when r.changes() is
    // 0, and otherwise the detailed lines.
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("accepted", r.accepted)
            .field("refused", r.refused)
            .field("golfersChanged", r.golfersChanged)
            .field("golfersRemoved", r.golfersRemoved)
            .field("passwordsChanged", r.credentialsChanged)
            .field("teesChanged", r.teesChanged)
            .field("changes", r.changes())
            .endObject();
        ctx.out() << j.str() << "\n";
    } else if (r.changes() == 0) {
        ctx.out() << "No changes.\n";
    } else {
        ctx.out() << "Scores posted online: " << r.accepted << " accepted, " << r.refused
                  << " refused\nGolfers: " << r.golfersChanged << " changed, " << r.golfersRemoved
                  << " removed, " << r.credentialsChanged
                  << " passwords changed\nCourses and tees: "
                  << (r.teesChanged ? "changed" : "unchanged") << "\n";
    }
    return 0;
}

int webPublish(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    Program& p = ctx.program();
    // Without --folder, pages come from FRData under the program folder. A given folder gets a
    // trailing slash, but an empty one is left empty.
    std::string folder = args.get("folder").value_or(p.env.AppFolder + "FRData/");
    if (!folder.empty() && folder.back() != '/') folder += '/';
    auto store = openStore(p);
    // --keep-others leaves pages that are no longer saved on the companion.
    const web::PublishResult r = web::publishPages(folder, *store, args.has("keep-others"));
    // Each unreadable page gets a notice on the error stream, but the command still returns 0.
    for (const auto& name : r.unreadable)
        ctx.err() << "Notice: the page " << name
                  << " cannot be read; it is left as it was on the website\n";
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("published", r.published)
            .field("removed", r.removed)
            .field("unreadable", static_cast<int>(r.unreadable.size()))
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << r.published << " pages published, " << r.removed << " removed";
        if (!r.unreadable.empty()) ctx.out() << ", " << r.unreadable.size() << " unreadable";
        ctx.out() << "\n";
    }
    return 0;
}

int webSignups(CliContext& ctx, const CliArgs& args) {
    ctx.lockForWrite();
    ctx.openRoster(args.at(0, "roster name"));
    Program& p = ctx.program();
    // --sheet must be a whole number from 1 to 2^53 (9007199254740992). When it is missing, an
    // empty string reaches intValue.
    const long long id = args.intValue(args.get("sheet").value_or(""), "--sheet", 1, 1LL << 53);
    auto store = openStore(p);
    // The type is passed on as given, and is empty when --type is left out.
    const web::SignupExport r = web::exportSignups(p, *store, id, args.get("type").value_or(""));
    if (!r.ok) throw CliError(r.error);
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("file", r.file)
            .field("type", r.type)
            .field("entries", r.entries)
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        // The hint names the import command with the type the export reports, which may differ
        // from what was passed.
        ctx.out() << r.entries << " sign-ups written to " << r.file
                  << "; bring them in with: brackwell ImportSheet:" << r.type << "\n";
    }
    return 0;
}

CommandRegistration syncReg{
    {"web sync",
     "web sync ROSTER",
     "Synchronize the web companion with the roster: scores posted online enter the roster as "
     "internet scores (or are refused with a reason), then golfers' public data and password "
     "hashes go up.",
     {},
     webSync}};
CommandRegistration publishReg{
    {"web publish",
     "web publish [--folder DIR] [--keep-others]",
     "Put the pages saved for the website (FRData unless --folder) on the web companion, each "
     "replaced in one step; pages no longer saved are taken off unless --keep-others.",
     {"keep-others"},
     webPublish}};
CommandRegistration signupsReg{
    {"web signups",
     "web signups ROSTER --sheet N [--type TYPE]",
     "Write a sign-up sheet of the web companion as a delimited file with its import type "
     "(WebSignupN unless --type), for the import wizard's sign-up mode.",
     {},
     webSignups}};

} // namespace
} // namespace bw::cli
