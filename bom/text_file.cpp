// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/text_file.h"

#include "bom/reading_limits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <uchardet.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace tq::bom {

namespace {

// The share of zero bytes at even and odd offsets tells UTF-16 without a byte-order mark (EasyEDA
// writes it so): text in Latin letters has a zero in every other byte.
std::optional<QStringDecoder::Encoding> utf16WithoutMark(const QByteArray& bytes)
{
    const qsizetype sample = std::min<qsizetype>(bytes.size(), 4096) & ~qsizetype(1);
    if (sample < 4)
        return std::nullopt;
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenZeros += bytes[i] == 0 ? 1 : 0;
        oddZeros += bytes[i + 1] == 0 ? 1 : 0;
    }
    const qsizetype pairs = sample / 2;
    if (oddZeros * 10 >= pairs * 3 && evenZeros * 10 < pairs)
        return QStringDecoder::Utf16LE;
    if (evenZeros * 10 >= pairs * 3 && oddZeros * 10 < pairs)
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

// The legacy code page a file is most likely in (Windows-1252, Windows-1250, Shift_JIS, GB18030,
// ...), as uchardet judges it; Windows-1252 when it cannot tell, as Excel writes it in the West.
QByteArray legacyEncodingOf(const QByteArray& bytes)
{
    // The beginning tells as well as the whole, and costs far less on a large file.
    constexpr qsizetype kSample = 256 * 1024;
    QByteArray name;
    if (uchardet_t detector = uchardet_new()) {
        if (uchardet_handle_data(detector, bytes.constData(), static_cast<size_t>(std::min(bytes.size(), kSample))) ==
            0) {
            uchardet_data_end(detector);
            name = uchardet_get_charset(detector);
        }
        uchardet_delete(detector);
    }
    // Latin-1 is read as its superset, which also has the euro sign and typographic quotes.
    if (name.isEmpty() || name.compare("ASCII", Qt::CaseInsensitive) == 0 ||
        name.compare("ISO-8859-1", Qt::CaseInsensitive) == 0)
        return "windows-1252";
    return name;
}

bool looksBinary(const QString& text)
{
    qsizetype controls = 0;
    for (QChar c : text) {
        if (c.unicode() == 0)
            return true;
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            ++controls;
    }
    return controls > text.size() / 100 + 1;
}

// Why a file cannot be read, in German; the system's own words would be English.
std::string whyNotRead(const QString& path)
{
    const QFileInfo file(path);
    if (path == QLatin1String("-"))
        return "die Eingabe ist nicht lesbar";
    if (!file.exists())
        return file.dir().exists() ? "es gibt sie nicht" : "ihren Ordner gibt es nicht";
    if (file.isDir())
        return "es ist ein Ordner";
    if (!file.isReadable())
        return "keine Leserechte";
    return "Fehler beim Lesen";
}

// A regular file opened for reading; -1 with `why` for anything else, which is looked at but never
// opened (opening a device can change it, and a pipe blocks until someone writes to it).
int openRegularFile(const QString& path, std::string& why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
        why = "es ist keine gewöhnliche Datei, sondern " + std::string(S_ISFIFO(status.st_mode)   ? "eine Pipe"
                                                                       : S_ISSOCK(status.st_mode) ? "ein Socket"
                                                                                                  : "ein Gerät");
        return -1;
    }
    // Whatever came in its place since is not waited for either.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        why = fd >= 0 && !S_ISDIR(status.st_mode) ? "es ist keine gewöhnliche Datei" : whyNotRead(path);
        return -1;
    }
    return fd;
}

}  // namespace

Outcome<QByteArray> readListFile(const QString& path, ListSource source)
{
    using Result = Outcome<QByteArray>;
    if (path.isEmpty())
        return Result::failure("Die Datei lässt sich nicht lesen: kein Dateiname angegeben");
    QFile file;
    bool opened = false;
    if (path == QLatin1String("-") && source == ListSource::AnyFile) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else if (source == ListSource::RegularFileOnly) {
        std::string why;
        const int fd = openRegularFile(path, why);
        if (fd < 0)
            return Result::failure("Die Datei lässt sich nicht lesen: " + why);
        opened = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    } else {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened)
        return Result::failure("Die Datei lässt sich nicht lesen: " + whyNotRead(path));
    // One byte more than allowed tells a file that is too large, without reading it all. A pipe
    // or a terminal hands its bytes over in pieces: read on to the end.
    QByteArray bytes;
    while (bytes.size() <= kMaxListBytes) {
        const QByteArray piece = file.read(kMaxListBytes + 1 - bytes.size());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError)
        return Result::failure("Die Datei lässt sich nicht lesen: " + whyNotRead(path));
    if (bytes.size() > kMaxListBytes)
        return Result::failure("Die Datei ist größer als 10 MB; so lang ist keine Stückliste");
    return Result::success(bytes);
}

Outcome<QByteArray> listText(const QByteArray& bytes)
{
    using Result = Outcome<QByteArray>;
    QString text;
    const auto utf16 = bytes.startsWith("\xFF\xFE")   ? std::optional(QStringDecoder::Utf16LE)
                       : bytes.startsWith("\xFE\xFF") ? std::optional(QStringDecoder::Utf16BE)
                                                      : utf16WithoutMark(bytes);
    if (utf16) {
        QStringDecoder decoder(*utf16);
        text = decoder(bytes);
        if (decoder.hasError() || bytes.size() % 2 != 0)
            return Result::failure("Die Datei ist kein gültiges UTF-16");
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes);
        if (utf8.hasError()) {
            QStringDecoder legacy(legacyEncodingOf(bytes).constData());
            if (!legacy.isValid())
                legacy = QStringDecoder("windows-1252");
            text = legacy(bytes);
        }
    }
    if (!text.isEmpty() && text.front() == QChar(0xFEFF))
        text.remove(0, 1);
    // Line ends of old Macs (a lone CR) are line ends like any other, and counted as lines.
    if (text.contains(QLatin1Char('\r'))) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    if (looksBinary(text))
        return Result::failure("Die Datei ist keine Textdatei");
    return Result::success(text.toUtf8());
}

}  // namespace tq::bom
