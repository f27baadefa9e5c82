// The small window shown while the files of a folder are repaired after a run that
// did not end normally: a list of the files and a label naming the one at hand.
#pragma once
#include <QDialog>
#include <string>

class QLabel;
class QListWidget;

namespace bw::app {

class RepairWindow : public QDialog {
    Q_OBJECT
  public:
    explicit RepairWindow(QWidget* parent = nullptr);
    // Shows folder + file name (UTF-8 path) in the label and the list.
    void showFile(const std::string& path);
    int filesShown() const;

  private:
    QLabel* label_;
    QListWidget* list_;
};

} // namespace bw::app
