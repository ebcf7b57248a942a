// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "files/whole_file.h"

#include "core/quoted_text.h"
#include "files/system_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace tq::files {

namespace {

// Only the last path component, quoted, not the folder.
std::string nameOf(const QString& path) { return quotedName(QFileInfo(path).fileName().toStdString()); }

// Why the file cannot be written, from what is there and the system's error number.
std::string whyNotWritten(const QString& path, int error)
{
    const QFileInfo file(path);
    // Checked before the error number, so that a missing folder is named as such whatever the
    // system reported.
    if (!QFileInfo(file.absolutePath()).isDir())
        return "den Ordner " + quotedName(file.absolutePath().toStdString()) + " gibt es nicht";
    if (error == EACCES || error == EPERM)
        return "keine Schreibrechte für " + nameOf(path) + " in seinem Ordner";
    return writeErrorText(error);
}

}  // namespace

// lstat looks at a link itself, not at what it points to; when lstat fails, nothing is refused
// here and writing reports the reason later.
std::optional<std::string> refusedTarget(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;  // nothing there yet
    if (S_ISLNK(status.st_mode))
        return nameOf(path) + " ist ein Verweis auf eine andere Datei; er wird nicht überschrieben";
    if (S_ISDIR(status.st_mode))
        return nameOf(path) + " ist ein Ordner";
    if (!S_ISREG(status.st_mode))
        return nameOf(path) + " ist keine gewöhnliche Datei";
    return std::nullopt;
}

WholeFile::WholeFile(QString target, bool privateToUser) : target_(std::move(target)), privateToUser_(privateToUser) {}

// After a successful replaceTarget temporary_ is empty, so only an unfinished temporary file is
// unlinked.
WholeFile::~WholeFile() { removeTemporary(); }

// Can be called repeatedly: the descriptor and path are reset, so a second call closes and unlinks
// nothing.
void WholeFile::removeTemporary()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
    temporary_.clear();
}

// Each failure removes the temporary file first, so no half-written file stays beside the target.
Outcome<void> WholeFile::failed(int error)
{
    removeTemporary();
    return Outcome<void>::failure(whyNotWritten(target_, error));
}

Outcome<void> WholeFile::open()
{
    if (const auto refused = refusedTarget(target_))
        return Outcome<void>::failure(*refused);
    // Beside the target, so that the rename stays on one file system; hidden, and made anew
    // (O_EXCL), never a file someone else put there.
    const QFileInfo target(target_);
    // The name is the target's name between a dot and 16 random hex digits; only a clash (EEXIST)
    // makes another try, and a hundred clashes give up with EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        const QByteArray path = QFile::encodeName(QDir(target.absolutePath()).filePath(name));
        fd_ = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     privateToUser_ ? 0600 : 0666);
        if (fd_ >= 0) {
            temporary_ = path;
            return Outcome<void>::success();
        }
        if (errno != EEXIST)
            return failed(errno);
    }
    return failed(EEXIST);
}

Outcome<void> WholeFile::write(QByteArrayView bytes)
{
    if (fd_ < 0)
        return failed(EBADF);
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    // write may take fewer bytes than asked; the rest is sent from where it stopped, and an
    // interrupted call is simply repeated.
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes no bytes at all is reported as a full disk.
        if (written <= 0)
            return failed(written < 0 ? errno : ENOSPC);
        data += written;
        left -= written;
    }
    return Outcome<void>::success();
}

Outcome<void> WholeFile::finish()
{
    if (fd_ < 0)
        return failed(EBADF);
    // A file replaced keeps the mode it had.
    struct stat status {};
    // Only the permission bits of an existing regular file are carried over.
    if (::lstat(QFile::encodeName(target_).constData(), &status) == 0 && S_ISREG(status.st_mode))
        ::fchmod(fd_, status.st_mode & 07777);
    // fsync puts the bytes on disk before the rename can make them the target; std::exchange
    // clears fd_ first, so failed() does not close it a second time.
    if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0)
        return failed(errno);
    finished_ = true;
    return Outcome<void>::success();
}

Outcome<void> WholeFile::replaceTarget()
{
    if (!finished_)
        return failed(EBADF);
    // The target is checked again, as a link or folder may have appeared there since open().
    if (const auto refused = refusedTarget(target_)) {
        removeTemporary();
        return Outcome<void>::failure(*refused);
    }
    // rename replaces the target in one step, which the temporary file's place in the same folder
    // makes possible.
    if (std::rename(temporary_.constData(), QFile::encodeName(target_).constData()) != 0)
        return failed(errno);
    temporary_.clear();
    finished_ = false;
    return Outcome<void>::success();
}

Outcome<void> WholeFile::commit()
{
    // finish must succeed before the rename; its failure is passed on unchanged.
    if (auto finished = finish(); !finished)
        return finished;
    return replaceTarget();
}

Outcome<void> writeWholeFile(const QString& path, QByteArrayView bytes, bool privateToUser)
{
    WholeFile file(path, privateToUser);
    // On any failure the temporary file is already gone and the target is left as it was.
    if (auto opened = file.open(); !opened)
        return opened;
    if (auto written = file.write(bytes); !written)
        return written;
    return file.commit();
}

bool makePrivateFolder(const QString& path)
{
    // mkpath also succeeds for a folder that already exists.
    if (!QDir().mkpath(path))
        return false;
    // Also a folder an older version made open to all; one that is not the user's stays as it is.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

}  // namespace tq::files
