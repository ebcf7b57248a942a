// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "core/stock_kits.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace tq::stock {

// The builder's own stock, one file in the program's data folder ("vorrat.csv") that a person may
// edit: read by the windows and by `--stock`, changed by the stock window and by ticking. Several
// programs may change it at once: each change is one locked read, change and whole write, never
// through a link. A file that cannot be read as a stock (edited wrongly, cut off) is left as it is
// and reported; the next change moves it aside under a name of its own, as the settings store
// does, before starting a new one, so that no drawer is lost unseen.
class StockStore {
public:
    StockStore();  // the file in the program's data folder
    explicit StockStore(QString file);

    struct Read {
        std::vector<StockDrawer> drawers;
        std::string problem;  // why the file is not used: damaged or unreadable; empty when fine
    };
    Read read() const;

    // Replaces the stock: a whole, locked write.
    [[nodiscard]] Outcome<void> save(const std::vector<StockDrawer>& drawers);
    // Changes the stock as the file holds it now (not as it was read), so that two programs each
    // taking pieces lose neither's change.
    [[nodiscard]] Outcome<void> change(const std::function<void(std::vector<StockDrawer>&)>& edit);

    const QString& file() const { return file_; }

    // How long a change waits for another program that holds the file: long on the command line,
    // briefly in the stock window (a running holder lets go within milliseconds; a stopped one is
    // said at once), not at all for the list window, which keeps the change and tries again
    // (busy()).
    static constexpr int kPatientMs = 5000;
    void setLockPatience(int ms) { lockPatienceMs_ = ms; }
    int lockPatience() const { return lockPatienceMs_; }
    // Whether the last change was refused only because another program holds the file just now.
    bool busy() const { return busy_; }

private:
    QString file_;
    int lockPatienceMs_ = kPatientMs;
    bool busy_ = false;
};

}  // namespace tq::stock
