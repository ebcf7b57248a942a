// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace tq::start {

// A second `tarvo-quarnel FILE` hands the file to the program already running for this user and
// settings folder, as desktop programs do, instead of opening a second decoder on top of the first.
// The socket lives in the user's runtime folder and only the user may connect; what comes through it
// is only ever opened as a parts list, as if the user had dropped the file.
// It is a plain Unix socket on Qt Core's notifier: Qt's own local socket comes with Qt Network,
// which Debian links to Kerberos, libproxy and more, and loading those cost every start about a
// tenth of its time and 1.6 MiB.

// Hands `path` (absolute) to a running program; true when one took it.
bool handOver(const QString& path);

// Sets XDG_RUNTIME_DIR, where it is not set, to the folder Qt falls back to (made for the user
// alone where missing), so that Qt does not warn about it in English at every start.
void provideRuntimeFolder();

// Takes the files handed over by later starts and opens each with `open`.
class ListHandover : public QObject {
public:
    ListHandover(std::function<void(const QString&)> open, QObject* parent);
    ~ListHandover() override;

private:
    void take();

    std::function<void(const QString&)> open_;
    QByteArray socketPath_;
    int listening_ = -1;
    std::shared_ptr<int> callers_ = std::make_shared<int>(0);  // connected and not yet heard
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tq::start
