// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "text_file.h"

#include <QFile>
#include <QStringDecoder>

#include <cstdio>

namespace tq::bom {

namespace {

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F; 0 where the code page has no character.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        const char16_t high = b >= 0x80 && b <= 0x9F ? kWindows1252High[b - 0x80] : 0;
        text += QChar(high ? high : char16_t(b));
    }
    return text;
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

}  // namespace

Outcome<QByteArray> readListFile(const QString& path)
{
    using Result = Outcome<QByteArray>;
    QFile file;
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return Result::failure("Die Datei lässt sich nicht lesen: " + file.errorString().toStdString());
    // One byte more than allowed tells a file that is too large, without reading it all.
    const QByteArray bytes = file.read(kMaxListBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Result::failure("Die Datei lässt sich nicht lesen: " + file.errorString().toStdString());
    if (bytes.size() > kMaxListBytes)
        return Result::failure("Die Datei ist größer als 10 MB; so lang ist keine Stückliste");
    return Result::success(bytes);
}

Outcome<QByteArray> listText(const QByteArray& bytes)
{
    using Result = Outcome<QByteArray>;
    QString text;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        text = utf16(bytes);
        if (utf16.hasError())
            return Result::failure("Die Datei ist kein gültiges UTF-16");
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes);
        if (utf8.hasError())
            text = fromWindows1252(bytes);
    }
    if (!text.isEmpty() && text.front() == QChar(0xFEFF))
        text.remove(0, 1);
    if (looksBinary(text))
        return Result::failure("Die Datei ist keine Textdatei");
    return Result::success(text.toUtf8());
}

}  // namespace tq::bom
