// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "cli/command_line.h"

#include "bom/list_formats.h"
#include "bom/parts_list.h"
#include "cli/bom_report.h"
#include "cli/combine_report.h"
#include "cli/reports.h"
#include "cli/stock_report.h"
#include "core/quoted_text.h"
#include "core/temperature_coefficient.h"
#include "list_store/tick_store.h"
#include "list_view/list_view.h"
#include "modules/module_loader.h"
#include "resistor_list/list_summary.h"
#include "resistor_list/row_corrections.h"
#include "resistor_list/sorting_sheet.h"
#include "resistor_list/stock_supply.h"
#include "stock/shopping_list.h"
#include "stock/stock_csv.h"
#include "stock/stock_source.h"
#include "version/prog_ver.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>
#include <QStringDecoder>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace tq::cli {

namespace {

// Put before every message on standard error, and used in the version line and the help hint.
constexpr char kProgram[] = "tarvo-quarnel";

constexpr char kHelp[] = R"(Aufruf: tarvo-quarnel [--decode FARBE... [--bands 4|5|6]
                      | --encode WERT... [--bands 4|5|6] [--tk PPM]
                      | --bom DATEI [--bands 4|5] [--stock VORRAT]
                                   [--csv | --sheet BLATT.pdf|.svg|.png | --shopping-list]
                      | --combine WERT [--tolerance P] [--parts 1|2|3]
                                       [--stock VORRAT | --series E3…E192] [--csv]]

Ohne Option öffnet sich das Fenster: Farbringe anklicken oder tippen, Wert und
Toleranz ablesen. Mit einer Datei (tarvo-quarnel DATEI) öffnet sich dazu die
Stückliste in einem zweiten Fenster; Strg+O öffnet dort eine.

  --decode FARBE...   Farbringe in Wert und Toleranz übersetzen: 3 oder 4
                      Farben sind vier Ringe (drei: ohne Toleranzring, also
                      20 %), 5 Farben fünf, 6 Farben sechs Ringe
  --encode WERT...    die Farbringe zu einem Wert nennen, die Toleranz dahinter
  --bands 4|5|6       so viele Ringe: bei --encode (sonst vier, wenn zwei
                      Ziffern den Wert zeigen, sonst fünf); bei --decode liest
                      --bands 5 vier Farben als fünf Ringe ohne Toleranzring;
                      bei --bom jeder Wert auf vier (Kohleschicht) oder fünf
                      Ringen (Metallschicht), wo er sich so zeigen lässt
  --tk PPM            mit --encode: sechs Ringe, der sechste für den
                      Temperaturkoeffizienten (1, 5, 10, 15, 20, 25, 50, 100,
                      250 ppm/K)
  --bom DATEI         eine Stückliste lesen (KiCad-CSV oder -XML, CSV/TSV aus
                      Tabellen und Bestückern; - für die Eingabe): je Wert die
                      Farben, Anzahl, Referenzen, SMD-Aufdruck und Fallen
  --csv               mit --bom und --combine: dasselbe als CSV für Tabellen
                      und Skripte
  --sheet BLATT       mit --bom: ein Sortierblatt zum Ausdrucken (.pdf, .svg
                      oder .png)
  --stock VORRAT      mit --bom: je Wert, was der Vorrat hergibt: aus der
                      Schublade, ein Nachbarwert oder eine Kombination aus 2
                      oder 3 Teilen innerhalb der Toleranz, sonst kaufen; mit
                      --combine: nur aus dem Vorrat. VORRAT ist ein Bausatz
                      (kit-30, e12, e24, e96), eine Vorratsdatei (Wert,Anzahl
                      [,Toleranz]) oder irgendeine Stückliste
  --shopping-list     mit --bom: die Einkaufsliste als CSV (Anzahl, Ohm,
                      Toleranz, ...): was der Vorrat nicht hergibt, ohne
                      --stock alles
  --combine WERT      einen Wert aus 1 bis 3 Widerständen in Reihe oder
                      parallel bilden: die besten Wege, die wenigsten Teile
                      innerhalb der Toleranz zuerst, mit den Farben der Teile
  --tolerance P       mit --combine: erlaubte Abweichung (sonst die Toleranz
                      beim Wert oder 1 %)
  --parts 1|2|3       mit --combine: höchstens so viele Teile (sonst 3)
  --series E3…E192    mit --combine: ohne --stock die Werte dieser Normreihe
                      von 1 Ω bis 10 MΩ (sonst E24)
  -h, --help          diese Hilfe zeigen
  -v, --version       Programmname und Version zeigen
)";

// After the options: the kinds of file --bom and the window read, from the table of formats.
constexpr char kHelpAfterFormats[] = R"(
Farben: schwarz braun rot orange gelb grün blau violett grau weiß silber gold,
auch englisch (black, brown, ...) oder als Taste 0-9, s, g.
Werte: 4700, 4.7k, 4,7 kΩ, 4K7, 0R47, 1M5; Toleranz: 5%, ±1 %, 0,25%.
Dazu jeweils, in welchen Normreihen (E6 bis E192) der Wert steht, und bei
--decode, ob die Ringe auch von der anderen Seite gelesen einen Widerstand
ergeben. Was --encode ausgibt, liest --decode so wieder, wie es dasteht.

Beispiele:
  tarvo-quarnel --decode gelb violett rot gold
  tarvo-quarnel --encode 4k7 5%
  tarvo-quarnel --encode 4k7 1% --bands 6 --tk 50
  tarvo-quarnel --bom bausatz.csv --sheet sortierblatt.pdf
  tarvo-quarnel --bom bausatz.csv --stock kit-30 --shopping-list
  tarvo-quarnel --combine 4k97 --tolerance 0.5% --stock kit-30

Exit-Status: 0 bei Erfolg; 1 wenn das Fenster nicht starten kann, die Ausgabe
sich nicht schreiben lässt (auch über der Grenze von ulimit -f) oder eine
Stückliste unlesbare Zeilen, eine Referenz unter zwei Werten oder keinen
Widerstand hat; 2 bei falscher Eingabe, einer unbrauchbaren Datei oder einem
unbrauchbaren Vorrat, einem Sortierblatt, das sich nicht schreiben lässt, oder
einem Wert, den --combine nicht innerhalb der Toleranz bilden kann.
)";

// The help is the option text, then one line per known list format from the format table, then
// colours, values, examples and exit codes.
std::string helpText()
{
    return std::string(kHelp) + "\nStücklisten liest --bom (und das Fenster) aus diesen Dateien:\n" +
           bom::formatLines().toStdString() + kHelpAfterFormats;
}

// Every refusal exits with 2, writes nothing to standard output and puts "tarvo-quarnel: " before
// the message on standard error.
CommandResult refused(const std::string& message) { return {2, {}, std::string(kProgram) + ": " + message + "\n"}; }

// A report that succeeds goes to standard output with exit code 0; a failed one is refused with
// its message.
CommandResult fromReport(const Outcome<std::string>& report)
{
    return report ? CommandResult{0, *report.value, {}} : refused(report.error);
}

std::string quoted(const QString& text) { return quotedText(text.toStdString()); }

std::string seeHelp() { return std::string("; Hilfe: ") + kProgram + " --help"; }

// The words after --decode, each argument also split at its blanks.
std::vector<std::string> colourWords(const QStringList& positional)
{
    std::vector<std::string> words;
    // All words are joined with blanks and split again, dropping empty pieces, so the arguments
    // "rot" "gelb violett" give the same three words as "rot" "gelb" "violett".
    for (const QString& word : positional.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.push_back(word.toStdString());
    return words;
}

// The options and whether they take a value.
struct OptionName {
    const char* name;
    bool takesValue;
};
// Must list every option the parser knows, with the same need for a value: a name missing here is
// refused as unknown before the parser sees it, and a wrong takesValue lets the next word be
// checked as an option or skipped as a value.
constexpr OptionName kOptions[] = {
    {"decode", false}, {"encode", false},  {"bands", true},          {"tk", true},      {"bom", true},
    {"csv", false},    {"sheet", true},    {"stock", true},          {"combine", true}, {"tolerance", true},
    {"parts", true},   {"series", true},   {"shopping-list", false}, {"h", false},      {"help", false},
    {"v", false},      {"version", false},
};

const OptionName* optionNamed(const QString& name)
{
    for (const OptionName& option : kOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// Checks every option word as the user typed it, so that a message can quote it, and writes
// "--encode=4k7" and "--decode=rot" as the option and a word of their own. Stops at "--".
Outcome<QStringList> normalisedArguments(const QStringList& arguments)
{
    using Result = Outcome<QStringList>;
    // The program name is kept unchecked; an empty list leaves an empty first word.
    QStringList normalised{arguments.value(0)};
    bool optionsEnded = false;
    bool valueDue = false;  // the word before was an option that takes the next word as its value
    for (const QString& argument : arguments.mid(1)) {
        const bool isValue = valueDue;
        valueDue = false;
        // "--tolerance -1": the option's value, for the option to judge ("-1" is no percentage).
        if (optionsEnded || isValue || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            normalised << argument;
            continue;
        }
        // A lone "--" ends the checking here and is passed on, so the parser also takes every
        // later word as positional.
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            normalised << argument;
            continue;
        }
        // One or two leading dashes are stripped alike, so "-bom" and "--bom" name the same
        // option, as the parser's long-option mode reads them.
        const QString body = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        const QString name = body.left(equals);
        // A dash before a digit, '.' or ',' is read as a signed value, as in "-4k7" or "--0.5",
        // and refused as such rather than as an unknown option.
        if (!name.isEmpty() &&
            (name.at(0).isDigit() || name.at(0) == QLatin1Char('.') || name.at(0) == QLatin1Char(',')))
            return Result::failure("Ein Widerstandswert hat kein Vorzeichen: " + quoted(argument));
        const OptionName* option = optionNamed(name);
        if (!option)
            return Result::failure("Unbekannte Option " + quoted(argument) + seeHelp());
        // An option written without '=', or one that takes a value anyway ("--bom=liste.csv"),
        // goes to the parser unchanged; only without '=' is the next word its value. --combine is
        // left out so the word after it is still checked, and "--combine -4k7" is refused for its
        // sign.
        if (equals < 0 || option->takesValue) {
            valueDue = option->takesValue && equals < 0 && name != QLatin1String("combine");
            normalised << argument;
            continue;
        }
        // Of the options without a value, only --decode and --encode may carry a word after '=',
        // which is split off: "--encode=4k7" becomes "--encode" and "4k7".
        const QString value = body.mid(equals + 1);
        if (name != QLatin1String("decode") && name != QLatin1String("encode"))
            return Result::failure("--" + name.toStdString() + " nimmt keinen Wert: " + quoted(argument));
        // A word after '=' that starts with '-' is refused as signed, as it would be as a word of
        // its own.
        if (value.startsWith(QLatin1Char('-')))
            return Result::failure("Ein Widerstandswert hat kein Vorzeichen: " + quoted(value));
        normalised << QLatin1String("--") + name << value;
    }
    return Result::success(normalised);
}

// A temperature coefficient as written: "50", "50ppm", "50 ppm/K".
std::optional<int> readPpm(QString text)
{
    // Blanks around the text and one unit suffix, matched regardless of case, are removed: "50
    // ppm/K" becomes "50". Only one to six plain digits pass, so "+50", "-5" and "5 0" are
    // refused; whether the number is a known coefficient is not judged here.
    text = text.trimmed();
    for (const char* unit : {"ppm/K", "ppm"}) {
        if (text.endsWith(QLatin1String(unit), Qt::CaseInsensitive)) {
            text.chop(static_cast<qsizetype>(std::strlen(unit)));
            break;
        }
    }
    text = text.trimmed();
    bool ok = false;
    const int ppm = text.toInt(&ok);
    const bool plainDigits = !text.isEmpty() && text.size() <= 6 &&
                             std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return ok && plainDigits ? std::optional<int>(ppm) : std::nullopt;
}

// What an option that needs a value says when it stands last without one.
std::optional<std::string> missingValueMessage(const QString& option)
{
    // Covers the options whose missing value the caller does not word itself; --bands, --tk,
    // --sheet and --bom are worded there.
    if (option == QLatin1String("stock"))
        return "--stock braucht einen Vorrat: einen Bausatz (kit-30, e12, e24, e96) oder eine Datei";
    if (option == QLatin1String("combine"))
        return std::string("--combine braucht einen Wert, etwa 4k97");
    if (option == QLatin1String("tolerance"))
        return std::string("--tolerance braucht Prozent, etwa 1 oder 0,5 %");
    if (option == QLatin1String("parts"))
        return std::string("--parts braucht einen Wert: 1, 2 oder 3");
    if (option == QLatin1String("series"))
        return std::string("--series braucht eine Normreihe: E3 bis E192");
    return std::nullopt;
}

// Colour blocks only for a person at a terminal who has not asked for none (no-color.org).
bool colourTerminal() { return isatty(STDOUT_FILENO) && qEnvironmentVariable("NO_COLOR").isEmpty(); }

// Today's date as dd.MM.yyyy, handed to the sheet.
std::string sheetDate() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString(); }

// Draws the sorting sheet through the sheet module, which brings the GUI libraries; returns the
// files written.
Outcome<WrittenSheet> writeSheet(const SortingSheet& content, const QString& path)
{
    using Result = Outcome<WrittenSheet>;
    // The suffix is compared in lower case, so "BLATT.PDF" passes; any other suffix is refused
    // before the module is loaded.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("svg") && suffix != QLatin1String("png"))
        return Result::failure("--sheet schreibt .pdf, .svg oder .png, nicht " +
                               quotedName(QFileInfo(path).fileName().toStdString()));
    // The module is loaded only when a sheet is asked for; its entry fills an out-parameter, which
    // starts as a failure with an empty message and is returned as the entry leaves it.
    const auto write = modules::loadEntry(modules::kSheet);
    if (!write)
        return Result::failure("Das Modul für Sortierblätter lässt sich nicht laden: " + write.error);
    auto written = Result::failure("");
    (*write.value)(content, path.toStdString(), written);
    return written;
}

// "Sortierblatt „kit.pdf“: 3 Seiten, 24 Werte" ("„kit-1.png“ bis „kit-3.png“" for pictures).
std::string sheetLine(const WrittenSheet& written, std::size_t values)
{
    const auto name = [](const std::string& file) {
        return quotedName(QFileInfo(QString::fromStdString(file)).fileName().toStdString());
    };
    // Several files, one picture per page, are named as the first "bis" the last; a single file
    // stands alone. Only file names are shown, without directories.
    std::string files = name(written.files.front());
    if (written.files.size() > 1)
        files += " bis " + name(written.files.back()) + ", ein Bild je Seite";
    return "Sortierblatt " + files + ": " + std::to_string(written.pages) +
           (written.pages == 1 ? " Seite, " : " Seiten, ") + std::to_string(values) +
           (values == 1 ? " Wert\n" : " Werte\n");
}

// " (3 andere Bauteile: C1 „100n“, C2 „10u“, U1 „NE555“)", so that a list without resistors says what it holds.
std::string otherPartsSeen(const PartsList& list)
{
    if (list.leftOutAsOther == 0)
        return {};
    // One other part reads "anderes Bauteil", more read "andere Bauteile"; ", …" follows when
    // fewer examples are listed than parts were left out.
    std::string text = " (" + std::to_string(list.leftOutAsOther) +
                       (list.leftOutAsOther == 1 ? " anderes Bauteil" : " andere Bauteile");
    for (std::size_t i = 0; i < list.otherExamples.size(); ++i)
        text += (i == 0 ? ": " : ", ") + list.otherExamples[i];
    if (static_cast<int>(list.otherExamples.size()) < list.leftOutAsOther)
        text += ", …";
    return text + ")";
}

// A stock named with --stock, read.
struct NamedStock {
    std::string name;  // "„kit-30“"
    stock::LoadedStock stock;
};

Outcome<NamedStock> namedStock(const QString& fileOrKit)
{
    // A built-in kit is shown under the name as typed, a file under its file name only, quoted for
    // messages.
    auto loaded = stock::loadStock(fileOrKit);
    if (!loaded)
        return Outcome<NamedStock>::failure("--stock: " + loaded.error);
    const QString shown = builtInKit(fileOrKit.toStdString()) ? fileOrKit : QFileInfo(fileOrKit).fileName();
    return Outcome<NamedStock>::success({quotedName(shown.toStdString()), std::move(*loaded.value)});
}

// What --bom writes to standard output.
enum class BomOutput { Table, Csv, Sheet, ShoppingList };

CommandResult runBom(const QString& path, BomOutput output, bool csv, const std::optional<QString>& sheetPath,
                     std::optional<Mode> bands, const std::optional<NamedStock>& stock)
{
    // Messages name the file by its file name, or "Eingabe" for standard input.
    const QString name = path == QLatin1String("-") ? QStringLiteral("Eingabe") : QFileInfo(path).fileName();
    // At a terminal the program would wait without a word; say how the input ends, as filters do.
    if (path == QLatin1String("-") && isatty(STDIN_FILENO)) {
        // Flushed at once so the hint shows before reading blocks at the terminal.
        std::fputs("tarvo-quarnel: Stückliste eingeben oder einfügen, Ende mit Strg+D\n", stderr);
        std::fflush(stderr);
    }
    // What the user chose in the list window for this list: its value column, and values typed
    // for rows that could not be read (said on stderr).
    const list::TickStore kept;
    // Empty for standard input, which then gets no stored value column and no corrections.
    const QString absolute = path == QLatin1String("-") ? QString() : QFileInfo(path).absoluteFilePath();
    // A kit's list is read faster by PCRE's interpreter than by compiling its patterns to machine
    // code first; Qt decides once, at the first match, and the user's own choice stands.
    constexpr qint64 kSmallList = 256 * 1024;
    // Only for a named file under 256 KiB, and only while the variable is not set already;
    // standard input never changes it.
    if (path != QLatin1String("-") && QFileInfo(path).size() < kSmallList &&
        !qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    auto list = bom::readPartsListFile(path, absolute.isEmpty() ? QString() : kept.valueColumn(absolute));
    if (!list)
        return refused(quotedName(name.toStdString()) + ": " + list.error);
    // Corrections go into the list before the view is built from it, so groups, warnings and
    // summary already hold them.
    if (!absolute.isEmpty())
        applyCorrections(*list.value, kept.corrections(absolute));
    const view::ListView shown = view::viewOf(*list.value, bands);
    const std::vector<ValueGroup>& groups = shown.groups;
    std::vector<GroupSupply> supplies;
    // One supply per group, in the groups' order, which bomTable, bomCsv and the shopping list
    // index by group; without a stock the vector stays empty and those get a null pointer.
    if (stock)
        supplies = supplyGroups(groups, stock->stock.drawers);
    const std::vector<GroupSupply>* served = stock ? &supplies : nullptr;
    // Starts as an empty success; the Sheet output, which reads it, is chosen only when a sheet
    // path was given and writeSheet has succeeded.
    Outcome<WrittenSheet> written = Outcome<WrittenSheet>::success({});
    if (sheetPath) {
        // A sheet that cannot be written refuses the whole run with 2, before anything is printed.
        written = writeSheet(view::sheetOf(shown, name.toStdString(), sheetDate(), supplies), *sheetPath);
        if (!written)
            return refused(written.error);
    }
    CommandResult result;
    // Writing a sheet says what was written in one line; the table is for reading at the terminal.
    switch (output) {
    case BomOutput::Sheet: result.out = sheetLine(*written.value, groups.size()); break;
    case BomOutput::Csv: result.out = bomCsv(groups, served); break;
    case BomOutput::ShoppingList: result.out = stock::shoppingCsv(groups, served); break;
    case BomOutput::Table:
        result.out = bomTable(shown, colourTerminal(), served);
        if (stock)
            result.out += substituteLines(groups, supplies) + stockSummary(stock->name, supplies) + "\n";
        break;
    }
    // Reader notes, unreadable rows, duplicate references and the missing-resistor notice all go
    // to standard error under this prefix.
    const std::string where = std::string(kProgram) + ": " + quotedName(name.toStdString()) + ": ";
    for (const std::string& note : list.value->notes)
        result.err += where + note + "\n";
    for (const std::string& row : shown.unreadable)
        result.err += where + row + "\n";
    bool referenceTwice = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (const ValueWarning& warning : groups[i].warnings) {
            if (warning.kind != ValueWarning::Kind::ReferenceTwice)
                continue;
            referenceTwice = true;
            // A reference under two values counts for the exit code at every such warning, but its
            // line is printed only from the group whose index is lower than the other's, so a pair
            // carried by both groups appears once.
            if (i < warning.other)
                result.err += where + groups[i].valueLine + ": " + warningText(groups, groups[i], warning) + "\n";
        }
    }
    // A list counts as having no resistor only when nothing was read as one, no row was unreadable
    // and none was left out as DNP.
    const bool noResistor =
        list.value->resistors.empty() && list.value->unreadable.empty() && list.value->leftOutAsDnp == 0;
    if (noResistor)
        result.err += where + "keine Widerstände gefunden" + otherPartsSeen(*list.value) + "\n";
    // The table ends with the summary; CSV keeps to its records, so the summary goes here.
    if (csv || output == BomOutput::ShoppingList)
        result.err += where + shown.summaryText + "\n";
    if (stock) {
        for (const std::string& note : stock->stock.notes)
            result.err += std::string(kProgram) + ": Vorrat " + stock->name + ": " + note + "\n";
        // Outside the table the stock summary goes to standard error, so CSV output keeps to its
        // records.
        if (output != BomOutput::Table)
            result.err += std::string(kProgram) + ": " + stockSummary(stock->name, supplies) + "\n";
    }
    // 1 for unreadable rows, no resistor or a reference under two values, even though the output
    // was written; 0 otherwise.
    result.exitCode = list.value->unreadable.empty() && !noResistor && !referenceTwice ? 0 : 1;
    return result;
}

}  // namespace

CommandResult runCommandLine(const QStringList& arguments)
{
    // Every word is checked first, so a message can quote the word as typed instead of the
    // parser's own wording.
    const auto checked = normalisedArguments(arguments);
    if (!checked)
        return refused(checked.error);

    QCommandLineParser parser;
    // "-decode" is --decode, and "-kk" one unknown option, not two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption decode(QStringLiteral("decode"));
    const QCommandLineOption encode(QStringLiteral("encode"));
    const QCommandLineOption bands(QStringLiteral("bands"), QString(), QStringLiteral("4|5|6"));
    const QCommandLineOption tk(QStringLiteral("tk"), QString(), QStringLiteral("ppm"));
    const QCommandLineOption bom(QStringLiteral("bom"), QString(), QStringLiteral("file"));
    const QCommandLineOption csv(QStringLiteral("csv"));
    const QCommandLineOption sheet(QStringLiteral("sheet"), QString(), QStringLiteral("file"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption stock(QStringLiteral("stock"), QString(), QStringLiteral("stock"));
    const QCommandLineOption combine(QStringLiteral("combine"), QString(), QStringLiteral("value"));
    const QCommandLineOption tolerance(QStringLiteral("tolerance"), QString(), QStringLiteral("percent"));
    const QCommandLineOption parts(QStringLiteral("parts"), QString(), QStringLiteral("1|2|3"));
    const QCommandLineOption series(QStringLiteral("series"), QString(), QStringLiteral("series"));
    const QCommandLineOption shoppingList(QStringLiteral("shopping-list"));
    // Each option added here must also stand in kOptions, or normalisedArguments refuses it first.
    parser.addOptions({decode, encode, bands, tk, bom, csv, sheet, help, version, stock, combine, tolerance, parts,
                       series, shoppingList});

    if (!parser.parse(*checked.value)) {
        // Every word was checked above: only the value of the very last option can be missing.
        const QString last = checked.value->last();
        // The option is the last word without its dashes; --bands and --tk are worded here,
        // --stock, --combine, --tolerance, --parts and --series by missingValueMessage, and
        // whatever is left is --sheet or --bom.
        const QString option = last.mid(last.startsWith(QLatin1String("--")) ? 2 : 1);
        if (option == QLatin1String("bands"))
            return refused("--bands braucht einen Wert: 4, 5 oder 6");
        if (option == QLatin1String("tk"))
            return refused("--tk braucht einen Wert in ppm/K: " + knownTemperatureCoefficients());
        if (const auto missing = missingValueMessage(option))
            return refused(*missing);
        return refused(option == QLatin1String("sheet") ? "--sheet braucht eine Datei (.pdf, .svg oder .png)"
                                                        : "--bom braucht eine Datei (oder - für die Eingabe)");
    }
    // Help and version come before every other check, so "--bom x --help" still shows the help.
    if (parser.isSet(help))
        return {0, helpText(), {}};
    if (parser.isSet(version))
        return {0, std::string(kProgram) + " " + ProgVer() + "\n", {}};
    // The four modes are added as bools; more than one set is refused.
    if (parser.isSet(decode) + parser.isSet(encode) + parser.isSet(bom) + parser.isSet(combine) > 1)
        return refused("--decode, --encode, --bom und --combine gehen nicht zusammen" + seeHelp());
    // Each option is checked against the modes it belongs to, before any file or stock is read.
    if (parser.isSet(csv) && !parser.isSet(bom) && !parser.isSet(combine))
        return refused("--csv gilt nur mit --bom oder --combine");
    if (parser.isSet(sheet) && !parser.isSet(bom))
        return refused("--sheet gilt nur mit --bom");
    if (parser.isSet(shoppingList) && !parser.isSet(bom))
        return refused("--shopping-list gilt nur mit --bom");
    if (parser.isSet(stock) && !parser.isSet(bom) && !parser.isSet(combine))
        return refused("--stock gilt nur mit --bom oder --combine");
    for (const QCommandLineOption* option : {&tolerance, &parts, &series}) {
        if (parser.isSet(*option) && !parser.isSet(combine))
            return refused("--" + option->names().first().toStdString() + " gilt nur mit --combine");
    }
    // An option given twice would silently be the last one.
    for (const QCommandLineOption* option : {&stock, &tolerance, &parts, &series, &sheet}) {
        // The repeated values are quoted joined by " und ".
        if (parser.values(*option).size() > 1)
            return refused("--" + option->names().first().toStdString() + " gilt nur einmal, nicht " +
                           quoted(parser.values(*option).join(QStringLiteral(" und "))));
    }
    std::optional<NamedStock> namedStockChosen;
    if (parser.isSet(stock)) {
        // "--stock=" gives an empty value, refused like a missing one.
        if (parser.value(stock).isEmpty())
            return refused(*missingValueMessage(QStringLiteral("stock")));
        // The stock is read before the mode branch, since both --bom and --combine use it; a stock
        // that cannot be loaded refuses the run with 2.
        auto loaded = namedStock(parser.value(stock));
        if (!loaded)
            return refused(loaded.error);
        namedStockChosen = std::move(*loaded.value);
    }
    if (parser.isSet(combine)) {
        if (parser.isSet(bands) || parser.isSet(tk))
            return refused(std::string(parser.isSet(bands) ? "--bands" : "--tk") + " gilt nicht mit --combine");
        if (parser.isSet(series) && parser.isSet(stock))
            return refused(
                "--series und --stock gehen nicht zusammen: die Teile kommen aus dem einen oder dem anderen");
        std::optional<double> within;
        if (parser.isSet(tolerance)) {
            // The percentage becomes a fraction: "0,5 %" reads as 0.5 and is passed on as 0.005.
            const auto percent = stock::readTolerancePercent(parser.value(tolerance));
            if (percent)
                within = percent->toDouble() / 100;
            else
                return refused("--tolerance nimmt Prozent über 0 bis 50 (etwa 1 oder 0,5 %), nicht " +
                               quoted(parser.value(tolerance)));
        }
        int mostParts = 3;
        if (parser.isSet(parts)) {
            const QString count = parser.value(parts);
            // Only the exact words pass, so "03" or "3.0" is refused.
            if (count != QLatin1String("1") && count != QLatin1String("2") && count != QLatin1String("3"))
                return refused("--parts nimmt 1, 2 oder 3, nicht " + quoted(count));
            mostParts = count.toInt();
        }
        CombineSource source;
        // Parts come from the stock when one was given, otherwise from --series or, without it,
        // E24.
        if (namedStockChosen) {
            source = {namedStockChosen->stock.drawers, "dem Vorrat " + namedStockChosen->name};
        } else {
            const QString name = parser.isSet(series) ? parser.value(series) : QStringLiteral("E24");
            const auto fromSeries = seriesSource(name.toStdString());
            if (!fromSeries)
                return refused("--series nimmt E3, E6, E12, E24, E48, E96 oder E192, nicht " + quoted(name));
            source = *fromSeries;
        }
        // "--combine 4k7 1%", as --encode takes a value and its tolerance.
        const QString value =
            (QStringList{parser.value(combine)} + parser.positionalArguments()).join(QLatin1Char(' '));
        return fromReport(combineReport(value.toStdString(), within, mostParts, source, parser.isSet(csv)));
    }
    if (parser.isSet(bom)) {
        // --bom takes no positional words; the first stray one is quoted.
        if (!parser.positionalArguments().isEmpty())
            return refused("Unbekanntes Argument " + quoted(parser.positionalArguments().first()) + seeHelp());
        if (parser.isSet(tk))
            return refused("--tk gilt nicht mit --bom: die Liste sagt, was ein Widerstand braucht");
        if (parser.value(bom).isEmpty())
            return refused("--bom braucht eine Datei (oder - für die Eingabe)");
        if (parser.isSet(sheet) && parser.value(sheet).isEmpty())
            return refused("--sheet braucht eine Datei (.pdf, .svg oder .png)");
        // A bag of metal-film (5) or carbon-film (4) parts: every value drawn so where it can be.
        std::optional<Mode> listBands;
        if (parser.isSet(bands)) {
            const QString count = parser.value(bands);
            // With --bom only 4 or 5 are taken, unlike with --decode and --encode.
            if (count != QLatin1String("4") && count != QLatin1String("5"))
                return refused("--bands nimmt mit --bom 4 oder 5, nicht " + quoted(count));
            listBands = count == QLatin1String("4") ? Mode::FourBand : Mode::FiveBand;
        }
        if (parser.isSet(shoppingList) && (parser.isSet(csv) || parser.isSet(sheet)))
            return refused("--shopping-list ist eine eigene Ausgabe, nicht mit --csv oder --sheet");
        // A sheet asked for with --csv as well is written as before, the summary on standard error.
        const BomOutput output = parser.isSet(sheet)          ? BomOutput::Sheet
                                 : parser.isSet(csv)          ? BomOutput::Csv
                                 : parser.isSet(shoppingList) ? BomOutput::ShoppingList
                                                              : BomOutput::Table;
        return runBom(parser.value(bom), output, parser.isSet(csv),
                      parser.isSet(sheet) ? std::optional<QString>(parser.value(sheet)) : std::nullopt, listBands,
                      namedStockChosen);
    }
    // From here only --decode, --encode or no mode is left.
    if (parser.isSet(bands) && !parser.isSet(encode) && !parser.isSet(decode))
        return refused("--bands gilt nur mit --decode oder --encode");
    if (parser.isSet(tk) && !parser.isSet(encode))
        return refused("--tk gilt nur mit --encode (--decode liest den sechsten Ring selbst)");

    std::optional<int> bandCount;
    if (parser.isSet(bands)) {
        const QString count = parser.value(bands);
        if (count != QLatin1String("4") && count != QLatin1String("5") && count != QLatin1String("6"))
            return refused("--bands nimmt 4, 5 oder 6, nicht " + quoted(count));
        bandCount = count.toInt();
    }
    std::optional<int> ppmPerKelvin;
    // --tk forces six bands and refuses any other --bands; six bands with --encode but without
    // --tk are refused, while --decode with six bands needs no --tk.
    if (parser.isSet(tk)) {
        ppmPerKelvin = readPpm(parser.value(tk));
        if (!ppmPerKelvin)
            return refused("--tk nimmt ppm/K (" + knownTemperatureCoefficients() + "), nicht " +
                           quoted(parser.value(tk)));
        if (bandCount && *bandCount != 6)
            return refused("--tk gibt es nur mit sechs Ringen, nicht mit --bands " + std::to_string(*bandCount));
        bandCount = 6;
    } else if (bandCount == 6 && parser.isSet(encode)) {
        return refused("Sechs Ringe brauchen --tk: der Temperaturkoeffizient in ppm/K (" +
                       knownTemperatureCoefficients() + ")");
    }

    const QStringList positional = parser.positionalArguments();
    // --decode gets the single colour words; --encode gets all positional words as one text, such
    // as "4k7 5%".
    if (parser.isSet(decode))
        return fromReport(decodeReport(colourWords(positional), bandCount));
    if (parser.isSet(encode))
        return fromReport(encodeReport(positional.join(QLatin1Char(' ')).toStdString(), bandCount, ppmPerKelvin));
    // No mode was chosen: a stray word is named, otherwise no option was given.
    if (!positional.isEmpty())
        return refused("Unbekanntes Argument " + quoted(positional.first()) + seeHelp());
    return refused("Keine Option angegeben" + seeHelp());
}

CommandResult runCommandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // A new decoder per argument, so its error flag speaks for this argument alone; an
        // argument that is not valid UTF-8 is refused with its raw bytes quoted.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString argument = utf8(QByteArrayView(argv[i]));
        if (utf8.hasError())
            return refused("Ein Argument ist kein gültiges UTF-8: " + quotedText(std::string_view(argv[i])));
        arguments << argument;
    }
    return runCommandLine(arguments);
}

}  // namespace tq::cli
