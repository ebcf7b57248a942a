// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside list_window/.

#include "core/band_code.h"

#include <QMetaType>

// A value's bands travel in model data and signals.
Q_DECLARE_METATYPE(tq::BandCode)
