// backup and restore: the data folder with the program's settings and report files
// packed into one dated archive, and brought back from one.
#include "cli_asker.h"
#include "command.h"
#include "json.h"

#include "program/backup.h"
#include "program/program.h"

#include <filesystem>
#include <ostream>

namespace bw::cli {
namespace {

// Returns the path made absolute against the current folder and lexically normalised, so
// "out/../bk" run from /home/x gives /home/x/bk; when std::filesystem::absolute reports an error
// the text is returned as typed.
std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Reading is enough: a writer (the window program aside) holds the lock exclusively,
// so no roster changes while the archive is written.
int backup(CliContext& ctx, const CliArgs& args) {
    const std::string out = args.get("out").value_or("");
    // An empty --out is refused before the program is reached, so no archive is attempted without
    // a target folder.
    if (out.empty()) throw CliError("backup needs --out DIR: the folder the archive goes to");
    const std::string folder = absolutePath(out);
    Program& p = ctx.program();
    BackupResult made = MakeBackup(p.env, folder);
    // The outcome's message is the error text on failure and the success text printed below
    // otherwise.
    if (!made.outcome) throw CliError(toTerminal(made.outcome.message.text));
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("archive", made.archivePath)
            .field("files", static_cast<long long>(made.files))
            .endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << toTerminal(made.outcome.message.text) << "\n";
    }
    return 0;
}

int restore(CliContext& ctx, const CliArgs& args) {
    // The archive path is made absolute before anything else, so the question and the JSON show
    // the same full path.
    const std::string archive = absolutePath(args.at(0, "backup archive"));
    // Unlike backup, restore replaces the data, so it takes the write lock before reaching the
    // program or asking anything.
    ctx.lockForWrite();
    Program& p = ctx.program();
    CliAsker asker(ctx, args);
    // When the question is not answered yes, throwIfRefused is called before RestoreBackupInto
    // runs.
    if (!asker.yes(restoreQuestion(archive))) asker.throwIfRefused();
    // The same asker goes into RestoreBackupInto, so any further question it asks gets the same
    // --yes answer.
    RestoreResult r = RestoreBackupInto(p, archive, asker);
    if (!r.outcome) throw CliError(toTerminal(r.outcome.message.text));
    if (ctx.json()) {
        Json j;
        j.beginObject()
            .field("restored", archive)
            .field("files", static_cast<long long>(r.files))
            .key("setAside");
        // setAside is JSON null when no folder was set aside, and the folder's path otherwise.
        if (r.setAsideFolder.empty())
            j.null();
        else
            j.value(r.setAsideFolder);
        j.endObject();
        ctx.out() << j.str() << "\n";
    } else {
        ctx.out() << toTerminal(r.outcome.message.text) << "\n";
    }
    return 0;
}

CommandRegistration backupReg{
    {"backup",
     "backup --out DIR",
     "Back up the data folder and the program's settings and report files into a new dated "
     "archive (brackwell-backup-YYYYMMDD-HHMMSS.tar.gz) in DIR.",
     {},
     backup}};

// The list after the description holds the options this command takes as bare flags, here --yes.
CommandRegistration restoreReg{
    {"restore",
     "restore ARCHIVE --yes",
     "Restore the data from a backup archive. The whole archive is checked first; the data in "
     "use is then kept in a dated folder (bwdata-before-restore-...) in the program folder, "
     "never overwritten. --yes answers the question \"Restore the data ...?\".",
     {"yes"},
     restore}};

} // namespace
} // namespace bw::cli
