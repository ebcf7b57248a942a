// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Files built to cost the parts-list reader: each is written to a temporary folder and read by
// `PROGRAM --bom FILE` as a whole process; the wall time and peak memory of each are printed,
// beside those of a plain 10 MB list read the same way. Goal: any file up to the 10 MB limit is
// read or refused within 2 s and 300 MB.
// Usage: hostile-lists PROGRAM [NAME-PIECE]
//        hostile-lists --write FOLDER     (the files only, numbered, to look into one)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <csignal>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr std::size_t kLimit = 10 * 1024 * 1024;

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// `head`, then `line` as often as fits under the limit with `tail` after it.
std::string filled(const std::string& head, const std::string& line, const std::string& tail = {})
{
    return head + repeated(line, (kLimit - head.size() - tail.size()) / line.size()) + tail;
}

std::string numbered(const std::string& head, std::size_t from, std::size_t to, const std::string& separator)
{
    std::string text = head;
    for (std::size_t i = from; i <= to; ++i)
        text += "x" + std::to_string(i) + separator;
    return text;
}

struct Input {
    const char* name;
    std::function<std::string()> make;
};

const std::vector<Input>& inputs()
{
    static const std::vector<Input> all{
        {"plain list, 100,000 rows (the baseline)",
         [] {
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
             return filled("<html><body>", "<div>",
                           "<table><tr><th>Reference</th><th>Value</th></tr><tr><td>R1</td><td>1k</td></tr>"
                           "</table></body></html>");
         }},
        {"EAGLE XML expanding entities a billion times",
         [] {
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
        {"random bytes, 10 MB",
         [] {
             std::string text(kLimit, '\0');
             unsigned state = 12345;
             for (char& c : text) {
                 state = state * 1103515245u + 12345u;
                 c = static_cast<char>(state >> 24);
             }
             return text;
         }},
    };
    return all;
}

struct Measure {
    double seconds = -1;
    long peakMiB = -1;
    int exitCode = -1;
};

Measure readBy(const char* program, const std::string& file)
{
    std::vector<char*> argv{const_cast<char*>(program), const_cast<char*>("--bom"), const_cast<char*>(file.c_str()),
                            nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Measure measure;
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // A reader that hangs is stopped after half a minute and shows as such.
        pid_t ended = 0;
        while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30))
                kill(pid, SIGKILL);
            usleep(5000);
        }
        if (ended == pid) {
            measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            measure.peakMiB = usage.ru_maxrss / 1024;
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
    if (std::string(argv[1]) == "--write" && argc > 2) {
        int n = 0;
        for (const Input& input : inputs()) {
            const std::string bytes = input.make();
            const std::string name = std::string(argv[2]) + "/" + std::to_string(++n) + ".csv";
            FILE* out = std::fopen(name.c_str(), "wb");
            if (!out)
                return 1;
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
            std::printf("%s: %s\n", name.c_str(), input.name);
        }
        return 0;
    }
    char folder[] = "/tmp/hostile-lists-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string file = std::string(folder) + "/list.csv";
    std::printf("%-52s %8s %8s %5s\n", "file", "seconds", "MiB", "exit");
    double worstSeconds = 0;
    long worstMiB = 0;
    for (const Input& input : inputs()) {
        if (argc > 2 && std::string(input.name).find(argv[2]) == std::string::npos)
            continue;
        const std::string bytes = input.make();
        if (FILE* out = std::fopen(file.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        const Measure m = readBy(argv[1], file);
        std::printf("%-52s %8.2f %8ld %5d\n", input.name, m.seconds, m.peakMiB, m.exitCode);
        std::fflush(stdout);
        worstSeconds = std::max(worstSeconds, m.seconds);
        worstMiB = std::max(worstMiB, m.peakMiB);
    }
    std::printf("worst: %.2f s, %ld MiB (goal: 2 s, 300 MB)\n", worstSeconds, worstMiB);
    unlink(file.c_str());
    rmdir(folder);
    return 0;
}
