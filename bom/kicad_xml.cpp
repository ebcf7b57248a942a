// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "kicad_xml.h"

#include <QXmlStreamReader>

namespace tq::bom {

bool isKicadXml(const QByteArray& text)
{
    const QByteArray start = text.left(512).trimmed();
    return (start.startsWith("<?xml") || start.startsWith("<export")) && text.left(4096).contains("<export");
}

namespace {

// One <comp> element, the reader standing on its start.
RawPart readComponent(QXmlStreamReader& xml)
{
    RawPart part;
    part.line = static_cast<int>(xml.lineNumber());
    part.references = xml.attributes().value(QLatin1String("ref")).toString();
    QStringList described;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("value")) {
            part.value = xml.readElementText();
        } else if (name == QLatin1String("footprint")) {
            part.footprint = xml.readElementText();
        } else if (name == QLatin1String("libsource")) {
            for (const char* attribute : {"lib", "part", "description"})
                described << xml.attributes().value(QLatin1String(attribute)).toString();
            xml.skipCurrentElement();
        } else if (name == QLatin1String("property")) {
            const QString property = xml.attributes().value(QLatin1String("name")).toString();
            if (property.compare(QLatin1String("dnp"), Qt::CaseInsensitive) == 0)
                part.doNotPopulate = true;
            else if (property.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
                described << xml.attributes().value(QLatin1String("value")).toString();
            xml.skipCurrentElement();
        } else if (name == QLatin1String("fields")) {
            while (xml.readNextStartElement()) {
                const QString field = xml.attributes().value(QLatin1String("name")).toString();
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                if (field.compare(QLatin1String("Tolerance"), Qt::CaseInsensitive) == 0 ||
                    field.compare(QLatin1String("Toleranz"), Qt::CaseInsensitive) == 0)
                    part.tolerance = text;
                else
                    described << text;
            }
        } else if (name == QLatin1String("description")) {
            described << xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else {
            xml.skipCurrentElement();
        }
    }
    part.description = described.join(QLatin1Char(' '));
    return part;
}

}  // namespace

Outcome<std::vector<RawPart>> readKicadXml(const QByteArray& text)
{
    using Result = Outcome<std::vector<RawPart>>;
    QXmlStreamReader xml(text);
    std::vector<RawPart> parts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("comp"))
            parts.push_back(readComponent(xml));
    }
    if (xml.hasError())
        return Result::failure("XML-Fehler in Zeile " + std::to_string(xml.lineNumber()) + ": " +
                               xml.errorString().toStdString());
    return Result::success(std::move(parts));
}

}  // namespace tq::bom
