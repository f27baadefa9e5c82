#include "widgets/launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace bw::app {
namespace {

// The program's full path: a name is looked up on PATH, a path must be an
// executable file. Empty when there is none.
QString resolve(const QString& program) {
    if (program.isEmpty()) return {};
    if (!program.contains('/')) return QStandardPaths::findExecutable(program);
    QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

} // namespace

bool Launcher::start(const QString& program, const QStringList& arguments) {
    QString path = resolve(program);
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, arguments);
}

bool Launcher::available(const QString& program) const {
    return !resolve(program).isEmpty();
}

bool Launcher::openUrl(const QString& url) {
    QUrl u(url, QUrl::StrictMode);
    // Only web pages, mail and local files: an address from a roster or a settings
    // document must not start some other registered handler.
    static const QStringList allowed = {"http", "https", "mailto", "file"};
    if (!u.isValid() || !allowed.contains(u.scheme().toLower())) return false;
    return QDesktopServices::openUrl(u);
}

} // namespace bw::app
