// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/xls_workbook.h"

#include "bom/reading_limits.h"
#include "bom/reading_stop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>

namespace tq::bom {

namespace {

using Result = Outcome<std::vector<Sheet>>;

// failure() appends this hint to each reason. The message for a stopped reading is built with
// Result::failure directly and goes without it.
constexpr char kWayOut[] = "; als .xlsx, .ods oder CSV gespeichert lässt sich die Liste öffnen";

Result failure(const std::string& reason) { return Result::failure(reason + kWayOut); }

// The helper's output, read with every length checked (the format is in xls_reader/main.cpp).
class Frames {
public:
    // Only a reference is kept, so the bytes must outlive the Frames. The cursor at_ only moves
    // forward.
    explicit Frames(const QByteArray& bytes) : bytes_(bytes) {}

    std::optional<char> kind()
    {
        if (at_ >= bytes_.size())
            return std::nullopt;
        return bytes_[at_++];
    }
    // Little-endian: bytes are taken from the highest down. For size 4 and bytes 01 02 00 00 the
    // steps give 0, 0, 0x02, then 0x0201 = 513. A short tail returns nothing and leaves the cursor
    // where it was.
    std::optional<std::uint32_t> number(int size = 4)
    {
        if (bytes_.size() - at_ < size)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += size;
        return value;
    }
    // A 4-byte length, then that many UTF-8 bytes. A length past what remains fails the whole
    // reading.
    std::optional<QString> text()
    {
        const auto size = number();
        if (!size || static_cast<qsizetype>(*size) > bytes_.size() - at_)
            return std::nullopt;
        const QString text = QString::fromUtf8(bytes_.constData() + at_, static_cast<qsizetype>(*size));
        at_ += static_cast<qsizetype>(*size);
        return text;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// The sheets in the helper's output; nothing when it is cut off or not as written.
std::optional<std::vector<Sheet>> sheetsOf(const QByteArray& output, ReadingStop* stop)
{
    Frames frames(output);
    std::vector<Sheet> sheets;
    // Frames are 'S' plus a name (a new sheet), 'R' plus a 4-byte row (a new row in the last
    // sheet), 'C' plus a 2-byte column, a type byte and text (a cell in the last row), and 'E'
    // (the end). Any other tag rejects the output.
    while (const auto kind = frames.kind()) {
        switch (*kind) {
        case 'E': return sheets;
        case 'S': {
            const auto name = frames.text();
            if (!name)
                return std::nullopt;
            sheets.push_back({*name, {}});
            break;
        }
        case 'R': {
            const auto row = frames.number();
            // A row at INT_MAX is refused so that adding 1 still fits an int. A false from spend
            // also ends the reading with nothing.
            if (!row || sheets.empty() || *row >= INT_MAX || !spend(stop, Made::Rows))
                return std::nullopt;
            // The stored row is the helper's row plus one.
            sheets.back().rows.push_back({static_cast<int>(*row) + 1, {}});
            break;
        }
        case 'C': {
            const auto column = frames.number(2);
            const auto type = frames.kind();
            const auto text = frames.text();
            if (!column || !type || !text || sheets.empty() || sheets.back().rows.empty())
                return std::nullopt;
            bool ok = true;
            // A 'd' cell carries its number as text and is rewritten with numberText. Text that
            // does not parse as a double rejects everything; any other type is kept as it came.
            const QString cell = *type == 'd' ? numberText(text->toDouble(&ok)) : *text;
            if (!ok)
                return std::nullopt;
            setCell(sheets.back().rows.back(), static_cast<int>(*column), cell, stop);
            break;
        }
        default: return std::nullopt;
        }
    }
    // The bytes ran out before an 'E' frame.
    return std::nullopt;  // no end mark: cut off
}

}  // namespace

QString xlsHelperPath()
{
    // The canonical path of the running program, or empty when it cannot be resolved. The helper's
    // place is taken relative to its folder, and cleanPath folds any ".." parts.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(program).absolutePath() + QLatin1Char('/') +
                           QString::fromUtf8(TQ_XLS_HELPER_FROM_PROGRAM));
}

bool isXlsWorkbook(const QByteArray& bytes)
{
    static constexpr char kOleMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    return bytes.startsWith(kOleMagic);
}

Result readXlsWorkbook(const QByteArray& bytes, const QString& helper, ReadingStop* stop)
{
    if (helper.isEmpty() || !QFileInfo(helper).isExecutable())
        return failure("Ältere Excel-Dateien (.xls) liest ein Hilfsprogramm, das hier fehlt");
    // The library reads from a file only: the bytes go to a file in memory, which the helper gets
    // as its standard input; nothing is left in a folder, however the reading ends.
    const int memory = memfd_create("tarvo-quarnel-xls", MFD_CLOEXEC);
    if (memory < 0)
        return failure("Die Excel-Datei (.xls) lässt sich nicht zwischenspeichern");
    // The guard closes the memory file on every return, including those after the helper has
    // started.
    const auto closeMemory = qScopeGuard([memory] { ::close(memory); });
    // Partial writes go on from where they stopped, and a write cut short by a signal is retried.
    // A zero or any other error ends the reading.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t step = ::write(memory, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return failure("Die Excel-Datei (.xls) lässt sich nicht zwischenspeichern");
        written += step;
    }

    QProcess process;
    process.setProgram(helper);
    process.setArguments({QStringLiteral("-")});
    // The path opens the memory file anew for the child's input, reading from its start.
    // MFD_CLOEXEC keeps the descriptor itself out of the helper.
    process.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(memory));
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return failure("Das Hilfsprogramm für .xls-Dateien startet nicht");
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    // Killing and then waiting leaves no helper running once this function returns.
    const auto stopHelper = [&process] {
        process.kill();
        process.waitForFinished();
    };
    // Output is drained while the helper runs, so it is not held up by a full pipe. The 100 ms
    // waits let stop, size and time be checked about that often.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        if (stopWanted(stop)) {
            stopHelper();
            return Result::failure("Das Lesen wurde abgebrochen");
        }
        if (output.size() > kLargestXlsOutput) {
            stopHelper();
            return failure("Die Excel-Datei (.xls) hält mehr Zellen, als eine Stückliste hat");
        }
        if (clock.elapsed() > kLongestXlsReadingMs) {
            stopHelper();
            return failure("Die Excel-Datei (.xls) ließ sich in 15 Sekunden nicht lesen");
        }
    }
    // Output written between the last read and the exit.
    output += process.readAllStandardOutput();
    if (process.exitStatus() == QProcess::CrashExit)
        return failure("Die Excel-Datei (.xls) ließ sich nicht lesen: ihr Leser brach ab");
    // Exit code 3 gets its own message. Any other non-zero code leads to the general failure
    // below.
    if (process.exitCode() == 3)
        return failure("Die Excel-Datei (.xls) ist beschädigt oder verschlüsselt");
    // Only the output of a run that ended with exit code 0 is parsed.
    auto sheets = process.exitCode() == 0 ? sheetsOf(output, stop) : std::nullopt;
    if (!sheets)
        return failure("Die Excel-Datei (.xls) ließ sich nicht lesen");
    return Result::success(std::move(*sheets));
}

}  // namespace tq::bom
