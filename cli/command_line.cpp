// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "command_line.h"

#include "prog_ver.h"
#include "reports.h"

#include <QCommandLineParser>
#include <QStringDecoder>

namespace tq::cli {

namespace {

constexpr char kProgram[] = "tarvo-quarnel";

constexpr char kHelp[] = R"(Aufruf: tarvo-quarnel [--decode FARBE... | --encode WERT... [--bands 4|5]]

Ohne Option öffnet sich das Fenster: Farbringe anklicken oder tippen, Wert und
Toleranz ablesen.

  --decode FARBE...   Farbringe in Wert und Toleranz übersetzen: 3, 4 oder 5
                      Farben (drei: ohne Toleranzring, also 20 %)
  --encode WERT...    die Farbringe zu einem Wert nennen, die Toleranz dahinter
  --bands 4|5         mit --encode: so viele Ringe (sonst vier, wenn zwei
                      Ziffern den Wert zeigen, sonst fünf)
  -h, --help          diese Hilfe zeigen
  -v, --version       Programmname und Version zeigen

Farben: schwarz braun rot orange gelb grün blau violett grau weiß silber gold,
auch englisch (black, brown, ...) oder als Taste 0-9, s, g.
Werte: 4700, 4.7k, 4,7 kΩ, 4K7, 0R47, 1M5; Toleranz: 5%, ±1 %, 0,25%.
Dazu jeweils, in welchen Normreihen (E6 bis E192) der Wert steht, und bei
--decode, ob die Ringe auch von der anderen Seite gelesen einen Widerstand
ergeben.

Beispiele:
  tarvo-quarnel --decode gelb violett rot gold
  tarvo-quarnel --encode 4k7 5%

Exit-Status: 0 bei Erfolg, 2 bei falscher Eingabe.
)";

CommandResult refused(const std::string& message)
{
    return {2, {}, std::string(kProgram) + ": " + message + "\n"};
}

CommandResult fromReport(const Outcome<std::string>& report)
{
    return report ? CommandResult{0, *report.value, {}} : refused(report.error);
}

std::string quoted(const QString& text) { return "„" + text.toStdString() + "“"; }

std::string seeHelp() { return std::string("; Hilfe: ") + kProgram + " --help"; }

// The words after --decode, each argument also split at its blanks.
std::vector<std::string> colourWords(const QStringList& positional)
{
    std::vector<std::string> words;
    for (const QString& word : positional.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.push_back(word.toStdString());
    return words;
}

}  // namespace

CommandResult runCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-4k7" is one unknown option, not three.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption decode(QStringLiteral("decode"));
    const QCommandLineOption encode(QStringLiteral("encode"));
    const QCommandLineOption bands(QStringLiteral("bands"), QString(), QStringLiteral("4|5"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({decode, encode, bands, help, version});

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return refused("--bands braucht einen Wert: 4 oder 5");
        if (!unknown.first().isEmpty() && unknown.first().at(0).isDigit())
            return refused("Ein Widerstandswert hat kein Vorzeichen: " + quoted(QLatin1Char('-') + unknown.first()));
        const QString dashes = unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        return refused("Unbekannte Option " + quoted(dashes + unknown.first()) + seeHelp());
    }
    if (parser.isSet(help))
        return {0, kHelp, {}};
    if (parser.isSet(version))
        return {0, std::string(kProgram) + " " + ProgVer() + "\n", {}};
    if (parser.isSet(decode) && parser.isSet(encode))
        return refused("--decode und --encode gehen nicht zusammen" + seeHelp());
    if (parser.isSet(bands) && !parser.isSet(encode))
        return refused("--bands gilt nur mit --encode");

    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(decode))
        return fromReport(decodeReport(colourWords(positional)));
    if (parser.isSet(encode)) {
        std::optional<Mode> mode;
        if (parser.isSet(bands)) {
            const QString count = parser.value(bands);
            if (count != QLatin1String("4") && count != QLatin1String("5"))
                return refused("--bands nimmt 4 oder 5, nicht " + quoted(count));
            mode = count == QLatin1String("4") ? Mode::FourBand : Mode::FiveBand;
        }
        return fromReport(encodeReport(positional.join(QLatin1Char(' ')).toStdString(), mode));
    }
    if (!positional.isEmpty())
        return refused("Unbekanntes Argument " + quoted(positional.first()) + seeHelp());
    return refused("Keine Option angegeben" + seeHelp());
}

CommandResult runCommandLine(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString argument = utf8(QByteArrayView(argv[i]));
        if (utf8.hasError())
            return refused("Ein Argument ist kein gültiges UTF-8: " + quoted(argument));
        arguments << argument;
    }
    return runCommandLine(arguments);
}

}  // namespace tq::cli
