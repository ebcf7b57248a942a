// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// frmMain: the decoder's window, a thin layer over the engine.
//
// Data flow: a palette click or a typed character (commandForCharacter) becomes a palette index;
// the band-entry engine (BandEntry) decides what it means and writes the result back through the
// BandDisplay this window implements (bands, body, value and tolerance labels). The mode lives
// only in O1/O2. The settings store is read once while loading and written once while unloading;
// the info window (frmInfo) lives from load to unload. Ctrl+C copies the value line; Ctrl+V
// encodes a written value (core) and enters its bands through the engine, pick by pick. Ctrl+O and
// a dropped file only ask, by signal, for a parts list: the list window lives elsewhere.

#include "core/band_code.h"
#include "core/band_display.h"
#include "core/band_entry.h"
#include "settings/settings_store.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tq::ui {

class ClickableLabel;
class ClipboardTextReader;
class frmInfo;

class frmMain : public QWidget, public BandDisplay {
    Q_OBJECT

public:
    // Loads the window hidden: settings, caption, position, info window, mode. Show it after.
    explicit frmMain(settings::SettingsStore& store = settings::userSettingsStore());
    ~frmMain() override;

    // New entry for the current mode.
    void RR();
    // Applies palette colour 0-11 to the next band.
    void RX(int index);
    // Shows the info window modally; returns once it is hidden again.
    void Info();

    // Puts the value line of what the window shows on the clipboard ("4.7 KΩ 5 %").
    void copyValueLine();
    // Enters the value (with optional tolerance) that the clipboard holds as a new resistor;
    // beeps and changes nothing when it is no value the bands can show. Never blocks: a text
    // another program must send is entered when it comes, or refused when it does not come soon.
    void pasteResistor();
    // The same for a text; returns whether it was entered.
    bool enterResistor(const QString& text);
    // Enters a resistor's bands as clicks would: the mode, a new entry, then each band.
    void enterBands(const BandCode& code);

    const BandEntry& bandEntry() const { return entry_; }
    frmInfo* infoWindow() const;

    QString SettingsApp;
    QString SettingsSection;

    // BandDisplay, bound to the controls.
    Mode mode() const override;
    Rgb paletteColour(int index) const override;
    void setBodyColour(Rgb colour) override;
    void setBandColour(int slot, Rgb colour) override;
    void setSlot3Visible(bool visible) override;
    void setValueText(const std::string& text) override;
    void setToleranceText(const std::string& text) override;

signals:
    // A pasted text was no value the bands can show; the window has beeped.
    void pasteRefused();
    // Ctrl+O: the user wants to open a parts list.
    void partsListWanted();
    // Files were dropped on the window: the first is to be opened as a parts list.
    void partsListDropped(const QStringList& files);
    // One of the lists opened last was chosen from the window's context menu.
    void partsListChosen(const QString& path);
    // A band was entered or a new entry begun (a value entered whole tells once): the parts list
    // looks for the resistor in hand, bandEntry().entered().
    void entryChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Parts lists: open one, or one of those opened last; the window itself stays as it is.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();
    void createResistorDrawing(QWidget* frame);
    void createPaletteRow(QWidget* frame);
    void Form_Load();
    void Form_Unload();
    bool previewKey(QKeyEvent* event);
    void entryChangedNow();

    settings::SettingsStore& store_;
    BandEntry entry_{*this};
    QPointer<frmInfo> infoWindow_;
    ClipboardTextReader* clipboardReader_ = nullptr;
    bool unloaded_ = false;
    bool enteringBands_ = false;

    QRadioButton* O1 = nullptr;
    QRadioButton* O2 = nullptr;
    QFrame* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    QWidget* Frame3 = nullptr;
    QPushButton* cRst = nullptr;
    QPushButton* cEnd = nullptr;
    ClickableLabel* LI = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* RL = nullptr;
    QLabel* TL = nullptr;
    QLabel* RCB = nullptr;
    std::array<QLabel*, kBandSlots> RCx{};
    std::array<ClickableLabel*, kPaletteSize> RC{};
};

}  // namespace tq::ui
