// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/kicad_xml.h"

#include "bom/fitting.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/xml_error.h"

#include <QXmlStreamReader>

namespace tq::bom {

// A file counts as KiCad XML when its first 512 bytes, after leading blanks, begin with an XML
// declaration or an <export> tag, and "<export" also appears within its first 4096 bytes. A file
// that starts "<?xml" but whose root is some other element fails the second test.
bool isKicadXml(const QByteArray& text)
{
    const QByteArray start = text.left(512).trimmed();
    return (start.startsWith("<?xml") || start.startsWith("<export")) && text.left(4096).contains("<export");
}

namespace {

// A netlist nests five deep; a file nested far deeper is built to cost the reader.
constexpr char kTooDeep[] = "das XML ist tiefer verschachtelt, als eine Stückliste je ist";

// Reads to the end of the element the reader stands on; its text when `text`, children skipped.
QString readToEnd(QXmlStreamReader& xml, bool text = false)
{
    // Only character data directly inside the element is kept, so <value>10k<x>y</x></value> gives
    // "10k".
    QString read;
    // Depth starts at 1 for the element the reader already stands on. It drops to 0 at that
    // element's own end tag, which ends the loop, so the caller's next read begins after that
    // element.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        // Nesting past kDeepestNetlist raises an error. After that atEnd() is true and the loop
        // stops, and the error stays on the reader for readKicadXml to report.
        if (xml.isStartElement() && ++depth > kDeepestNetlist)
            xml.raiseError(QString::fromUtf8(kTooDeep));
        else if (xml.isEndElement())
            --depth;
        else if (text && depth == 1 && (xml.isCharacters() || xml.isCDATA()))
            read += xml.text();
    }
    return read;
}

QString elementText(QXmlStreamReader& xml) { return readToEnd(xml, true); }
void skipElement(QXmlStreamReader& xml) { readToEnd(xml); }

// One <comp> element, the reader standing on its start.
RawPart readComponent(QXmlStreamReader& xml)
{
    RawPart part;
    // This is taken before any child is read, so it is the line of the <comp> start tag.
    part.line = static_cast<int>(xml.lineNumber());
    part.references = xml.attributes().value(QLatin1String("ref")).toString();
    QStringList described;
    // readNextStartElement stops at </comp>. Each branch must consume its child through its end
    // tag, by elementText, skipElement or the inner loop, or the next call would go down into that
    // child instead of on to its sibling.
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("value")) {
            part.value = elementText(xml);
        } else if (name == QLatin1String("footprint")) {
            part.footprint = elementText(xml);
        } else if (name == QLatin1String("libsource")) {
            // Attributes belong to the current token, so they are all taken before skipElement
            // moves the reader on.
            for (const char* attribute : {"lib", "part", "description"})
                described << xml.attributes().value(QLatin1String(attribute)).toString();
            skipElement(xml);
        } else if (name == QLatin1String("property")) {
            const QString property = xml.attributes().value(QLatin1String("name")).toString();
            // A "dnp" property in any case leaves the part out outright. A fitting column only ORs
            // in its verdict, so a column that says fitted never clears a leave-out set by another
            // property.
            if (property.compare(QLatin1String("dnp"), Qt::CaseInsensitive) == 0)
                part.doNotPopulate = true;
            else if (const FittingColumn fitting = fittingColumnNamed(property); fitting != FittingColumn::None)
                part.doNotPopulate |= leftOutBy(fitting, xml.attributes().value(QLatin1String("value")).toString());
            else if (property.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
                described << xml.attributes().value(QLatin1String("value")).toString();
            skipElement(xml);
        } else if (name == QLatin1String("fields")) {
            // elementText reads each <field> to its end, so this loop stops at </fields> and the
            // outer loop goes on with the next child of <comp>.
            while (xml.readNextStartElement()) {
                const QString field = xml.attributes().value(QLatin1String("name")).toString();
                const QString text = elementText(xml);
                takeField(part, field, text, described);
            }
        } else if (name == QLatin1String("description")) {
            described << elementText(xml);
        } else {
            skipElement(xml);
        }
    }
    // The gathered pieces are joined with spaces in the order their elements appear in the file.
    part.description = described.join(QLatin1Char(' '));
    return part;
}

}  // namespace

Outcome<std::vector<RawPart>> readKicadXml(const QByteArray& text, const ReadingStop* stop)
{
    using Result = Outcome<std::vector<RawPart>>;
    QXmlStreamReader xml(text);
    std::vector<RawPart> parts;
    int depth = 0;
    // The stop is checked before every token. When it is wanted, the loop ends early and, with no
    // error raised, the parts read so far are returned.
    while (!xml.atEnd() && !stopWanted(stop)) {
        xml.readNext();
        // A <comp> at any depth is read whole by readComponent, which also consumes its end tag.
        // That is why depth is not raised for it here, and the count stays balanced.
        if (xml.isStartElement() && xml.name() == QLatin1String("comp"))
            parts.push_back(readComponent(xml));
        else if (xml.isStartElement() && ++depth > kDeepestNetlist)
            xml.raiseError(QString::fromUtf8(kTooDeep));
        else if (xml.isEndElement())
            --depth;
    }
    // A depth error raised inside readComponent or its helpers also shows here, since they all
    // share this reader.
    if (xml.hasError())
        return Result::failure("XML-Fehler in Zeile " + std::to_string(xml.lineNumber()) + ": " + xmlErrorText(xml));
    return Result::success(std::move(parts));
}

}  // namespace tq::bom
