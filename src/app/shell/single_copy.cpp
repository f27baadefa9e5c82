#include "shell/single_copy.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace bw::app {
namespace {
const QByteArray kRaise = "raise\n";
}

SingleCopy::SingleCopy(QObject* parent) : QObject(parent) {}

QString SingleCopy::serverName(const std::string& appFolder) {
    // A hash keeps the name short and free of path characters; the user id keeps two
    // users on one machine apart.
    QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(appFolder), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QString("brackwell-%1-%2").arg(qEnvironmentVariable("USER", "user"), hash);
}

bool SingleCopy::listen(const std::string& appFolder, std::function<void()> raise) {
    raise_ = std::move(raise);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(appFolder);
    // We hold the folder's lock, so a socket left under this name is from a run that
    // did not end normally.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith(kRaise.trimmed()) && raise_) raise_();
                s->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleCopy::askToRaise(const std::string& appFolder, int timeoutMs) {
    QLocalSocket s;
    s.connectToServer(serverName(appFolder));
    if (!s.waitForConnected(timeoutMs)) return false;
    s.write(kRaise);
    bool sent = s.waitForBytesWritten(timeoutMs);
    s.disconnectFromServer();
    return sent;
}

void bringToFront(QWidget* window) {
    if (!window) return;
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace bw::app
