// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/xml_error.h"

#include <QXmlStreamReader>

namespace tq::bom {

std::string xmlErrorText(const QXmlStreamReader& xml)
{
    // Three errors get wording of their own, a custom error raised by the calling code keeps its
    // own message, and every other error reads as XML that is not well-formed.
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError: return "die Datei endet mitten im XML";
    case QXmlStreamReader::CustomError: return xml.errorString().toStdString();
    case QXmlStreamReader::UnexpectedElementError: return "ein Element steht, wo keines sein darf";
    default: return "kein wohlgeformtes XML";
    }
}

}  // namespace tq::bom
