// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_handover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tq::start {

namespace {

// A path is shorter than this; anything longer is no handover.
constexpr qint64 kLongestMessage = 8192;
constexpr int kWaitMs = 2000;

// One socket per user and settings folder: a program started with other settings (a test, a second
// profile) is another program.
QString socketName()
{
    const QByteArray settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toUtf8();
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(settings, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("tarvo-quarnel-") + tag + QStringLiteral(".socket"));
}

}  // namespace

bool handOver(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kWaitMs))
        return false;
    // The running program answers once it has the file; without an answer this start goes on alone.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kWaitMs))
            return false;
    }
    return socket.readLine().trimmed() == "ok";
}

ListHandover::ListHandover(std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), open_(std::move(open))
{
    const QString name = socketName();
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(name)) {
        // A socket left behind by a program that ended without removing it; but a program that still
        // answers keeps its own.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return;
        QLocalServer::removeServer(name);
        server_.listen(name);
    }
    connect(&server_, &QLocalServer::newConnection, this, &ListHandover::take);
}

void ListHandover::take()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kLongestMessage) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine())
                return;
            const QString path = QString::fromUtf8(socket->readLine()).trimmed();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            if (QDir::isAbsolutePath(path))
                open_(path);
        });
    }
}

}  // namespace tq::start
