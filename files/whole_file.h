// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <string>

namespace tq::files {

// Why `path` may not be written, or nothing when it may: a symbolic link, or anything there that
// is no regular file (a folder, a device, a pipe), is never written through or replaced. Reasons
// are German and name the file.
std::optional<std::string> refusedTarget(const QString& path);

// A file written beside its target and put in the target's place in one step (rename), so that
// the old file stays whole until the new one is: a failure, a full disk or a file-size limit
// leave it as it was. The target is checked when writing begins and again just before it is
// replaced; as rename replaces a link at the target rather than following it, a link planted
// between the two checks is replaced, never written through. A new file gets the permissions the
// user's umask gives, a replaced one keeps its mode.
class WholeFile {
public:
    // `privateToUser`: readable by the user alone (the program's own data, which names the user's
    // files); else as the user's file mask allows.
    explicit WholeFile(QString target, bool privateToUser = false);
    ~WholeFile();  // what was not put in place is removed
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    [[nodiscard]] Outcome<void> open();
    [[nodiscard]] Outcome<void> write(QByteArrayView bytes);
    // On the disk, but not yet in the target's place: files that belong together are all
    // finished before any replaces its target.
    [[nodiscard]] Outcome<void> finish();
    // Puts a finished file in the target's place.
    [[nodiscard]] Outcome<void> replaceTarget();
    // finish() and replaceTarget().
    [[nodiscard]] Outcome<void> commit();

    const QString& target() const { return target_; }

private:
    Outcome<void> failed(int error);
    void removeTemporary();

    QString target_;
    QByteArray temporary_;
    int fd_ = -1;
    bool privateToUser_ = false;
    bool finished_ = false;
};

// Writes `bytes` to `path` as a WholeFile.
[[nodiscard]] Outcome<void> writeWholeFile(const QString& path, QByteArrayView bytes, bool privateToUser = false);

// Makes the folder (and those above it) where missing, and the folder the user's alone.
[[nodiscard]] bool makePrivateFolder(const QString& path);

}  // namespace tq::files
