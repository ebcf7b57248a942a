// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include <string>

class QXmlStreamReader;

namespace tq::bom {

// Why the XML could not be read, in German; the reader's own words are English.
std::string xmlErrorText(const QXmlStreamReader& xml);

}  // namespace tq::bom
