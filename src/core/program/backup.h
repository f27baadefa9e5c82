// The program's own backup: the data folder and the program's settings and report
// files packed into one dated archive (gzip-compressed tar), and restore from such an
// archive.
//
// A restore never changes the data in use until the whole archive has been read
// into a temporary folder beside the data folder; the data in use is then moved
// aside into a dated folder (kept, never deleted) and the restored files moved in.
#pragma once
#include "common/asker.h"
#include "common/message.h"
#include "common/program_env.h"
#include "common/progress.h"

#include <string>
#include <vector>

namespace bw {

class Program;

// Files a backup holds, relative to AppFolder ("bwdata/..." for the data folder),
// sorted; folders of the data folder end in "/" (so that empty ones come back).
// The data folder is taken whole but for its repair marker; of the program folder
// only the system file, the settings documents, the import settings ("XML/"), the
// navigator's choice and the report page and label files. Links and other special
// files are left out.
std::vector<std::string> backupFileList(const ProgramEnv& env);
// True when a path relative to AppFolder is one a backup may hold.
bool isBackupPath(const ProgramEnv& env, const std::string& relativePath);

// "brackwell-backup-YYYYMMDD-HHMMSS.tar.gz" for the given moment (local time).
std::string backupArchiveName(long long unixSeconds);

struct BackupResult {
    Outcome outcome;
    std::string archivePath; // set when done
    long files = 0;
};

// Writes a new archive into folder (made when missing): written under a temporary
// name and renamed when complete, so a failed or cancelled backup leaves nothing.
// Never replaces an existing file.
BackupResult MakeBackup(const ProgramEnv& env, const std::string& folder,
                        Progress& progress = noProgress());

struct RestoreResult {
    Outcome outcome;
    std::string setAsideFolder; // where the data in use before went; set when done
    long files = 0;
};

// Restores archive over the folders of env. Nothing is asked and nothing may hold
// the files open; see RestoreBackupInto for a running program.
RestoreResult RestoreBackup(const ProgramEnv& env, const std::string& archivePath,
                            Progress& progress = noProgress());

// The confirmation a restore asks first (No is the default).
Message restoreQuestion(const std::string& archivePath);

// Restore for a started program, once restoreQuestion was answered Yes: closes the
// open roster, the course file and the settings documents, restores, and opens the
// settings documents (a rebuilt one told to asker) and the system file again (also
// when the restore was refused, so the program goes on with what it has).
RestoreResult RestoreBackupInto(Program& program, const std::string& archivePath, Asker& asker,
                                Progress& progress = noProgress());

// Backup for a started program: the open roster's header is written first.
BackupResult MakeBackupOf(Program& program, const std::string& folder,
                          Progress& progress = noProgress());

// The backup at exit, kept in the program settings document.
struct BackupSettings {
    bool atExit = false;
    std::string folder; // where backups go; empty until one was chosen
};
BackupSettings readBackupSettings(Program& program);
void writeBackupSettings(Program& program, const BackupSettings& settings);

// The backup at exit, when the setting asks for it and a folder is known: the roster
// is closed and the archive written; failures are ignored, as for the companion.
void BackupAtExit(Program& program);

} // namespace bw
