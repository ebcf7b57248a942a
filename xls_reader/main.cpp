// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// tarvo-quarnel-xls FILE: the cells of an Excel .xls workbook on standard output, for the parts-list
// reader (bom/xls_workbook.cpp) to read; FILE "-" is the workbook open as standard input. Run by
// the program, not by people.
//
// Output, every number little-endian:
//   'S' u32 length, name          a sheet begins
//   'R' u32 row                    a row of it begins (from 0)
//   'C' u16 column, kind, u32 length, text
//                                  a cell: kind 'i' a whole number, 'd' a number as "%.17g",
//                                  't' text in UTF-8
//   'E'                            the end: without it the output is cut off
// Exit status 0 when read, 3 when FreeXL cannot open the file (damaged or encrypted), 2 on wrong
// use. The process limits its own memory, time and files first, and once the workbook is open it
// is confined to it (confinement.h): the library is not trusted with damaged files.

#include "xls_reader/confinement.h"

#include <freexl.h>

// GCC says AddressSanitizer so, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define TQ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TQ_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(TQ_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A workbook's first rows and columns are as many as the reader looks at.
constexpr unsigned kMaxRows = 200000;
constexpr unsigned short kMaxColumns = 1000;

void limit(int resource, rlim_t most)
{
    const rlimit value{most, most};
    setrlimit(resource, &value);
}

void limitThisProcess()
{
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    // Ended with the program, also while the library opens the workbook.
    prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    limit(RLIMIT_CPU, 20);
    limit(RLIMIT_FSIZE, 0);
    limit(RLIMIT_CORE, 0);
#if !defined(TQ_ADDRESS_SANITIZER)
    // (AddressSanitizer reserves terabytes of address space.)
    limit(RLIMIT_AS, rlim_t(1) << 30);
#endif
}

void put(const void* bytes, std::size_t size) { std::fwrite(bytes, 1, size, stdout); }

void putNumber(std::uint32_t value)
{
    const unsigned char bytes[]{static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    put(bytes, sizeof bytes);
}

void putText(const char* text, std::size_t size)
{
    putNumber(static_cast<std::uint32_t>(size));
    put(text, size);
}

void putCell(unsigned short column, char kind, const std::string& text)
{
    const unsigned char head[]{'C', static_cast<unsigned char>(column), static_cast<unsigned char>(column >> 8),
                               static_cast<unsigned char>(kind)};
    put(head, sizeof head);
    putText(text.data(), text.size());
}

}  // namespace

int main(int argc, char** argv)
{
    limitThisProcess();
    if (argc != 2) {
        std::fputs("Usage: tarvo-quarnel-xls FILE\n", stderr);
        return 2;
    }
    const void* handle = nullptr;
    const bool opened = freexl_open(std::strcmp(argv[1], "-") == 0 ? "/proc/self/fd/0" : argv[1], &handle) == FREEXL_OK;
#if defined(TQ_ADDRESS_SANITIZER)
    // In the sanitizer builds: the leak check at the end needs what the confinement forbids (a
    // thread of its own, /proc), so it is made here, once.
    __lsan_do_leak_check();
#endif
    // From here on the library works on what it has read and on the open workbook alone.
    if (!tq::xls::confineToOpenFiles())
        return 4;
    if (!opened) {
        if (handle)
            freexl_close(handle);
        return 3;
    }
    unsigned int sheets = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    for (unsigned short index = 0; index < sheets; ++index) {
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            continue;
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, index, &name);
        std::fputc('S', stdout);
        putText(name ? name : "", name ? std::strlen(name) : 0);
        for (unsigned int r = 0; r < rows && r < kMaxRows; ++r) {
            std::fputc('R', stdout);
            putNumber(r);
            for (unsigned short c = 0; c < columns && c < kMaxColumns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                    continue;
                switch (value.type) {
                case FREEXL_CELL_INT: putCell(c, 'i', std::to_string(value.value.int_value)); break;
                case FREEXL_CELL_DOUBLE: {
                    char number[40];
                    std::snprintf(number, sizeof number, "%.17g", value.value.double_value);
                    putCell(c, 'd', number);
                    break;
                }
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    if (value.value.text_value)
                        putCell(c, 't', value.value.text_value);
                    break;
                default: break;
                }
            }
        }
    }
    freexl_close(handle);
    std::fputc('E', stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
