// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "modules/module_loader.h"

#include <string_view>

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace tq::modules {

// The program's folder is found by cutting the file name from the resolved executable path, then
// one more folder per leading "../" of kModulesFromProgram, before the rest is appended. For
// example, /opt/tq/bin/tq with "../lib/tq" gives /opt/tq/lib/tq/fileName.
Outcome<std::string> modulePath(const std::string& fileName)
{
    char self[PATH_MAX];
    // realpath resolves symbolic links, so a program started through a link still finds the
    // modules beside its real file.
    if (!realpath("/proc/self/exe", self))
        return Outcome<std::string>::failure("der Ort des Programms ist unbekannt");
    std::string folder(self);
    std::string_view relative(kModulesFromProgram);
    folder.erase(folder.rfind('/'));
    for (; relative.starts_with("../"); relative.remove_prefix(3))
        folder.erase(folder.rfind('/'));
    return Outcome<std::string>::success(folder + "/" + std::string(relative) + "/" + fileName);
}

Outcome<void*> findSymbol(const std::string& fileName, const char* symbol)
{
    const auto path = modulePath(fileName);
    if (!path)
        return Outcome<void*>::failure(path.error);
    // Opened by exactly that name; kept for the rest of the process.
    void* module = dlopen(path.value->c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror supplies the loader's own reason.
    if (!module)
        return Outcome<void*>::failure(dlerror());
    void* function = dlsym(module, symbol);
    // The file opened, but it lacks the entry the caller asked for.
    if (!function)
        return Outcome<void*>::failure(*path.value + " ist kein Modul dieses Programms (" + symbol + " fehlt)");
    return Outcome<void*>::success(function);
}

}  // namespace tq::modules
