// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "files/lock_failure.h"

#include "core/quoted_text.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace tq::files {

namespace {

// The state letter of a running process ('R', 'S', 'T' for stopped, ...), or 0 when there is none.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "pid (name) S ...": the name may hold blanks and brackets, so the state follows the last ')'.
    const QByteArray line = stat.readLine(4096);
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

}  // namespace

std::string whyNotLocked(const QLockFile& lock, const QString& path)
{
    const std::string name = quotedName(QFileInfo(path).fileName().toStdString());
    struct stat status {};
    const bool there = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
    if (there && S_ISDIR(status.st_mode))
        return "an der Stelle der Sperrdatei " + name + " liegt ein Ordner";
    if (there && !S_ISREG(status.st_mode))
        return "an der Stelle der Sperrdatei " + name + " liegt keine gewöhnliche Datei";
    if (lock.error() == QLockFile::PermissionError)
        return "die Sperrdatei " + name + " lässt sich nicht anlegen: keine Schreibrechte in ihrem Ordner";
    qint64 pid = 0;
    QString host;
    QString program;
    if (lock.error() == QLockFile::LockFailedError && lock.getLockInfo(&pid, &host, &program) && pid > 0) {
        const std::string holder = (program.isEmpty() ? std::string("ein anderes Programm")
                                                      : "das Programm " + quotedName(program.toStdString())) +
                                   " (Prozess " + std::to_string(pid) + ")";
        if (processState(pid) == 'T')
            return holder + " hält die Sperre " + name + ", ist aber angehalten; „kill -CONT " + std::to_string(pid) +
                   "“ lässt es weiterlaufen";
        return holder + " hält die Sperre " + name;
    }
    if (lock.error() == QLockFile::LockFailedError)
        return "die Sperrdatei " + name + " ist da, lässt sich aber nicht lesen";
    // Qt keeps no reason for the rest; the usual one is a full disk.
    struct statvfs disk {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::statvfs(folder.constData(), &disk) == 0 && (disk.f_bavail == 0 || disk.f_favail == 0))
        return "die Sperrdatei " + name + " lässt sich nicht anlegen: der Datenträger ist voll";
    return "die Sperrdatei " + name + " lässt sich nicht anlegen";
}

}  // namespace tq::files
