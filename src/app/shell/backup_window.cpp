/*
 * Builds the modal backup dialog, which writes the program's data into a chosen folder through
 * MakeBackupOf and restores it from a chosen archive through RestoreBackupInto, with the Working
 * control showing progress for both. The stored backup settings (folder and at-exit flag) pass
 * through readBackupSettings and writeBackupSettings, and showSettings redraws the check box and
 * folder label after each change. A restore runs between the closeRoster and reopenRoster hooks
 * from setRosterHooks. The folder and archive dialogs share one remembered folder under the
 * "backup" key.
 */
#include "shell/backup_window.h"

#include "program/backup.h"
#include "program/program.h"
#include "shell/app_context.h"
#include "widgets/fonts.h"
#include "widgets/prompter.h"
#include "widgets/qt_text.h"
#include "widgets/working.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace bw::app {
namespace {

// Passed to showHelp, which opens qrc:/help/9090.html, or the contents page with a notice when
// that page is not compiled in.
constexpr int kHelpContext = 9090;
// The file dialogs' remembered folder: backups are written and looked for there.
const QString kFolderKey = "backup";

} // namespace

BackupWindow::BackupWindow(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle("Backup / Restore Data");
    setModal(true);

    auto* about = new QLabel(
        "A backup holds every roster, the course library, the settings and the report files "
        "in one dated file. Keep backups on another disk or a memory stick.\n\n"
        "Restoring a backup replaces the data in use; that data is not deleted but kept in "
        "a dated folder beside it.",
        this);
    about->setWordWrap(true);
    // Wide enough to start with; the layout then gives wrapped text its full height.
    about->setMinimumWidth(440);

    auto* backUp = new QPushButton("&Back Up Data...", this);
    backUp->setObjectName("backUp");
    auto* restore = new QPushButton("&Restore Data...", this);
    restore->setObjectName("restore");
    auto* actions = new QHBoxLayout;
    actions->addWidget(backUp);
    actions->addWidget(restore);
    actions->addStretch();

    atExit_ = new QCheckBox("Back up the data each time Brackwell &ends", this);
    atExit_->setObjectName("backupAtExit");
    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName("backupFolder");
    folderLabel_->setWordWrap(true);

    // One progress control, handed by reference to both the backup and the restore.
    working_ = new Working(this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText("&Close");
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setText("&Help");
    // The Close button emits rejected, so the dialog always ends with a reject result; nothing
    // here sets an accept result.
    connect(buttons, &QDialogButtonBox::rejected, this, &BackupWindow::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelp(this, kHelpContext); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { showHelp(this, kHelpContext); });
    connect(backUp, &QPushButton::clicked, this, &BackupWindow::chooseBackupFolder);
    connect(restore, &QPushButton::clicked, this, &BackupWindow::chooseArchive);
    // clicked, unlike toggled, fires only on a user click, so the setChecked calls in showSettings
    // and setAtExit do not re-enter setAtExit.
    connect(atExit_, &QCheckBox::clicked, this, &BackupWindow::setAtExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(actions);
    layout->addSpacing(8);
    layout->addWidget(atExit_);
    layout->addWidget(folderLabel_);
    layout->addWidget(working_);
    layout->addWidget(buttons);
    // Keeps the dialog at least at the layout's minimum size, so the wrapped text and the folder
    // label are never cut off.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    showSettings();
    applyFonts(this, ctx_.program.settings);
    backUp->setFocus();
}

// Both hooks are optional; restoreFrom checks each one before calling it.
void BackupWindow::setRosterHooks(std::function<void()> closeRoster,
                                  std::function<void()> reopenRoster) {
    closeRoster_ = std::move(closeRoster);
    reopenRoster_ = std::move(reopenRoster);
}

void BackupWindow::showSettings() {
    const BackupSettings s = readBackupSettings(ctx_.program);
    // The box is shown checked only when a folder is also stored; atExit true with an empty folder
    // shows unchecked.
    atExit_->setChecked(s.atExit && !s.folder.empty());
    folderLabel_->setText(s.folder.empty()
                              ? QString("Backups go to the folder you choose for the first one.")
                              : "Backups go to " + toQtUtf8(s.folder));
}

bool BackupWindow::backUpTo(const QString& folder) {
    if (folder.isEmpty()) return false;
    BackupResult made = MakeBackupOf(ctx_.program, fromQtUtf8(folder), *working_);
    // The stored folder changes only on success, and it is saved as an absolute path, so a
    // relative "bk" is kept as the full path under the current folder.
    if (made.outcome) {
        BackupSettings s = readBackupSettings(ctx_.program);
        s.folder = fromQtUtf8(QDir(folder).absolutePath());
        writeBackupSettings(ctx_.program, s);
        showSettings();
    }
    // The outcome's message is shown whether the backup worked or failed.
    ctx_.prompter.show(made.outcome.message);
    return made.outcome.ok;
}

bool BackupWindow::restoreFrom(const QString& archive) {
    if (archive.isEmpty()) return false;
    const std::string path = fromQtUtf8(archive);
    // A "no" stops here, before the roster is closed or anything is touched.
    if (!ctx_.prompter.yes(restoreQuestion(path))) return false;
    if (closeRoster_) closeRoster_();
    // The settings documents are opened afresh: nothing may keep the old one.
    ctx_.prompter.setFolderStore(nullptr);
    RestoreResult r = RestoreBackupInto(ctx_.program, path, ctx_.prompter, *working_);
    // The settings are re-read by the restore, so the prompter is pointed at the new program
    // settings.
    ctx_.prompter.setFolderStore(ctx_.program.settings.ProgramSettings.get());
    // Remembered after the restore, into the settings now in use, so the next file dialog starts
    // beside this archive.
    ctx_.prompter.rememberFolder(kFolderKey, archive);
    showSettings();
    ctx_.prompter.show(r.outcome.message);
    // The roster is reopened whether the restore worked or not, so the main window is never left
    // without it.
    if (reopenRoster_) reopenRoster_();
    return r.outcome.ok;
}

// Cancelling the folder dialog gives an empty string and leaves everything as it was.
void BackupWindow::chooseBackupFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, "Back Up Data To", ctx_.prompter.rememberedFolder(kFolderKey));
    if (folder.isEmpty()) return;
    // Remembered before the backup runs, so a failed backup still keeps the chosen folder for the
    // next dialog.
    ctx_.prompter.rememberFolder(kFolderKey, QDir(folder).filePath("backup"));
    backUpTo(folder);
}

// restoreFrom returns at once on an empty path, so a cancelled file dialog changes nothing.
void BackupWindow::chooseArchive() {
    restoreFrom(ctx_.prompter.openFile(kFolderKey, "Restore Data From",
                                       "Brackwell backups (*.tar.gz);;All files (*)"));
}

// Turning the option on with no stored folder asks for one; cancelling unchecks the box and writes
// nothing. Turning it off keeps the stored folder.
void BackupWindow::setAtExit(bool on) {
    BackupSettings s = readBackupSettings(ctx_.program);
    if (on && s.folder.empty()) {
        const QString folder = QFileDialog::getExistingDirectory(
            this, "Back Up Data To", ctx_.prompter.rememberedFolder(kFolderKey));
        if (folder.isEmpty()) {
            atExit_->setChecked(false);
            return;
        }
        ctx_.prompter.rememberFolder(kFolderKey, QDir(folder).filePath("backup"));
        s.folder = fromQtUtf8(QDir(folder).absolutePath());
    }
    s.atExit = on;
    writeBackupSettings(ctx_.program, s);
    showSettings();
}

} // namespace bw::app
