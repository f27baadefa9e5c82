// "Backup / Restore Data": the program's own backup, used when the backup companion
// is not installed. Backs up into a folder the user picks (remembered), restores
// from an archive after a confirmation, and holds the backup-at-exit setting.
#pragma once
#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;

namespace bw::app {

struct AppContext;
class Working;

class BackupWindow : public QDialog {
    Q_OBJECT
  public:
    BackupWindow(AppContext& ctx, QWidget* parent = nullptr);

    // What closes the open roster (and every window holding it) before a restore,
    // and opens the roster named by the system file again after it.
    void setRosterHooks(std::function<void()> closeRoster, std::function<void()> reopenRoster);

    // The buttons' work once a folder or archive is chosen (tests call these).
    // backUpTo writes an archive into folder and remembers the folder for the
    // backup at exit; restoreFrom asks, closes the roster, restores and reopens.
    bool backUpTo(const QString& folder);
    bool restoreFrom(const QString& archive);

  private:
    void chooseBackupFolder();
    void chooseArchive();
    void setAtExit(bool on);
    void showSettings();

    AppContext& ctx_;
    std::function<void()> closeRoster_, reopenRoster_;
    QCheckBox* atExit_;
    QLabel* folderLabel_;
    Working* working_;
};

} // namespace bw::app
