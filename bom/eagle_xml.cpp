// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/eagle_xml.h"

#include "bom/fitting.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/xml_error.h"

#include <QHash>
#include <QXmlStreamReader>

namespace tq::bom {

namespace {

// EAGLE nests about a dozen deep.

struct DeviceSet {
    QString prefix;
    QString description;
    QHash<QString, QString> packages;  // device name → package name
};

// Joins library and name with the unit separator 0x1F, so that library "ab" with set "c" and
// library "a" with set "bc" give different keys.
QString key(const QString& library, const QString& name) { return library + QChar(0x1F) + name; }

// Walks the XML once, as a stream: libraries fill deviceSets_, and each part or element fills
// part_ until its end tag decides whether it is kept. A part finds only the device sets read
// before it.
class Reader {
public:
    Reader(const QByteArray& text, const ReadingStop* stop) : xml_(text), stop_(stop) {}

    Outcome<std::vector<RawPart>> read()
    {
        // Counts the elements open now; raised on each start tag and lowered on each end tag.
        int depth = 0;
        while (!xml_.atEnd()) {
            xml_.readNext();
            // Checked after every token, so that a stop ends even a huge file quickly, with no
            // parts at all.
            if (stopWanted(stop_))
                return Outcome<std::vector<RawPart>>::failure("abgebrochen");
            if (xml_.isEndElement()) {
                endElement();
                --depth;
                continue;
            }
            if (!xml_.isStartElement())
                continue;
            // Raising the error ends the reading, and the error is then reported below with the
            // line number the reader has reached.
            if (++depth > kDeepestEagle) {
                xml_.raiseError(QStringLiteral("das XML ist tiefer verschachtelt, als ein Schaltplan je ist"));
                break;
            }
            startElement();
            // A description is read whole, its end tag with it: it is left as it was entered.
            if (xml_.isEndElement())
                --depth;
        }
        if (xml_.hasError())
            return Outcome<std::vector<RawPart>>::failure("XML-Fehler in Zeile " + std::to_string(xml_.lineNumber()) +
                                                          ": " + xmlErrorText(xml_));
        return Outcome<std::vector<RawPart>>::success(std::move(parts_));
    }

private:
    // An attribute the element lacks gives an empty string, which the callers treat as absent.
    QString attribute(const char* name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }

    void startElement()
    {
        const auto name = xml_.name();
        // Stays set after the library ends; each later device set is keyed under it until the next
        // library.
        if (name == QLatin1String("library")) {
            library_ = attribute("name");
        } else if (name == QLatin1String("deviceset")) {
            // A non-empty deviceSet_ means inside a device set, until endElement clears it;
            // devices and the description are filed under it.
            deviceSet_ = key(library_, attribute("name"));
            deviceSets_[deviceSet_].prefix = attribute("prefix");
        } else if (name == QLatin1String("device") && !deviceSet_.isEmpty()) {
            deviceSets_[deviceSet_].packages.insert(attribute("name"), attribute("package"));
        } else if (name == QLatin1String("description") && !deviceSet_.isEmpty() && !inPart_) {
            deviceSets_[deviceSet_].description = xml_.readElementText(QXmlStreamReader::SkipChildElements);
            endElement();
        } else if (name == QLatin1String("variantdef") && attribute("current") == QLatin1String("yes")) {
            variant_ = attribute("name");
        } else if (name == QLatin1String("part") || name == QLatin1String("element")) {
            startPart(name == QLatin1String("element"));
        } else if (inPart_ && name == QLatin1String("attribute")) {
            partAttribute(attribute("name"), attribute("value"));
        } else if (inPart_ && name == QLatin1String("variant") && attribute("name") == variant_) {
            // Only ever sets doNotPopulate, so a variant cannot fit a part that the part's own
            // attribute leaves out.
            if (attribute("populate") == QLatin1String("no"))
                part_.doNotPopulate = true;
            if (const QString value = attribute("value"); !value.isEmpty())
                part_.value = value;
        }
    }

    void endElement()
    {
        const auto name = xml_.name();
        if (name == QLatin1String("deviceset")) {
            deviceSet_.clear();
        } else if (inPart_ && (name == QLatin1String("part") || name == QLatin1String("element"))) {
            inPart_ = false;
            // The library, the device set and device names, the library's description and any
            // other attributes, joined by blanks.
            part_.description = described_.join(QLatin1Char(' '));
            // A symbol without a package is no part one solders: a supply symbol, a frame.
            if (!part_.footprint.isEmpty())
                parts_.push_back(std::move(part_));
        }
    }

    void startPart(bool boardElement)
    {
        inPart_ = true;
        // Reset for every part, so that nothing of the previous part carries over.
        part_ = RawPart();
        part_.line = static_cast<int>(xml_.lineNumber());
        part_.references = attribute("name");
        part_.value = attribute("value");
        if (attribute("populate") == QLatin1String("no"))
            part_.doNotPopulate = true;
        const QString library = attribute("library");
        const QString set = attribute("deviceset");
        const QString device = attribute("device");
        // Set and device are written together, as in "R-EU_" and "R0603" giving "R-EU_R0603".
        described_ = QStringList{library, set + device};
        // A board's element names its package itself; a schematic's part finds it through its
        // device set.
        if (boardElement) {
            part_.footprint = attribute("package");
            return;
        }
        const auto found = deviceSets_.constFind(key(library, set));
        if (found == deviceSets_.constEnd())
            return;
        // A device the set does not list gives an empty footprint, and the part is then dropped at
        // its end tag.
        part_.footprint = found->packages.value(device);
        described_ << found->description;
    }

    void partAttribute(const QString& name, const QString& value)
    {
        // Names are compared regardless of case. VALUE is left out of the description because the
        // part's value comes from its own attribute.
        if (name.compare(QLatin1String("TOLERANCE"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("TOL"), Qt::CaseInsensitive) == 0)
            part_.tolerance = value;
        else if (const FittingColumn fitting = fittingColumnNamed(name); fitting != FittingColumn::None)
            part_.doNotPopulate |= leftOutBy(fitting, value);
        else if (name.compare(QLatin1String("VALUE"), Qt::CaseInsensitive) != 0)
            described_ << value;
    }

    QXmlStreamReader xml_;
    const ReadingStop* stop_;
    QHash<QString, DeviceSet> deviceSets_;
    QString library_;
    QString deviceSet_;
    QString variant_;
    bool inPart_ = false;
    RawPart part_;
    QStringList described_;
    std::vector<RawPart> parts_;
};

}  // namespace

// Only the first 1024 bytes are looked at: an XML declaration, then an EAGLE doctype or root
// element.
bool isEagleXml(const QByteArray& text)
{
    const QByteArray start = text.left(1024);
    return start.trimmed().startsWith("<?xml") && (start.contains("<!DOCTYPE eagle") || start.contains("<eagle"));
}

Outcome<std::vector<RawPart>> readEagleXml(const QByteArray& text, const ReadingStop* stop)
{
    return Reader(text, stop).read();
}

}  // namespace tq::bom
