// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Times two commands as whole processes, alternately in one run, and prints the median wall
// time of each and their ratio. Output goes to /dev/null; a command that fails stops the run.
// Usage: command-timer RUNS -- COMMAND... -- BASELINE...
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Wall time from spawn to exit, in milliseconds; negative when the command failed.
double timeOnce(std::vector<char*>& argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
    std::vector<char*> commands[2];
    int which = -1;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && which < 1) {
            ++which;
            continue;
        }
        if (which >= 0)
            commands[which].push_back(argv[i]);
    }
    if (runs < 1 || commands[0].empty() || commands[1].empty()) {
        std::fprintf(stderr, "usage: command-timer RUNS -- COMMAND... -- BASELINE...\n");
        return 2;
    }
    for (auto& command : commands)
        command.push_back(nullptr);

    // One unmeasured run of each warms the file cache.
    std::vector<double> times[2];
    for (int i = -1; i < runs; ++i) {
        for (int c = 0; c < 2; ++c) {
            const double ms = timeOnce(commands[c]);
            if (ms < 0) {
                std::fprintf(stderr, "command-timer: %s failed\n", commands[c][0]);
                return 1;
            }
            if (i >= 0)
                times[c].push_back(ms);
        }
    }
    const double command = median(times[0]);
    const double baseline = median(times[1]);
    std::printf("median of %d runs each, alternating\n", runs);
    std::printf("  %-40s %7.2f ms\n", commands[0][0], command);
    std::printf("  %-40s %7.2f ms\n", commands[1][0], baseline);
    std::printf("  ratio                                    %7.2f x\n", command / baseline);
    return 0;
}
