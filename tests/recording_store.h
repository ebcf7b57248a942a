// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "settings/settings_store.h"

#include <QStringList>

// The user's INI store, with a log of every call in order ("read Typ", "write Typ=0").
class RecordingStore : public tq::settings::SettingsStore {
public:
    QString read(const QString& app, const QString& section, const QString& key, double defaultValue) override
    {
        calls << QStringLiteral("read ") + key;
        return SettingsStore::read(app, section, key, defaultValue);
    }
    bool write(const QString& app, const QString& section, const QString& key, const QString& text) override
    {
        calls << QStringLiteral("write ") + key + QLatin1Char('=') + text;
        return SettingsStore::write(app, section, key, text);
    }

    QStringList writes() const { return calls.filter(QStringLiteral("write ")); }

    QStringList calls;
};
