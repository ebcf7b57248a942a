// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "xls_reader/confinement.h"

#include <seccomp.h>

#include <fcntl.h>
#include <sys/prctl.h>

#include <cerrno>
#include <csignal>

namespace tq::xls {

namespace {

// What the helper needs after its workbook is open: reading it through the C library (which may
// seek and ask its size), writing its output, memory for the library, and the end.
constexpr int kAllowed[] = {
    SCMP_SYS(read),
    SCMP_SYS(lseek),
    SCMP_SYS(fstat),
    SCMP_SYS(close),
    SCMP_SYS(brk),
    SCMP_SYS(mmap),
    SCMP_SYS(munmap),
    SCMP_SYS(mremap),
    SCMP_SYS(madvise),
    SCMP_SYS(mprotect),
    SCMP_SYS(futex),
    SCMP_SYS(rt_sigreturn),
    SCMP_SYS(rt_sigprocmask),
    SCMP_SYS(getpid),
    SCMP_SYS(gettid),
    SCMP_SYS(clock_gettime),
    SCMP_SYS(exit),
    SCMP_SYS(exit_group),
    // The sanitizers' own bookkeeping at the end, in the builds that have them.
    SCMP_SYS(sigaltstack),
    SCMP_SYS(sched_yield),
};

}  // namespace

bool confineToOpenFiles()
{
    prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    // A helper left behind by a program that was killed ends with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    if (!filter)
        return false;
    bool built = true;
    for (int call : kAllowed)
        built = built && seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
    // Output goes to standard output and error only.
    built =
        built && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(write), 1, scmp_arg_cmp{0, SCMP_CMP_LE, 2, 0}) == 0;
    // fstat() as the C library makes it: on an open file, never by a path.
    built = built && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(newfstatat), 1,
                                      scmp_arg_cmp{3, SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH}) == 0;
    const bool loaded = built && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return loaded;
}

}  // namespace tq::xls
