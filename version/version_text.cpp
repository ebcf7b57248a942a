// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "version/version_text.h"

namespace tq {

namespace {

// " Alpha" or " Beta", with the number behind it only when it is not 0.
std::string stageSuffix(const char* stage, unsigned n)
{
    std::string suffix = stage;
    if (n > 0)
        suffix += " " + std::to_string(n);
    return suffix;
}

std::string revisionSuffix(unsigned revision)
{
    if (revision >= 1 && revision <= 26)
        return "." + std::to_string(revision);
    if (revision >= 1000 && revision <= 1999)
        return stageSuffix(" Alpha", revision - 1000);
    if (revision >= 2000 && revision <= 2999)
        return stageSuffix(" Beta", revision - 2000);
    if (revision >= 100 && revision <= 199)
        return stageSuffix(" Beta", revision - 100);
    if (revision == 255 || revision == 9999)
        return "\u00DF";  // ß
    return {};
}

}  // namespace

std::string versionText(unsigned major, unsigned minor, unsigned revision)
{
    const std::string paddedMinor = "00" + std::to_string(minor);
    return std::to_string(major) + "." + paddedMinor.substr(paddedMinor.size() - 2) + revisionSuffix(revision);
}

}  // namespace tq
