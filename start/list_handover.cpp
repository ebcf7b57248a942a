// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_handover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace tq::start {

namespace {

// A path is shorter than this; anything longer is no handover.
constexpr qsizetype kLongestMessage = 8192;
constexpr int kWaitMs = 2000;

// One socket per user and settings folder: a program started with other settings (a test, a second
// profile) is another program.
QByteArray socketPath()
{
    const QByteArray settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toUtf8();
    const QString tag = QString::fromLatin1(QCryptographicHash::hash(settings, QCryptographicHash::Sha256).toHex().left(16));
    return QFile::encodeName(QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
                                 .filePath(QStringLiteral("tarvo-quarnel-") + tag + QStringLiteral(".socket")));
}

// A socket descriptor, closed when it goes out of scope unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool addressOf(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// A connected socket, or -1 when nobody listens at `path`.
int connectTo(const QByteArray& path)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return -1;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0 || ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return -1;
    return socket.release();
}

// A socket listening at `path` that only the user can reach, or -1.
int listenAt(const QByteArray& path)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return -1;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0 || ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return -1;
    if (::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket.get(), 8) != 0) {
        ::unlink(path.constData());
        return -1;
    }
    return socket.release();
}

// Waits at most kWaitMs until `fd` can be read.
bool waitForInput(int fd)
{
    pollfd wanted{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&wanted, 1, kWaitMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool sendAll(int fd, QByteArray bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent = ::send(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove(0, sent);
    }
    return true;
}

// One later start, connected: its line is the path it hands over.
class Caller : public QObject {
public:
    Caller(int fd, std::function<void(const QString&)> open, QObject* parent)
        : QObject(parent), socket_(fd), open_(std::move(open)), notifier_(fd, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, &Caller::read);
    }

private:
    void read()
    {
        char buffer[1024];
        const ssize_t got = ::recv(socket_.get(), buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (got > 0)
            line_.append(buffer, got);
        const qsizetype end = line_.indexOf('\n');
        // A path is never this long, however the bytes came in.
        if (got <= 0 || (end < 0 ? line_.size() : end) > kLongestMessage) {
            finish();
            return;
        }
        if (end < 0)
            return;
        const QString path = QString::fromUtf8(line_.left(end)).trimmed();
        sendAll(socket_.get(), "ok\n");
        finish();
        if (QDir::isAbsolutePath(path))
            open_(path);
    }
    void finish()
    {
        notifier_.setEnabled(false);
        deleteLater();
    }

    Descriptor socket_;
    std::function<void(const QString&)> open_;
    QSocketNotifier notifier_;
    QByteArray line_;
};

}  // namespace

bool handOver(const QString& path)
{
    const Descriptor socket(connectTo(socketPath()));
    if (socket.get() < 0 || !sendAll(socket.get(), path.toUtf8() + '\n'))
        return false;
    // The running program answers once it has the file; without an answer this start goes on alone.
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < 16) {
        if (!waitForInput(socket.get()))
            return false;
        char buffer[16];
        const ssize_t got = ::recv(socket.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        answer.append(buffer, got);
    }
    return answer == "ok\n";
}

ListHandover::ListHandover(std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent), open_(std::move(open)), socketPath_(socketPath())
{
    listening_ = listenAt(socketPath_);
    if (listening_ < 0) {
        // A socket left behind by a program that ended without removing it; but a program that still
        // answers keeps its own.
        if (const Descriptor running(connectTo(socketPath_)); running.get() >= 0)
            return;
        ::unlink(socketPath_.constData());
        listening_ = listenAt(socketPath_);
    }
    if (listening_ < 0)
        return;
    notifier_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ListHandover::take);
}

ListHandover::~ListHandover()
{
    if (listening_ < 0)
        return;
    delete notifier_;
    ::close(listening_);
    ::unlink(socketPath_.constData());
}

void ListHandover::take()
{
    int caller;
    while ((caller = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0)
        new Caller(caller, open_, this);
}

}  // namespace tq::start
