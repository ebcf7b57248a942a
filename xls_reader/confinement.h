// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

namespace tq::xls {

// Confines this process to what the .xls helper does once its workbook is open: read from the
// files it already has open, write to standard output and error, take and give back memory, and
// end. Every other system call fails with EPERM: no file is opened, created, truncated, renamed or
// deleted, no socket opened, no program started. Also ends the process with its parent. False when
// the kernel refuses the filter (then nothing may be read).
bool confineToOpenFiles();

}  // namespace tq::xls
