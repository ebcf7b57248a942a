// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_start/list_handover.h"

#include "core/quoted_text.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace tq::start {

namespace {

// A path is shorter than this; anything longer is no handover.
constexpr qsizetype kLongestMessage = 8192;
// How long a later start waits for the running program, all told, before it opens its own window.
constexpr int kWaitMs = 2000;
// A caller that has not said its path by then is let go; no more are heard at once than this.
constexpr int kIdleMs = 3000;
constexpr int kMostCallers = 32;

// The user's runtime folder when a socket in it reaches the user alone: a folder, no link, of the
// user's own that nobody else may enter. Empty otherwise, and then there is no socket: never one
// in the current folder or anywhere another user could have put one first.
QByteArray usableFolder(const QByteArray& name)
{
    if (!name.startsWith('/'))
        return {};
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {};
    return name;
}

// The folder Qt falls back to without XDG_RUNTIME_DIR: "runtime-<user>" in the temporary folder,
// made for the user alone where missing (one that is there already is judged as it is).
QByteArray fallbackRuntimeFolder()
{
    const passwd* user = ::getpwuid(::geteuid());
    if (!user)
        return {};
    const QByteArray name = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
    ::mkdir(name.constData(), 0700);
    return usableFolder(name);
}

// Found as Qt finds it, without Qt's English warning when XDG_RUNTIME_DIR is not set.
QByteArray runtimeFolder()
{
    const QByteArray set = qgetenv("XDG_RUNTIME_DIR");
    return set.isEmpty() ? fallbackRuntimeFolder() : usableFolder(set);
}

// One socket per user and settings folder: a program started with other settings (a test, a second
// profile) is another program. Empty when there can be none; a runtime folder too long for a
// socket's name is said once.
QByteArray socketPath()
{
    const QByteArray folder = runtimeFolder();
    if (folder.isEmpty())
        return {};
    const QByteArray settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toUtf8();
    const QByteArray tag = QCryptographicHash::hash(settings, QCryptographicHash::Sha256).toHex().left(16);
    const QByteArray path = folder + "/tarvo-quarnel-" + tag + ".socket";
    if (static_cast<std::size_t>(path.size()) >= sizeof(sockaddr_un::sun_path)) {
        static bool said = false;
        if (!std::exchange(said, true))
            std::fprintf(
                stderr,
                "tarvo-quarnel: Der Laufzeitordner %s ist zu lang für den Socket, über den ein zweiter Start "
                "seine Stückliste an das laufende Programm gibt; jede Stückliste öffnet ein eigenes Programm\n",
                quotedName(folder.toStdString()).c_str());
        return {};
    }
    return path;
}

// Whether the other end of a connected socket is a program of this user.
bool peerIsThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

// Milliseconds left until `deadline`, at least 0.
int msLeft(const QDeadlineTimer& deadline) { return static_cast<int>(std::max<qint64>(0, deadline.remainingTime())); }

// Waits until `fd` is ready for `events` or the deadline has passed.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    pollfd wanted{fd, events, 0};
    int ready;
    do {
        ready = ::poll(&wanted, 1, msLeft(deadline));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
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

// A socket connected to a program of this user listening at `path`, or -1 when there is none
// by the deadline (a program whose queue of callers is full counts as none).
int connectTo(const QByteArray& path, const QDeadlineTimer& deadline)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return -1;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return -1;
    while (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A full queue says EAGAIN at once: asked again a little later, while there is time.
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || deadline.hasExpired())
            return -1;
        ::poll(nullptr, 0, std::min(20, msLeft(deadline)));
    }
    return peerIsThisUser(socket.get()) ? socket.release() : -1;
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

bool sendAll(int fd, QByteArray bytes, const QDeadlineTimer& deadline)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent = ::send(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, deadline))
            continue;
        if (sent <= 0)
            return false;
        bytes.remove(0, sent);
    }
    return true;
}

// One later start, connected: its line is the path it hands over. One that says nothing is let go.
class Caller : public QObject {
public:
    Caller(int fd, std::function<void(const QString&)> open, std::shared_ptr<int> callers, QObject* parent)
        : QObject(parent),
          socket_(fd),
          open_(std::move(open)),
          notifier_(fd, QSocketNotifier::Read),
          callers_(std::move(callers))
    {
        ++*callers_;
        connect(&notifier_, &QSocketNotifier::activated, this, &Caller::read);
        idle_.setSingleShot(true);
        connect(&idle_, &QTimer::timeout, this, &Caller::finish);
        idle_.start(kIdleMs);
    }
    ~Caller() override { --*callers_; }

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
        sendAll(socket_.get(), "ok\n", QDeadlineTimer(kWaitMs));
        finish();
        if (QDir::isAbsolutePath(path))
            open_(path);
    }
    void finish()
    {
        notifier_.setEnabled(false);
        idle_.stop();
        deleteLater();
    }

    Descriptor socket_;
    std::function<void(const QString&)> open_;
    QSocketNotifier notifier_;
    QTimer idle_;
    QByteArray line_;
    std::shared_ptr<int> callers_;  // shared with the server, which may go first
};

}  // namespace

bool handOver(const QString& path)
{
    const QByteArray socketName = socketPath();
    if (socketName.isEmpty())
        return false;
    const QDeadlineTimer deadline(kWaitMs);
    const Descriptor socket(connectTo(socketName, deadline));
    if (socket.get() < 0 || !sendAll(socket.get(), path.toUtf8() + '\n', deadline))
        return false;
    // The running program answers once it has the file; without an answer this start goes on alone.
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < 16) {
        char buffer[16];
        const ssize_t got = ::recv(socket.get(), buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EINTR || (errno == EAGAIN && waitFor(socket.get(), POLLIN, deadline))))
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
    if (socketPath_.isEmpty())
        return;
    listening_ = listenAt(socketPath_);
    if (listening_ < 0) {
        // A socket left behind by a program that ended without removing it; but a program that still
        // answers keeps its own.
        if (const Descriptor running(connectTo(socketPath_, QDeadlineTimer(kWaitMs))); running.get() >= 0)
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
    while ((caller = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
        // Another user's program is not heard; nor one more than so many at once (their starts
        // open windows of their own).
        if (*callers_ >= kMostCallers || !peerIsThisUser(caller))
            ::close(caller);
        else
            new Caller(caller, open_, callers_, this);
    }
}

void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    if (const QByteArray folder = fallbackRuntimeFolder(); !folder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", folder);
}

}  // namespace tq::start
