// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside core/.

#include <array>
#include <string_view>

namespace tq::scan {

// Words a parts list's value cell may hold beside the value, lower case; a cell is read only when
// every word in it is known. Several words in one entry are matched as written, longest first.
inline constexpr std::u32string_view kCellWords[]{
    // What the part is.
    U"resistors",
    U"resistor",
    U"res.",
    U"res",
    U"widerstände",
    U"widerstand",
    U"resistencia",
    U"résistance",
    U"resistenza",
    U"weerstand",
    U"rezystor",
    U"rezistor",
    U"电阻",
    U"抵抗",
    U"fixed",
    U"jumper",
    U"drahtbrücke",
    U"brücke",
    // What it is made of.
    U"metal film",
    U"metal oxide",
    U"carbon film",
    U"thick film",
    U"thin film",
    U"metallschicht",
    U"metallfilm",
    U"metalloxid",
    U"kohleschicht",
    U"dickschicht",
    U"dünnschicht",
    U"wirewound",
    U"drahtgewickelt",
    U"carbon",
    U"film",
    U"mf",
    U"cf",
    // How it is mounted.
    U"smd",
    U"smt",
    U"tht",
    U"axial",
    U"radial",
    U"chip",
    U"through hole",
    U"bedrahtet",
    // Not fitted marks are the trade's words (core/trade_words.h).
    // Makers of resistors, named beside a value ("10M YAGEO RC1206JR-0710ML").
    U"vishay dale",
    U"koa speer",
    U"te connectivity",
    U"tt electronics",
    U"yageo",
    U"vishay",
    U"dale",
    U"panasonic",
    U"bourns",
    U"koa",
    U"stackpole",
    U"uniroyal",
    U"royalohm",
    U"samsung",
    U"walsin",
    U"susumu",
    U"rohm",
    U"ohmite",
    U"welwyn",
    U"multicomp",
    U"kamaya",
    U"ralec",
    U"viking",
    U"uni-ohm",
    U"fenghua",
    U"arcol",
    U"beyschlag",
    U"isabellenhütte",
    // Units standing on their own ("1K OHM 1%" keeps the unit with the value; "OHM" after a tolerance).
    U"ohms",
    U"ohm",
    U"Ω",
    U"Ω",
    // Series, the dash between words ("Resistors - SMD"), footnote marks ("10k (*)").
    U"e12",
    U"e24",
    U"e48",
    U"e96",
    U"e192",
    U"-",
    U"**",
    U"*",
};

}  // namespace tq::scan
