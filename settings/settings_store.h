// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "settings/settings_keys.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tq::settings {

struct Change;

// The per-user store: an INI file named after the application in the user's XDG config folder,
// one group per section. A file that is missing, unreadable, not a regular file, too large or
// not INI reads as empty.

// Path of the file that holds the application's settings.
QString settingsFilePath(const QString& app);

// Returns the text stored under the key, or defaultValue as number text when there is none.
QString ReadSetting(const QString& app, const QString& section, const QString& key, double defaultValue);

// Stores text under the key, replacing any earlier value. The file is replaced atomically, so a
// failed write leaves the old file as it was; a file too large or unreadable to be the store is
// first moved aside (see moveDamagedFileAside). Returns false when the write failed; the first
// failure of a run is also reported on standard error.
bool WriteSetting(const QString& app, const QString& section, const QString& key, const QString& text);

// The store as the main window sees it. The default is the user's INI file; a test may record
// or redirect the calls.
class SettingsStore {
public:
    SettingsStore();
    virtual ~SettingsStore();

    // Reads from the snapshot when one is open.
    virtual QString read(const QString& app, const QString& section, const QString& key, double defaultValue);
    // Stores at once, or with the batch when one is open.
    virtual bool write(const QString& app, const QString& section, const QString& key, const QString& text);

    // Reads between these two come from one snapshot of the file, so that another instance
    // writing meanwhile never yields a mix of its state and the one before.
    void beginReads(const QString& app);
    void endReads();

    // Writes between these two replace the file in one step, so that two instances closing at
    // the same moment leave the whole state of one of them, never a mix.
    void beginWrites(const QString& app);
    // Returns false when the batch could not be stored.
    bool commitWrites();

private:
    std::unique_ptr<Change> batch_;
    std::unique_ptr<QHash<QString, QString>> snapshot_;  // "section/key" -> stored text
};

// The user's own store, shared by the whole program.
SettingsStore& userSettingsStore();

}  // namespace tq::settings
