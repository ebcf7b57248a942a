// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The program's three modules, loaded only when needed so that the command line never pays for
// the GUI libraries and the decoder starts without the list window: what each exports and under
// which name. Each module defines its entry against the declaration here, so a changed signature
// fails to compile; the file names come from the build targets, so a renamed target fails to
// configure.

#include "core/outcome.h"
#include "modules/decoder_hooks.h"
#include "modules/module_files.h"

#include <string>
#include <vector>

// As Qt declares them; the loader itself needs no Qt.
class QPagedPaintDevice;
class QString;
template <typename T>
class QList;
using QStringList = QList<QString>;

namespace tq {
struct SortingSheet;
struct WrittenSheet;
}  // namespace tq

extern "C" {

// Window module: runs the decoder window (and opens a parts list given as the one argument) until
// it closes; returns the exit status.
int tq_run_window(int argc, char* argv[]);

// List module: opens the first of `files` as a parts list beside the decoder, saying that the
// others (dropped with it) were not opened; asks for a file when there are none.
void tq_open_parts_list(const tq::DecoderHooks& hooks, const QStringList& files);

// Sheet module: writes the sorting sheet to `path` as PDF, SVG or PNG by the path's ending, whole
// or not at all, without a display where the caller has none; returns the files written (one PNG
// per page) and the pages, into `result`. The one route to the sheet, for the command line and the
// list window. (Results come back through a parameter: a function of C linkage returns no C++ type.)
void tq_write_sheet(const tq::SortingSheet& sheet, const std::string& path, tq::Outcome<tq::WrittenSheet>& result);

// Sheet module: paints the sorting sheet page by page on a paged device, such as a printer.
void tq_print_sheet(const tq::SortingSheet& sheet, QPagedPaintDevice& device, tq::Outcome<void>& result);
}

namespace tq::modules {

// Where a module's entry is found: its file, the exported name, and the entry's type.
template <typename Function>
struct ModuleEntry {
    const char* file;
    const char* symbol;
};

// The exported name is the declared function's own.
#define TQ_MODULE_ENTRY(file, function) \
    ModuleEntry<decltype(&function)> { file, #function }

inline constexpr auto kWindow = TQ_MODULE_ENTRY(kWindowModuleFile, tq_run_window);
inline constexpr auto kList = TQ_MODULE_ENTRY(kListModuleFile, tq_open_parts_list);
inline constexpr auto kSheet = TQ_MODULE_ENTRY(kSheetModuleFile, tq_write_sheet);
inline constexpr auto kSheetPrint = TQ_MODULE_ENTRY(kSheetModuleFile, tq_print_sheet);

#undef TQ_MODULE_ENTRY

}  // namespace tq::modules
