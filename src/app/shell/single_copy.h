// One running copy per program folder. The engine's lock file decides who runs (it
// is shared with brackwell-cli); this local socket, named after the folder, lets a
// refused second copy ask the first to bring its window to the front.
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QLocalServer;

namespace bw::app {

class SingleCopy : public QObject {
    Q_OBJECT
  public:
    explicit SingleCopy(QObject* parent = nullptr);

    // The socket name for a program folder.
    static QString serverName(const std::string& appFolder);
    // For the copy that holds the lock: answers later copies by calling raise.
    bool listen(const std::string& appFolder, std::function<void()> raise);
    // For a refused copy: asks the running one to come to the front. False when no
    // copy answers (the request is a courtesy; errors are ignored by the caller).
    static bool askToRaise(const std::string& appFolder, int timeoutMs = 1000);

  private:
    QLocalServer* server_ = nullptr;
    std::function<void()> raise_;
};

// Brings a window to the front, restoring it when minimised.
void bringToFront(QWidget* window);

} // namespace bw::app
