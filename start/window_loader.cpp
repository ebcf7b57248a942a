// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_loader.h"

#include "window_module.h"

#include <cstdio>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace tq::start {

namespace {

int cannotLoad(const std::string& why)
{
    std::fprintf(stderr, "tarvo-quarnel: Das Fenster lässt sich nicht laden: %s\n", why.c_str());
    return 1;
}

}  // namespace

int runWindow(int argc, char* argv[])
{
    // Found from where the program itself lies, never from the environment or the working folder,
    // and opened by exactly that name.
    char self[PATH_MAX];
    if (!realpath("/proc/self/exe", self))
        return cannotLoad("der Ort des Programms ist unbekannt");
    std::string folder(self);
    std::string_view relative(kWindowModuleFromProgram);
    folder.erase(folder.rfind('/'));
    for (; relative.starts_with("../"); relative.remove_prefix(3))
        folder.erase(folder.rfind('/'));
    const std::string path = folder + "/" + std::string(relative);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return cannotLoad(dlerror());
    const auto run = reinterpret_cast<WindowEntry>(dlsym(module, kWindowEntry));
    if (!run)
        return cannotLoad(path + " ist kein Fenstermodul dieses Programms (" + kWindowEntry + " fehlt)");
    return run(argc, argv);
}

}  // namespace tq::start
