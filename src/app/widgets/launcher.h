// Starting companion programs: a detached process with an argument list, never a
// shell. A companion that is not installed gives the caller's message instead.
#pragma once
#include <QString>
#include <QStringList>

namespace bw::app {

class Launcher {
  public:
    virtual ~Launcher() = default;
    // Looks program up on PATH (or takes it as a path); false when it is not there
    // or cannot be started.
    virtual bool start(const QString& program, const QStringList& arguments);
    virtual bool available(const QString& program) const;
    // The desktop's handler for a web or mailto: address.
    virtual bool openUrl(const QString& url);
};

} // namespace bw::app
