// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// What the reader takes from a file at most, in one place: each limit lies far above any real
// board's list, so that a file built to cost the program is refused soon, and none is met by a
// list a person made. (What a reading may make in all, counted as it goes, is its budget:
// reading_stop.h.)

#include <QtGlobal>

#include <cstddef>

namespace tq::bom {

// The file.
inline constexpr qint64 kMaxListBytes = 10 * 1024 * 1024;  // larger files are refused unread

// Parts, rows and references: more than a board carries is a list built to cost, or a typo.
inline constexpr long long kLargestList = 100000;     // parts named in one list; lines are twice that
inline constexpr qsizetype kMostReferences = 100000;  // designators in one cell
inline constexpr int kLargestRange = 10000;           // parts in one range ("R1-R10000")
inline constexpr std::size_t kMaxSymbols = 200000;    // symbols in one schematic with its sheets

// Tables: roles are looked for among the first columns and judged by the first rows below a
// header, which stands among the first rows or lines.
inline constexpr int kMaxColumns = 100;
inline constexpr std::size_t kSampleRows = 300;
inline constexpr std::size_t kHeaderSearchRows = 30;
inline constexpr int kHeaderSearchLines = 40;  // of text aligned in columns
inline constexpr qsizetype kMostCells = 1000;  // cells kept of one CSV row
// The longest cell a list is judged by: a value or reference cell is short, and a longer one (a
// description pasted whole, or a string built to cost) is judged on its head.
inline constexpr qsizetype kLongestCell = 1000;
inline constexpr int kMaxTables = 1000;  // tables of one web page

// Nesting, as deep as each kind of file ever goes.
inline constexpr int kMaxSheetDepth = 32;       // sheets within sheets
inline constexpr int kDeepestSchematic = 256;   // brackets of a KiCad 6–9 schematic
inline constexpr int kDeepestNetlist = 32;      // elements of a KiCad netlist
inline constexpr int kDeepestEagle = 64;        // elements of an EAGLE file
inline constexpr int kDeepestSpreadsheet = 64;  // elements of a spreadsheet's XML
inline constexpr int kDeepestWebPage = 256;     // elements of a web page

// Packed data: zip entries (spreadsheets) and the data of interactive HTML lists.
inline constexpr int kMaxZipEntries = 10000;
inline constexpr qint64 kMaxZipEntryBytes = 64 * 1024 * 1024;
inline constexpr qint64 kMaxPackingRatio = 200;  // unpacked : packed, for entries over a megabyte
inline constexpr qint64 kPackingRatioFrom = 1024 * 1024;
inline constexpr qsizetype kMaxInteractiveData = 16 * 1000 * 1000;  // characters unpacked

// The .xls helper: how long it may read and how much it may say.
inline constexpr int kLongestXlsReadingMs = 15000;
inline constexpr qsizetype kLargestXlsOutput = 64 * 1024 * 1024;

}  // namespace tq::bom
