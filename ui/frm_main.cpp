// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/frm_main.h"

#include "settings/recent_lists.h"

#include "core/band_code.h"
#include "core/band_decoding.h"
#include "core/palette.h"
#include "core/value_notation.h"
#include "drawing/colours.h"
#include "drawing/resistor_drawing.h"
#include "drawing/twips.h"
#include "settings/locale_number.h"
#include "settings/settings_keys.h"
#include "ui/clickable_label.h"
#include "ui/clipboard_text_reader.h"
#include "ui/dropped_files.h"
#include "ui/frm_info.h"
#include "ui/key_commands.h"
#include "ui/look.h"
#include "ui/resistor_outline_widget.h"
#include "ui/window_placement.h"
#include "version/prog_ver.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace tq::ui {

using drawing::BandLabel;
using drawing::kBandLabels;
using drawing::kDrawingHeight;
using drawing::kTwipsPerPixel;
using drawing::pixelsFromTwips;
using drawing::px;
using drawing::toColor;
using drawing::toRgb;
using drawing::twipsRect;

namespace {

const char kReleaseDate[] = "27.05.2013";

QLabel* createLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {})
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(geometry);
    return label;
}

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// What a screen reader says for a band's colour: the colour's name, or "leer" while blank.
QString spokenColour(Rgb colour)
{
    const std::optional<int> index = paletteIndexOf(colour);
    return index ? fromView(paletteEntry(*index).colourName).trimmed() : QStringLiteral("leer");
}

// The bands for a written value: in the current mode when it can show them, else in the other.
std::optional<BandCode> bandsForText(const QString& text, Mode current)
{
    // A clipboard may hold megabytes; no value comes near that, so such a text is not even trimmed.
    if (text.size() > static_cast<qsizetype>(4 * kMaxNotationBytes))
        return std::nullopt;
    // A value copied with its line keeps the line break; that is no part of it.
    const auto parsed = readResistance(text.trimmed().toStdString(), ValueDialect::Typed);
    if (!parsed)
        return std::nullopt;
    auto code = encodeBandsKeeping(parsed.value->ohms, parsed.value->tolerancePercent, current);
    return code ? code.value : std::nullopt;
}

}  // namespace

frmMain::frmMain(settings::SettingsStore& store)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      store_(store)
{
    setUpFixedWindow(this, "frmMain", QStringLiteral(" Tarvo"), QSize(px(6225), px(1815)));
    // A text longer than any value in UTF-8 is refused unread.
    clipboardReader_ = new ClipboardTextReader(4 * 4 * static_cast<qsizetype>(kMaxNotationBytes), this);
    connect(clipboardReader_, &ClipboardTextReader::textRead, this, [this](const QString& text) {
        if (!enterResistor(text))
            emit pasteRefused();
    });
    createControls();
    // A parts list dropped on the window opens beside it.
    setAcceptDrops(true);
    Form_Load();
}

frmMain::~frmMain() = default;

frmInfo* frmMain::infoWindow() const { return infoWindow_.data(); }

void frmMain::createControls()
{
    // Within each container the controls are created back to front.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(twipsRect(90, 30, 6045, 1695));
    Frame1->setCursor(Qt::ArrowCursor);

    RL = createLabel(Frame1, "RL", twipsRect(3195, 570, 1245, 345), QStringLiteral("0 "));
    RL->setFont(layoutFont("Arial", 14.25, true));
    RL->setAlignment(Qt::AlignRight | Qt::AlignTop);
    RL->setAccessibleDescription(QStringLiteral("Widerstandswert"));

    // The ohm sign; the Symbol face has no place on Linux, so it is the Unicode letter itself.
    Label1 = createLabel(Frame1, "Label1", twipsRect(4440, 510, 285, 405), QStringLiteral("\u03A9"));
    Label1->setFont(layoutFont("Symbol", 15.75, true));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setToolTip(QStringLiteral(" Ohm "));
    Label1->setAccessibleName(QStringLiteral("Ohm"));

    Label2 = createLabel(Frame1, "Label2", twipsRect(3300, 960, 795, 225), QStringLiteral("Toleranz:"));
    Label2->setFont(layoutFont("Arial", 8.25, true));

    TL = createLabel(Frame1, "TL", twipsRect(4080, 960, 615, 225), QStringLiteral("? %"));
    TL->setFont(layoutFont("Arial", 8.25, true));
    TL->setAlignment(Qt::AlignRight | Qt::AlignTop);
    TL->setAccessibleDescription(QStringLiteral("Toleranz"));

    Label3 = createLabel(Frame1, "Label3", twipsRect(180, 240, 1485, 225), QStringLiteral("Widerstands-Typ:"));
    Label3->setFont(layoutFont("Arial", 8.25, true));

    LI = new ClickableLabel(Frame1);
    LI->setObjectName(QStringLiteral("LI"));
    LI->setTextFormat(Qt::PlainText);
    LI->setText(QStringLiteral("?"));
    LI->setGeometry(twipsRect(5865, 120, 135, 150));
    LI->setFont(layoutFont("Small Fonts", 6));
    LI->setAlignment(Qt::AlignCenter);
    LI->setToolTip(QStringLiteral(" Info ... "));
    LI->setAccessibleName(QStringLiteral("Info"));
    setTextColour(LI, LI->palette().color(QPalette::Base));
    LI->setCursor(pointer(Pointer::WhiteArrow));
    connect(LI, &ClickableLabel::clicked, this, &frmMain::Info);

    Frame3 = new QWidget(Frame1);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(twipsRect(150, 1260, 5745, 285));
    createPaletteRow(Frame3);

    cRst = new QPushButton(QStringLiteral("&Neu"), Frame1);
    cRst->setObjectName(QStringLiteral("cRst"));
    cRst->setGeometry(twipsRect(4890, 240, 975, 405));
    cRst->setToolTip(QStringLiteral(" Eingabe löschen "));
    cRst->setDefault(true);
    connect(cRst, &QPushButton::clicked, this, &frmMain::RR);

    cEnd = new QPushButton(QStringLiteral("Be&enden"), Frame1);
    cEnd->setObjectName(QStringLiteral("cEnd"));
    cEnd->setGeometry(twipsRect(4890, 750, 975, 405));
    cEnd->setToolTip(QStringLiteral(" Programm beenden "));
    connect(cEnd, &QPushButton::clicked, this, &QWidget::close);

    Frame2 = new QWidget(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(180, 570, 2835, kDrawingHeight));
    createResistorDrawing(Frame2);

    O1 = new QRadioButton(QStringLiteral("&4 Ringe"), this);
    O1->setObjectName(QStringLiteral("O1"));
    O1->setGeometry(twipsRect(2760, 270, 915, 225));
    O1->setFont(layoutFont("Arial", 8.25, true));
    O1->setToolTip(QStringLiteral(" 4 Ringe (Kohleschicht) "));
    O1->setChecked(true);
    connect(O1, &QRadioButton::clicked, this, &frmMain::RR);

    O2 = new QRadioButton(QStringLiteral("&5 Ringe"), this);
    O2->setObjectName(QStringLiteral("O2"));
    O2->setGeometry(twipsRect(3825, 270, 1005, 225));
    O2->setFont(layoutFont("MS Sans Serif", 8.25, true));
    O2->setToolTip(QStringLiteral(" 5 Ringe (Metalschicht) "));
    connect(O2, &QRadioButton::clicked, this, &frmMain::RR);

    for (QAbstractButton* button : {static_cast<QAbstractButton*>(O1), static_cast<QAbstractButton*>(O2),
                                    static_cast<QAbstractButton*>(cRst), static_cast<QAbstractButton*>(cEnd)}) {
        button->setCursor(pointer(Pointer::Hand));
        button->installEventFilter(this);
    }
    // A push button with the focus takes Enter itself; elsewhere Enter goes to "&Neu".
    cRst->setAutoDefault(true);
    cEnd->setAutoDefault(true);

    setTabOrder(cRst, cEnd);
    setTabOrder(cEnd, O1);
    setTabOrder(O1, O2);
}

void frmMain::createResistorDrawing(QWidget* frame)
{
    const ModeColours colours = modeColours(Mode::FourBand);
    for (const BandLabel& band : kBandLabels) {
        QLabel* label = createLabel(frame, "", twipsRect(band.left, 0, band.width, kDrawingHeight));
        if (band.slot < 0) {
            label->setObjectName(QStringLiteral("RCB"));
            label->setAccessibleName(QStringLiteral("Widerstand"));
            paintLabel(label, colours.body);
            RCB = label;
        } else {
            label->setObjectName(QStringLiteral("RCx(%1)").arg(band.slot));
            label->setToolTip(QString::fromLatin1(band.tooltip));
            label->setAccessibleName(QString::fromLatin1(band.tooltip).trimmed());
            paintLabel(label, colours.blankBand);
            RCx[static_cast<std::size_t>(band.slot)] = label;
        }
    }
    RCx[3]->hide();
    auto* outline = new ResistorOutline(frame);
    outline->setGeometry(frame->rect());
}

void frmMain::createPaletteRow(QWidget* frame)
{
    for (int i = 0; i < kPaletteSize; ++i) {
        const PaletteEntry& entry = paletteEntry(i);
        auto* label = new ClickableLabel(frame);
        label->setObjectName(QStringLiteral("RC(%1)").arg(i));
        label->setTextFormat(Qt::PlainText);
        label->setText(fromView(entry.caption));
        label->setToolTip(fromView(entry.colourName));
        label->setAccessibleName(fromView(entry.colourName).trimmed());
        label->setAccessibleDescription(QStringLiteral("Taste ") + fromView(entry.caption));
        label->setGeometry(twipsRect(30 + 480 * i, 30, 405, 225));
        label->setFont(layoutFont("Arial", 8.25));
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(pointer(Pointer::Hand));
        paintLabel(label, entry.background);
        if (entry.textColour)
            setTextColour(label, toColor(*entry.textColour));
        connect(label, &ClickableLabel::clicked, this, [this, i] { RX(i); });
        RC[static_cast<std::size_t>(i)] = label;
    }
}

void frmMain::Form_Load()
{
    SettingsSection = QString::fromLatin1(settings::kSection);
    SettingsApp = QString::fromLatin1(settings::kApp);
    const QString version = QString::fromStdString(ProgVer());
    setWindowTitle(QStringLiteral(" Tarvo Quarnel v") + version);

    const auto readNumber = [this](const settings::NumberKey& key) {
        return settings::numberOrDefault(
            store_.read(SettingsApp, SettingsSection, QString::fromLatin1(key.name), key.defaultValue), key);
    };
    // The three reads see one state of the file, even if another instance closes meanwhile.
    store_.beginReads(SettingsApp);
    move(pos().x(), pixelsFromTwips(readNumber(settings::kWinTop)));
    move(pixelsFromTwips(readNumber(settings::kWinLeft)), pos().y());
    // A position no screen shows any more (a monitor unplugged, a lower resolution) is brought
    // back; any other stays exact. The store keeps what it holds until the close.
    QList<QRect> screenAreas;
    for (const QScreen* screen : QGuiApplication::screens())
        screenAreas << screen->availableGeometry();
    move(reachablePosition(frameGeometry(), screenAreas));

    infoWindow_ = new frmInfo(this);
    infoWindow_->LV->setText(QStringLiteral("Version ") + version + QStringLiteral(" - ") +
                             QString::fromLatin1(kReleaseDate));

    const bool fourBand = readNumber(settings::kTyp) == 0.0;
    store_.endReads();
    if (fourBand)
        O1->setChecked(true);
    else
        O2->setChecked(true);
    RR();
    cRst->setFocus();
}

void frmMain::Form_Unload()
{
    const auto write = [this](const settings::NumberKey& key, const QString& text) {
        store_.write(SettingsApp, SettingsSection, QString::fromLatin1(key.name), text);
    };
    const QRect frame = frameGeometry();
    store_.beginWrites(SettingsApp);
    write(settings::kTyp, O1->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    write(settings::kWinTop, settings::numberToText(frame.top() * kTwipsPerPixel));
    write(settings::kWinLeft, settings::numberToText(frame.left() * kTwipsPerPixel));
    store_.commitWrites();
    // Hiding first ends a modal showing that is still under way.
    if (infoWindow_) {
        infoWindow_->hide();
        infoWindow_->deleteLater();
        infoWindow_ = nullptr;
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    event->accept();
}

void frmMain::RR()
{
    entry_.RR();
    entryChangedNow();
}

void frmMain::RX(int index)
{
    entry_.RX(index);
    entryChangedNow();
}

void frmMain::entryChangedNow()
{
    if (!enteringBands_)
        emit entryChanged();
}

void frmMain::Info()
{
    if (!infoWindow_)
        return;
    infoWindow_->exec();
    // Without a window manager nobody hands the keyboard back once the info window hides.
    activateWindow();
}

void frmMain::copyValueLine()
{
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(valueLine(RL->text().toStdString(), TL->text().toStdString())));
}

void frmMain::pasteResistor() { clipboardReader_->request(); }

bool frmMain::enterResistor(const QString& text)
{
    const std::optional<BandCode> code = bandsForText(text, mode());
    if (!code) {
        QApplication::beep();
        return false;
    }
    enterBands(*code);
    return true;
}

void frmMain::enterBands(const BandCode& code)
{
    // Entered as the user would: a click on the other mode, or a new entry, then each band; told
    // once, as one entry.
    enteringBands_ = true;
    if (code.mode != mode())
        (code.mode == Mode::FourBand ? O1 : O2)->click();
    else
        RR();
    for (int colour : code.colours)
        RX(colour);
    enteringBands_ = false;
    entryChangedNow();
}

void frmMain::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("partsListMenu"));
    QAction* open = menu.addAction(QStringLiteral("Stückliste öffnen…"), this, &frmMain::partsListWanted);
    open->setShortcut(QKeySequence::Open);
    const QStringList recent = settings::RecentLists().lists();
    if (!recent.isEmpty())
        menu.addSection(QStringLiteral("Zuletzt geöffnet"));
    for (const QString& path : recent) {
        QAction* action =
            menu.addAction(QFileInfo(path).fileName(), this, [this, path] { emit partsListChosen(path); });
        action->setToolTip(path);
    }
    menu.setToolTipsVisible(true);
    menu.exec(event->globalPos());
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        // After the drop has ended: a message box about the file must not hold the drag.
        QTimer::singleShot(0, this, [this, files] { emit partsListDropped(files); });
    }
}

Mode frmMain::mode() const { return O1->isChecked() ? Mode::FourBand : Mode::FiveBand; }

Rgb frmMain::paletteColour(int index) const
{
    return toRgb(RC[static_cast<std::size_t>(index)]->palette().color(QPalette::Window));
}

void frmMain::setBodyColour(Rgb colour) { paintLabel(RCB, colour); }

void frmMain::setBandColour(int slot, Rgb colour)
{
    QLabel* band = RCx[static_cast<std::size_t>(slot)];
    paintLabel(band, colour);
    band->setAccessibleDescription(spokenColour(colour));
}

void frmMain::setSlot3Visible(bool visible) { RCx[3]->setVisible(visible); }

void frmMain::setValueText(const std::string& text)
{
    RL->setText(QString::fromStdString(text));
    RL->setAccessibleName(RL->text() + QStringLiteral("Ohm"));
}

void frmMain::setToleranceText(const std::string& text)
{
    TL->setText(QString::fromStdString(text));
    TL->setAccessibleName(TL->text());
}

// Key preview: every key reaches the window's own handling before the focused control.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // One of the buttons always holds the focus; a key is handled once, where it first arrives,
    // and not again while it travels on to the parents.
    if (watched != QApplication::focusWidget())
        return QWidget::eventFilter(watched, event);
    return previewKey(static_cast<QKeyEvent*>(event));
}

bool frmMain::previewKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyValueLine();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteResistor();
        return true;
    }
    if (event->matches(QKeySequence::Open)) {
        emit partsListWanted();
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        Info();
        return false;
    }
    // With Ctrl or the Super key, X11 turns some keys into other characters (Ctrl+H is a
    // Backspace, Ctrl+1 a "1"); such keys enter nothing and start nothing.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return true;

    // Keystrokes with Alt serve the mnemonics only.
    if (!(event->modifiers() & Qt::AltModifier)) {
        const QString text = event->text();
        const int code = !text.isEmpty() ? text.at(0).unicode() : (event->key() == Qt::Key_Backspace ? 8 : -1);
        const KeyCommand command = commandForCharacter(code);
        switch (command.action) {
        case KeyAction::Close: close(); return false;
        case KeyAction::NewEntry: RR(); break;
        case KeyAction::Info: Info(); break;
        case KeyAction::Colour: RX(command.paletteIndex); break;
        case KeyAction::None: break;
        }
    }

    // The window's default and cancel buttons.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (qobject_cast<QPushButton*>(QApplication::focusWidget()))
            return false;
        cRst->click();
        return true;
    case Qt::Key_Escape: cEnd->click(); return true;
    default: return false;
    }
}

}  // namespace tq::ui

#include "moc_frm_main.cpp"
