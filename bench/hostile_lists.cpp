// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Files built to cost the parts-list reader: each is written to a temporary folder and read by
// `PROGRAM --bom FILE` as a whole process; the wall time and peak memory of each are printed,
// beside those of a plain 10 MB list read the same way. Goal: any file up to the 10 MB limit, and
// anything such a file describes (repeated rows, sheets named often, sheets using each other,
// packed data), is read or refused within 2 s and 300 MB. Some come with files beside them (the
// sheets of a schematic) or are read by another command (a stock for --combine and --bom).
// Usage: hostile-lists PROGRAM [NAME-PIECE]
//        hostile-lists --write FOLDER     (the files only, numbered, to look into one)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tools/spreadsheet_files.h"

#include <QByteArray>

// posix_spawn is handed this so each reader runs with the benchmark's own environment.
extern char** environ;

namespace {

// 10 MiB, the size that filled() and several generators stop at or just under.
constexpr std::size_t kLimit = 10 * 1024 * 1024;

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    // Reserving once keeps the loop from regrowing the string; for example, an 18-byte piece
    // repeated 50,000 times reserves 900,000 bytes up front. Zero times gives an empty string.
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// `head`, then `line` as often as fits under the limit with `tail` after it.
std::string filled(const std::string& head, const std::string& line, const std::string& tail = {})
{
    // The count is rounded down, so the result never passes kLimit. With head "Reference,Value\n"
    // (16 bytes) and line "x," (2 bytes), 10,485,744 / 2 = 5,242,872 repeats fill the file to
    // exactly 10,485,760 bytes. head plus tail must be shorter than kLimit, because the
    // subtraction is unsigned, and line must not be empty, because it is the divisor.
    return head + repeated(line, (kLimit - head.size() - tail.size()) / line.size()) + tail;
}

// Both ends are included, and a separator follows every name, the last one too. With 1, 600 and
// "," it appends "x1,x2,…,x600,".
std::string numbered(const std::string& head, std::size_t from, std::size_t to, const std::string& separator)
{
    std::string text = head;
    for (std::size_t i = from; i <= to; ++i)
        text += "x" + std::to_string(i) + separator;
    return text;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// One generated input: its label in the table, a generator run only when needed, the name it is
// written under, and optional companion files and command.
struct Input {
    const char* name;
    std::function<std::string()> make;
    // Also used in the --write file name and in the temporary path.
    const char* fileName = "list.csv";   // what the reader is given, by name
    // Empty by default; main tests it before calling.
    std::function<Files()> beside = {};  // more files in its folder
    // The command, other than --bom FILE: "FILE" is the file, "@name" a file beside it.
    std::vector<std::string> command = {};
};

// Hands the table markup to tq::tools::odsOf and returns the bytes it builds as a std::string.
std::string odsOf(const std::string& tables)
{
    return tq::tools::odsOf(QByteArray::fromStdString(tables)).toStdString();
}

// The text goes in unescaped, so callers pass only letters, digits and blanks.
std::string odsCell(const std::string& text)
{
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

// The three arguments are passed through unchanged. The "named 100 times" entry passes 100 as
// uses; the others pass 1.
std::string xlsxOf(const std::string& strings, const std::string& sheet, int uses)
{
    return tq::tools::xlsxOf(QByteArray::fromStdString(strings), QByteArray::fromStdString(sheet), uses).toStdString();
}

// id only keeps the uuids apart; every entry points at whatever file it is given.
std::string kicadSheet(const std::string& file, int id)
{
    return "(sheet (uuid \"s" + std::to_string(id) + "\") (property \"Sheetfile\" \"" + file + "\"))\n";
}

// Left open (no closing parenthesis) so that callers can append sheet entries and then ")\n".
const std::string kKicadHead =
    "(kicad_sch (version 20231120) (uuid \"root\")\n"
    "(symbol (lib_id \"Device:R\") (uuid \"r1\") (property \"Reference\" \"R?\") "
    "(property \"Value\" \"2k2\"))\n";

// Values 13, 23, 33, … up to values*10+3, each with 2 pieces; for example, stockOf(3) lists 13, 23
// and 33.
std::string stockOf(int values)
{
    std::string text = "Wert,Anzahl\n";
    for (int i = 1; i <= values; ++i)
        text += std::to_string(i * 10 + 3) + ",2\n";
    return text;
}

// Built once, on the first call. Both --write and the timing loop walk it in this order, so the
// --write numbers match the order of the table rows. Each make() builds its text only when called.
const std::vector<Input>& inputs()
{
    static const std::vector<Input> all{
        {"plain list, 100,000 rows (the baseline)",
         [] {
             // i % 900 + 100 cycles through 100..999: 101 at i=1, 999 at i=899, 100 at i=900.
             std::string text = "Reference,Value\n";
             for (int i = 1; i <= 100000; ++i)
                 text += "R" + std::to_string(i) + "," + std::to_string(i % 900 + 100) + "\n";
             return text;
         }},
        {"9.4 MB list: 70,000 resistors, long descriptions",
         [] {
             std::string text = "Reference,Value,Footprint,Description,Manufacturer,MPN\n";
             for (int i = 1; i <= 70000; ++i)
                 text += "R" + std::to_string(i) + "," + std::to_string(i % 900 + 100) +
                         "k,Resistor_SMD:R_0805_2012Metric,\"Thick film resistor, 0805, 1%, 1/8 W, 150 V, AEC-Q200, "
                         "anti-sulfur\",Yageo,RC0805FR-07" +
                         std::to_string(i % 900 + 100) + "KL\n";
             return text;
         }},
        {"10 MB list: 199,999 rows of ten values",
         [] {
             std::string text = "Value,Qty,Footprint,Description\n";
             // Each line is at most 41 bytes, so stopping 64 bytes short keeps the last append
             // under kLimit. Rows are also capped at 199,999.
             for (int i = 1; i < 200000 && text.size() < kLimit - 64; ++i)
                 text += std::to_string(i % 10 + 1) + "k,0,R_0805,Resistor thick film 0805 1%\n";
             return text;
         }},
        {"named column beyond the sampled ones",
         [] { return numbered("Reference,Value,", 1, 600, ",") + "Qty\nR1,10k\n"; }},
        {"50 lines of R1 and 800 blanks", [] { return repeated("R1" + std::string(800, ' ') + "\n", 50); }},
        {"10 MB of R1 and 800 blanks", [] { return filled("", "R1" + std::string(800, ' ') + "\n"); }},
        {"a reference cell of 200,000 blanks",
         [] { return "Reference,Value\nR1" + std::string(200000, ' ') + "x,10k\nR2,1k\n"; }},
        {"a value cell of 200,000 blanks", [] { return "Reference,Value\nR1,1" + std::string(200000, ' ') + "x\n"; }},
        {"a value cell of a million digits",
         [] { return "Reference,Value\nR1,1" + std::string(1000000, '1') + "x\n"; }},
        {"a reference cell of a million digits",
         [] { return "Reference,Value\nR" + std::string(1000000, '1') + "-,10k\n"; }},
        {"aligned text repeating its column names, 0.8 MB",
         [] { return repeated("Reference  Value  ", 50000) + "\n" + repeated("R1 10k\n", 1000); }},
        {"aligned text repeating its column names, 10 MB",
         [] { return filled(repeated("Reference  Value  ", 100) + "\n", "R1  10k\n"); }},
        {"CR-only line ends, 10 MB", [] { return filled("Reference,Value\r", "R1,1\r"); }},
        {"10 MB of commas", [] { return filled("Reference,Value\n", ","); }},
        {"10 MB of x,", [] { return filled("Reference,Value\n", "x,"); }},
        {"10 MB of short rows", [] { return filled("Reference,Value,Qty\n", "R,x,\n"); }},
        {"10 MB of bars (Markdown)", [] { return filled("| Reference | Value |\n", "|"); }},
        {"10 MB of tabs", [] { return filled("Reference\tValue\n", "\t"); }},
        {"10 MB of blanks", [] { return filled("Reference  Value\n", " "); }},
        {"10 MB line of designators", [] { return filled("Reference,Value\n\"", "R1,", "\",1k\n"); }},
        {"10 MB of R1 R2 free text", [] { return filled("", "R1 R2 R3 R4 R5 R6 R7 R8 R9 "); }},
        {"10 MB of 1x R1-", [] { return filled("", "1x R1-"); }},
        {"10 MB of nested XML",
         [] { return filled("<?xml version=\"1.0\"?>\n<export version=\"E\"><components>", "<comp>"); }},
        {"10 MB of XML fields",
         [] {
             // The head opens a single comp and its fields, the repeats fill it, and the tail
             // closes everything, so the text is well-formed at just under the limit.
             return filled(
                 "<?xml version=\"1.0\"?>\n<export version=\"E\"><components><comp "
                 "ref=\"R1\"><value>1k</value><fields>",
                 "<field name=\"x\">y</field>", "</fields></comp></components></export>\n");
         }},
        {"10 MB of quotes", [] { return filled("Reference,Value\n", "\"\""); }},
        {"10 MB web page of one-cell tables",
         [] { return filled("<html><body>", "<table><tr><td>a</td></tr></table>", "</body></html>"); }},
        {"10 MB web page nested 1.5 million deep",
         [] {
             // The divs are never closed. The table in the tail is the only content with a
             // reference and a value.
             return filled("<html><body>", "<div>",
                           "<table><tr><th>Reference</th><th>Value</th></tr><tr><td>R1</td><td>1k</td></tr>"
                           "</table></body></html>");
         }},
        {"EAGLE XML expanding entities a billion times",
         [] {
             // a0 is 50 letters and every later entity is ten copies of the one before, so a9
             // stands for 50 × 10^9 characters. The file itself stays under a kilobyte.
             std::string text =
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE eagle [\n<!ENTITY a0 \"" + std::string(50, 'a') + "\">\n";
             for (int i = 1; i <= 9; ++i) {
                 const std::string previous = "&a" + std::to_string(i - 1) + ";";
                 text += "<!ENTITY a" + std::to_string(i) + " \"" + repeated(previous, 10) + "\">\n";
             }
             return text +
                    "]>\n<eagle><drawing><schematic><parts><part name=\"R1\" deviceset=\"R-EU_\" "
                    "value=\"&a9;\"/></parts></schematic></drawing></eagle>\n";
         }},
        {"10 MB KiCad schematic nested deep", [] { return filled("(kicad_sch (version 20231120) ", "(a ", ")"); }},
        {"ods: 1,000 tables of a 100-cell row x 200,000",
         [] {
             // 100 cells × 200,000 repeats × 1,000 tables describe 2 × 10^10 cells.
             std::string cells;
             for (int i = 0; i < 100; ++i)
                 cells += odsCell("R" + std::to_string(i));
             return odsOf(
                 repeated("<table:table table:name=\"A\"><table:table-row table:number-rows-repeated="
                          "\"200000\">" +
                              cells + "</table:table-row></table:table>",
                          1000));
         },
         "list.ods"},
        {"ods: 50 tables of 100 distinct cells x 200,000",
         [] {
             // References run R0..R4999 (t*100+i), so no two cells match; in all, 50 × 100 ×
             // 200,000 = 10^9 cells are described.
             std::string tables;
             for (int t = 0; t < 50; ++t) {
                 tables += "<table:table table:name=\"T" + std::to_string(t) +
                           "\"><table:table-row table:number-rows-repeated=\"200000\">";
                 for (int i = 0; i < 100; ++i)
                     tables += odsCell("R" + std::to_string(t * 100 + i));
                 tables += "</table:table-row></table:table>";
             }
             return odsOf(tables);
         },
         "list.ods"},
        {"ods: a 1 MB cell on a row x 200,000",
         [] {
             // Each repeat of the row carries the 1,000,003-byte cell, so about 2 × 10^11 bytes of
             // text are described.
             return odsOf("<table:table table:name=\"A\"><table:table-row table:number-rows-repeated=\"200000\">" +
                          odsCell("R1 " + std::string(1000000, 'x')) + odsCell("4k7") +
                          "</table:table-row></table:table>");
         },
         "list.ods"},
        {"xlsx: one 1 MB sheet named 100 times",
         [] {
             // Rows are added until the sheet text passes 990,000 bytes, which makes it about 1
             // MB. The same sheet is passed with uses 100.
             std::string rows;
             for (int r = 1; rows.size() < 990000; ++r)
                 rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
                         std::to_string(r * 7919 % 100003) + "</v></c></row>";
             return xlsxOf({}, rows, 100);
         },
         "list.xlsx"},
        {"xlsx: 200,000 rows reaching column CV",
         [] {
             // A to CV spans 100 columns, so a grid covering all 200,000 rows out to the one
             // filled cell per row has 20 million cells.
             std::string rows;
             for (int r = 1; r <= 200000; ++r)
                 rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"CV" + std::to_string(r) + "\"><v>1</v></c></row>";
             return xlsxOf({}, rows, 1);
         },
         "list.xlsx"},
        {"xlsx: 10,000 rows sharing a 1 MB string",
         [] {
             // Every cell has t="s" and value 0, so all 10,000 refer to the one shared 1 MB
             // string: 10 GB if each were copied.
             std::string rows;
             for (int r = 1; r <= 10000; ++r)
                 rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                         "\" t=\"s\"><v>0</v></c></row>";
             return xlsxOf("<si><t>" + std::string(1000000, 'x') + "</t></si>", rows, 1);
         },
         "list.xlsx"},
        {"KiCad 6+: root using itself as ./root, ././root, ...",
         [] {
             // Each of the 30 entries names the root itself, one more "./" each time:
             // "./root.kicad_sch", "././root.kicad_sch", and so on.
             std::string text = kKicadHead;
             std::string name = "root.kicad_sch";
             for (int i = 0; i < 30; ++i) {
                 name = "./" + name;
                 text += kicadSheet(name, i);
             }
             return text + ")\n";
         },
         "root.kicad_sch"},
        {"KiCad 6+: 25 sheets each using the next twice",
         [] { return kKicadHead + kicadSheet("l1.kicad_sch", 1) + kicadSheet("l1.kicad_sch", 2) + ")\n"; },
         "root.kicad_sch",
         [] {
             // Levels l1..l24; each names the next twice and l24 names none. The root names l1
             // twice, so following every use reaches l24 2^24 = 16,777,216 times.
             Files files;
             for (int level = 1; level < 25; ++level) {
                 std::string text = kKicadHead;
                 if (level < 24) {
                     const std::string next = "l" + std::to_string(level + 1) + ".kicad_sch";
                     text += kicadSheet(next, 1) + kicadSheet(next, 2);
                 }
                 files.emplace_back("l" + std::to_string(level) + ".kicad_sch", text + ")\n");
             }
             return files;
         }},
        {"KiCad 5: root using itself as ./root.sch, ...",
         [] {
             // The same self-reference in the $Sheet form, with F1 holding the file name. The U
             // values 5E10000..5E10029 keep the sheets distinct, and the one component, R1 of 10k,
             // comes after them.
             std::string text = "EESchema Schematic File Version 4\n";
             std::string name = "root.sch";
             for (int i = 0; i < 30; ++i) {
                 name = "./" + name;
                 text += "$Sheet\nS 0 0 10 10\nU 5E" + std::to_string(10000 + i) + "\nF0 \"s\" 50\nF1 \"" + name +
                         "\" 50\n$EndSheet\n";
             }
             return text +
                    "$Comp\nL Device:R R1\nU 1 1 5E000001\nF 0 \"R1\" H 0 0 50\nF 1 \"10k\" H 0 0 50\n"
                    "$EndComp\n$EndSCHEMATC\n";
         },
         "root.sch"},
        {"KiCad 6+: 10 MB of symbols",
         [] {
             // Every repeat is the same symbol with the unassigned reference "R?".
             return filled("(kicad_sch (version 20231120) (uuid \"root\")\n",
                           "(symbol (lib_id \"Device:R\") (uuid \"u\") (property \"Reference\" \"R?\") "
                           "(property \"Value\" \"4k7\") (property \"Footprint\" \"R_0603\"))\n",
                           ")\n");
         },
         "list.kicad_sch"},
        {"EAGLE: 100 library device sets with descriptions",
         [] {
             // Only R7 of the 100 device sets is used, by the single part.
             std::string sets;
             for (int i = 0; i < 100; ++i)
                 sets += "<deviceset name=\"R" + std::to_string(i) +
                         "\" prefix=\"R\"><description>Widerstand</description><devices><device name=\"0603\" "
                         "package=\"R0603\"/></devices></deviceset>\n";
             return "<?xml version=\"1.0\"?>\n<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n<eagle><drawing><schematic>"
                    "<libraries><library name=\"rcl\"><devicesets>" +
                    sets +
                    "</devicesets></library></libraries><parts><part name=\"R1\" library=\"rcl\" deviceset=\"R7\" "
                    "device=\"0603\" value=\"10k\"/></parts></schematic></drawing></eagle>\n";
         },
         "list.sch"},
        {"interactive HTML list naming 700,000 parts",
         [] {
             // Stops 400 bytes short of the limit to leave room for the wrapper text. pop_back
             // removes the trailing comma so the array stays valid. Each member carries 0, the
             // only key in fields.
             std::string members;
             for (int i = 0; members.size() < kLimit - 400; ++i)
                 members += "[\"R" + std::to_string(i) + "\",0],";
             members.pop_back();
             return "<html><script>\nvar config = {\"fields\": [\"Value\", \"Footprint\"]}\nvar pcbdata = "
                    "{\"bom\": {\"both\": [[" +
                    members +
                    "]], \"fields\": {\"0\": [\"10k\", \"R_0603\"]}}, \"footprints\": []}\n</script></html>\n";
         },
         "list.html"},
        {"10 MB web page of unclosed cells",
         [] { return filled("<html><body><table><tr><td>Reference<td>Value<tr><td>R1<td>4k7", "<td>", "</table>"); },
         "list.html"},
        {"10 MB web page of 550,000 rows",
         [] { return filled("<html><body><table><tr><td>Reference<td>Value", "<tr><td>R1<td>4k7", "</table>"); },
         "list.html"},
        {"--combine 4k7 with a stock of 100,000 values",
         [] { return stockOf(100000); },
         "stock.csv",
         {},
         {"--combine", "4k7", "--stock", "FILE"}},
        {"--bom of one value against 20,000 drawers",
         [] { return stockOf(20000); },
         "stock.csv",
         [] {
             // Named on the command as "@one.csv", so it is found in the same folder as the stock.
             return Files{{"one.csv", "Reference,Value\nR1,4k7\n"}};
         },
         {"--bom", "@one.csv", "--stock", "FILE"}},
        {"random bytes, 10 MB",
         [] {
             // The seed is fixed, so every run gets the same 10 MB. Each byte is state >> 24, cut
             // to a char.
             std::string text(kLimit, '\0');
             unsigned state = 12345;
             for (char& c : text) {
                 state = state * 1103515245u + 12345u;
                 c = static_cast<char>(state >> 24);
             }
             return text;
         }},
    };
    // A reference to the static, valid until the program exits.
    return all;
}

// -1 in all three fields means the spawn failed or the wait did not return the child; seconds then
// prints as -1.00.
struct Measure {
    double seconds = -1;
    long peakMiB = -1;
    int exitCode = -1;
};

// Runs the program with the given arguments, sends stdout and stderr to /dev/null, and polls every
// 5 ms until the child ends. It reports the wall time, the peak memory and the exit code.
Measure readBy(const char* program, const std::vector<std::string>& arguments)
{
    // posix_spawn takes char* const[], hence the casts. The strings live in arguments for the
    // whole call.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn needs argv to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Measure measure;
    // Plain posix_spawn does no PATH search, so program must be a path.
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // A reader that hangs is stopped after half a minute and shows as such.
        pid_t ended = 0;
        // With WNOHANG, wait4 returns 0 while the child runs. On exit it fills usage, which is
        // where the peak memory comes from.
        while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
            // Once 30 s have passed, SIGKILL is sent again at every poll until wait4 reaps the
            // child.
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30))
                kill(pid, SIGKILL);
            usleep(5000);
        }
        // If wait4 fails it returns -1, which leaves every field at -1.
        if (ended == pid) {
            measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MiB, rounded down.
            measure.peakMiB = usage.ru_maxrss / 1024;
            // A death by signal shows as 128 plus the signal number, so a reader killed at the 30
            // s mark shows 137.
            measure.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return measure;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: hostile-lists PROGRAM [NAME-PIECE]\n");
        return 2;
    }
    // Writes only each input's main file, numbered from 1 in inputs() order. Companion files and
    // commands are left out.
    if (std::string(argv[1]) == "--write" && argc > 2) {
        int n = 0;
        for (const Input& input : inputs()) {
            const std::string bytes = input.make();
            // For example, "out/3-list.csv". If one file fails to open, the run stops with 1 and
            // leaves the earlier files in place.
            const std::string name = std::string(argv[2]) + "/" + std::to_string(++n) + "-" + input.fileName;
            FILE* out = std::fopen(name.c_str(), "wb");
            if (!out)
                return 1;
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
            std::printf("%s: %s\n", name.c_str(), input.name);
        }
        return 0;
    }
    // mkdtemp rewrites the XXXXXX in place, which is why this is a writable array.
    char folder[] = "/tmp/hostile-lists-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const auto write = [&folder](const std::string& name, const std::string& bytes) {
        const std::string path = std::string(folder) + "/" + name;
        if (FILE* out = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        return path;
    };
    std::printf("%-52s %8s %8s %5s\n", "file", "seconds", "MiB", "exit");
    double worstSeconds = 0;
    long worstMiB = 0;
    for (const Input& input : inputs()) {
        // argv[2] keeps only inputs whose label contains it; for example, "xlsx" runs just the
        // three xlsx entries.
        if (argc > 2 && std::string(input.name).find(argv[2]) == std::string::npos)
            continue;
        // The main file goes first, so written.front() is what "FILE" stands for.
        std::vector<std::string> written{write(input.fileName, input.make())};
        if (input.beside) {
            for (const auto& [name, bytes] : input.beside())
                written.push_back(write(name, bytes));
        }
        std::vector<std::string> arguments{"--bom", "FILE"};
        // An input's own command replaces the default as a whole, including "--bom" and "FILE".
        if (!input.command.empty())
            arguments = input.command;
        // "FILE" becomes the main file's path and "@one.csv" becomes <folder>/one.csv.
        for (std::string& argument : arguments) {
            if (argument == "FILE")
                argument = written.front();
            else if (argument.starts_with('@'))
                argument = std::string(folder) + "/" + argument.substr(1);
        }
        const Measure m = readBy(argv[1], arguments);
        std::printf("%-52s %8.2f %8ld %5d\n", input.name, m.seconds, m.peakMiB, m.exitCode);
        // Each row is shown as soon as it is measured, before the next input, which may take up to
        // 30 s.
        std::fflush(stdout);
        // Both worst values start at 0, so a -1 from a failed run never shows as the worst.
        worstSeconds = std::max(worstSeconds, m.seconds);
        worstMiB = std::max(worstMiB, m.peakMiB);
        // Files are removed after each input, so at most one input's files are on disk at a time.
        for (const std::string& path : written)
            unlink(path.c_str());
    }
    std::printf("worst: %.2f s, %ld MiB (goal: 2 s, 300 MB)\n", worstSeconds, worstMiB);
    // rmdir works only on an empty folder; every file written here was unlinked in the loop.
    rmdir(folder);
    return 0;
}
